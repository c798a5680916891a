#pragma once

#include <QString>

#include <memory>

class IniFile;

// The options kept in settings.ini, section "Settings": "Length" (a decimal integer),
// "CharacterSet" (the Others text) and "AutoCopy" ("ON" or "OFF"); and beside them
// "NoLookAlikes" and "EachClass" ("ON" or "OFF"), and the passphrase's
// "PassphraseWords" (a decimal integer), "PassphraseSeparator" (between double quotes,
// so that blanks at its ends are kept), "PassphraseCapitalise" ("ON" or "OFF") and
// "PassphraseWordList" (a file name; empty for the system's list); and
// "ClipboardSeconds", the seconds after which a copy is cleared from the clipboard
// (0: never). Every change is written to the file at once; nothing is written otherwise.
class StoredOptions {
public:
    // The options a start restores.
    struct Values {
        int length = 0; // as stored; the length field brings it into its range
        QString others;
        bool autoCopy = false;
        bool noLookAlikes = false;
        bool eachClass = false;
        int words = 0; // as stored; the words field brings it into its range
        QString separator;
        bool capitalise = false;
        QString wordList;
        int clipboardSeconds = 0;
    };

    // Opens the settings file; a file that cannot be loaded is moved aside to
    // fileName + ".bad" and the options start empty. An error of that second attempt
    // propagates.
    explicit StoredOptions(const QString& fileName);
    ~StoredOptions();

    const QString& fileName() const { return path; }

    // The values a start restores: "AutoCopy", "NoLookAlikes", "EachClass" and
    // "PassphraseCapitalise" on only when they read exactly "ON" (a file without them
    // reads as off); "CharacterSet" when it is not blank (codes 0 to 32), else the
    // default; "Length" and "PassphraseWords" as integers, else the default;
    // "PassphraseSeparator" without its quotes when it has them, as it stands otherwise,
    // the default when missing; "PassphraseWordList" as it stands, the default when
    // missing; "ClipboardSeconds" as an integer from 0 to MaxClipboardSeconds, else the
    // default.
    Values restored(const Values& defaults) const;

    // Each writes one option and saves the whole file; a failed save throws and
    // keeps the new value for the next save.
    void setLength(int length);
    void setOthers(const QString& others);
    void setAutoCopy(bool on);
    void setNoLookAlikes(bool on);
    void setEachClass(bool on);
    void setWords(int words);
    void setSeparator(const QString& separator);
    void setCapitalise(bool on);
    void setWordList(const QString& path);
    void setClipboardSeconds(int seconds);

    static constexpr int MaxClipboardSeconds = 24 * 60 * 60;

    // Deletes the settings file, so that the next start restores the defaults; throws,
    // naming the reason, when the file is there and cannot be deleted.
    void reset();

private:
    void store(const QString& key, const QString& value);
    void storeSwitch(const QString& key, bool on);
    bool isOn(const QString& key) const;

    QString path;
    std::unique_ptr<IniFile> ini;
};
