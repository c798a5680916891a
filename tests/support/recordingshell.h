#pragma once

#include "platform/shell.h"

#include <QStringList>

// A shell that only records what it was asked to open or start.
class RecordingShell : public Shell {
public:
    bool openUrl(const QString& address) override {
        urls << address;
        return true;
    }
    bool openTextFile(const QString& path) override {
        files << path;
        return true;
    }
    bool startProgram(const QString& path) override {
        programs << path;
        return true;
    }

    QStringList urls;
    QStringList files;
    QStringList programs;
};
