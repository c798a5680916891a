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
    }

    QString settingsPath() const { return folder.filePath("settings.ini"); }
    QByteArray settingsBytes() const { return readFileIfAny(settingsPath()); }
    void writeSettings(const QByteArray& bytes) const { writeFile(settingsPath(), bytes); }

    QTemporaryDir folder;
    RecordingShell shell;
    Environment environment;
};
