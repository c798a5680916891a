#pragma once

#include "platform/inifile.h"

#include <QString>

#include <memory>

// The per-user store of small named values that outlive the program (sections of
// text values, as in an INI file). On disk it is one INI file of its own, readable by
// its owner only and written whole at every change; a store that could not be opened
// lives in memory for the run.
class UserStore {
public:
    // Opens the store at path, creating the folders it needs (owner-only) and the file
    // when they are missing. Throws when the store can be neither opened nor created.
    static std::unique_ptr<UserStore> open(const QString& path);
    // A store that lives in memory only and is gone when the program ends.
    static std::unique_ptr<UserStore> inMemory();

    // The file behind the store; empty for a store in memory.
    QString fileName() const { return onDisk ? ini->fileName() : QString(); }

    QString readString(const QString& section, const QString& key, const QString& defaultValue) const;
    // The value read as IniFile reads integers; a missing value or other text gives defaultValue.
    int readInteger(const QString& section, const QString& key, int defaultValue) const;

    // Changes one value and writes the file whole; throws when that fails (the file
    // keeps its old content, this store the new value).
    void writeString(const QString& section, const QString& key, const QString& value);
    void writeInteger(const QString& section, const QString& key, int value);

private:
    UserStore(std::unique_ptr<IniFile> ini, bool onDisk) : ini(std::move(ini)), onDisk(onDisk) {}
    void save() const;

    std::unique_ptr<IniFile> ini;
    bool onDisk;
};
