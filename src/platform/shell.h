#pragma once

#include <QString>

// What the program asks of the desktop shell. Tests put a recording shell in its place.
class Shell {
public:
    virtual ~Shell() = default;
    // Opens a web address in the user's browser; only http and https addresses are
    // handed on. False when it could not be started.
    virtual bool openUrl(const QString& address) = 0;
    // Opens a text file in the user's viewer.
    virtual bool openTextFile(const QString& path) = 0;
    // Starts the executable at path again, with no arguments.
    virtual bool startProgram(const QString& path) = 0;
};

// The desktop's own shell.
Shell& systemShell();
