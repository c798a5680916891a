#pragma once

#include "platform/initext.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <stdexcept>

// The per-user store of small named values that outlive the program (sections of
// text values, as in an INI file). On disk it is one file of its own, readable by its
// owner only and written whole at every change; a store that could not be opened
// lives in memory for the run.
//
// The file is the user's as much as the program's: its lines are kept as they are,
// byte for byte and in order, comments and values of others included. The values are
// read from the lines that are UTF-8 text, as IniText reads them; a line that is not
// is skipped, and kept. A write changes the value in the line that holds it, or adds
// the line at the end of its section (the section at the end of the file when there
// is none).
class UserStore {
public:
    // A store file that exists but cannot be read (no permission, a folder in its
    // place): it is left as it is.
    class Unreadable : public std::runtime_error {
        using std::runtime_error::runtime_error;
    };

    // Opens the store at path, creating the folders it needs (owner-only) and the file
    // when they are missing. Throws Unreadable for a file that cannot be read, and
    // std::runtime_error when the store can be neither opened nor created.
    static std::unique_ptr<UserStore> open(const QString& path);
    // A store that lives in memory only and is gone when the program ends.
    static std::unique_ptr<UserStore> inMemory();

    // The file behind the store; empty for a store in memory.
    QString fileName() const { return path; }

    QString readString(const QString& section, const QString& key, const QString& defaultValue) const;
    // The value read as parseIniInteger reads it; a missing value or other text gives defaultValue.
    int readInteger(const QString& section, const QString& key, int defaultValue) const;

    // Changes one value and writes the file whole; throws when that fails (the file
    // keeps its old content, this store the new value). Values are single lines.
    void writeString(const QString& section, const QString& key, const QString& value);
    void writeInteger(const QString& section, const QString& key, int value);

private:
    UserStore(QString path, const QByteArray& bytes);
    void save() const;

    QString path;
    IniText text; // every line of the file, as it is
};
