#pragma once

#include "platform/inifile.h"
#include "support/files.h"

#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QString>

// The download address in serviceAnswer's answers.
inline const QString ServiceDownloadUrl = QStringLiteral("http://quillon.example/download/");
// That address as the update store keeps it, scrambled.
inline const QString ScrambledDownloadUrl =
    QStringLiteral("3444FB02D735F7B4161A3935BB8E09CE2A289EF9AD19DE40F9C429D9EF0B2155");

// An answer of the update service as it sends one: the version on line 1, the download
// address on line 2, the result (0 or 1 in a valid answer) on line 4, a line after
// those; each line in its tag and ended by CR LF.
inline QByteArray serviceAnswer(const QByteArray& version,
                                const QByteArray& url = ServiceDownloadUrl.toLatin1(),
                                const QByteArray& result = "0") {
    return "<version>" + version + "</version>\r\n<url>" + url +
           "</url>\r\n<date>2024-04-30</date>\r\n<result>" + result + "</result>\r\n<other>5</other>\r\n";
}

// The update check's user store, the file at path: written as a test sets it up, and
// read back one value of the section "Settings" at a time.
struct UpdateStoreFile {
    // What value() gives for a value that is not there.
    static inline const QString Missing = QStringLiteral("<missing>");

    // Writes the file with the section "Settings" and the given entries ("Key=value\r\n"
    // each), making its folder.
    void write(const QByteArray& entries) const {
        QDir().mkpath(QFileInfo(path).path());
        writeFile(path, "[Settings]\r\n" + entries);
    }
    QString value(const char* key) const {
        return IniFile(path).readString(QStringLiteral("Settings"), QString::fromLatin1(key), Missing);
    }

    QString path;
};
