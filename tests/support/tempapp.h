#pragma once

#include "base/environment.h"
#include "support/files.h"
#include "support/recordingshell.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

// A portable copy of the program in a temporary folder: its data folder is that
// folder, and the shell only records.
struct TempApp {
    TempApp() {
        environment.executablePath = QStringLiteral(QUILLON_EXE);
        environment.executableFolder = folder.path();
        environment.roamingFolder = folder.filePath("roaming");
        environment.shell = &shell;
        environment.wordListFolders = {folder.filePath("lists")};
        environment.processes = folder.filePath("processes"); // none, unless a test lists some
        QDir(folder.path()).mkdir("lists");
        writeFile(systemWordList(), Words.join(u'\n').toUtf8());
    }

    // The system's word list as the window sees it: a few words, one beyond ASCII.
    inline static const QStringList Words = {"alpha", "beta", "gamma", QString::fromUtf8("délta")};

    // Where the system's list lies, under a name that the finder of word lists knows.
    QString systemWordList() const { return folder.filePath("lists/wordlist_en_eff.txt"); }
    QString settingsPath() const { return folder.filePath("settings.ini"); }
    QByteArray settingsBytes() const { return readFileIfAny(settingsPath()); }
    void writeSettings(const QByteArray& bytes) const { writeFile(settingsPath(), bytes); }

    QTemporaryDir folder;
    RecordingShell shell;
    Environment environment;
};
