#pragma once

#include <QString>

#include <memory>

class IniFile;

// The three options kept in settings.ini, section "Settings": "Length" (a decimal
// integer), "CharacterSet" (the Others text) and "AutoCopy" ("ON" or "OFF"). Every
// change is written to the file at once; nothing is written otherwise.
class StoredOptions {
public:
    // The options a start restores.
    struct Values {
        int length = 0; // as stored; the length field brings it into its range
        QString others;
        bool autoCopy = false;
    };

    // Opens the settings file; a file that cannot be loaded is moved aside to
    // fileName + ".bad" and the options start empty. An error of that second attempt
    // propagates.
    explicit StoredOptions(const QString& fileName);
    ~StoredOptions();

    const QString& fileName() const { return path; }

    // The values a start restores: "AutoCopy" on only when it reads exactly "ON";
    // "CharacterSet" when it is not blank (codes 0 to 32), else the default; "Length"
    // as an integer, else the default.
    Values restored(const Values& defaults) const;

    // Each writes one option and saves the whole file; a failed save throws and
    // keeps the new value for the next save.
    void setLength(int length);
    void setOthers(const QString& others);
    void setAutoCopy(bool on);

    // Deletes the settings file, so that the next start restores the defaults; throws,
    // naming the reason, when the file is there and cannot be deleted.
    void reset();

private:
    void store(const QString& key, const QString& value);

    QString path;
    std::unique_ptr<IniFile> ini;
};
