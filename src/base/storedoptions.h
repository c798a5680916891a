#pragma once

#include <QString>

#include <memory>

class IniFile;

// How a text option is written in settings.ini. Line breaks are kept as U+2029
// PARAGRAPH SEPARATOR, since a value is one line of the file.
enum class StoredForm {
    Text,   // as it stands; a missing key reads as the fallback
    Lines,  // the Others text: a blank value (codes 0 to 32) reads as the fallback too
    Quoted, // between double quotes, so that blanks at its ends are kept; a value without
            // them reads as it stands, a missing key as the fallback
};

// One option of settings.ini: its key and how its value of type T (bool: "ON" or
// "OFF"; int: a decimal integer; QString: as form says) is written.
template <class T> struct StoredOption {
    const char* key;
    StoredForm form = StoredForm::Text;
};

// The options kept in settings.ini, section "Settings". Every change is written to the
// file at once; nothing is written otherwise.
class StoredOptions {
public:
    static constexpr StoredOption<int> Length{"Length"};
    static constexpr StoredOption<QString> Others{"CharacterSet", StoredForm::Lines};
    static constexpr StoredOption<bool> AutoCopy{"AutoCopy"};
    static constexpr StoredOption<bool> NoLookAlikes{"NoLookAlikes"};
    static constexpr StoredOption<bool> EachClass{"EachClass"};
    static constexpr StoredOption<int> Words{"PassphraseWords"};
    static constexpr StoredOption<QString> Separator{"PassphraseSeparator", StoredForm::Quoted};
    static constexpr StoredOption<bool> Capitalise{"PassphraseCapitalise"};
    // The lengths of the words drawn (0: any), separators drawn from a set, and a digit and
    // a symbol put into the words, each with its set.
    static constexpr StoredOption<int> MinWordLength{"PassphraseMinWordLength"};
    static constexpr StoredOption<int> MaxWordLength{"PassphraseMaxWordLength"};
    static constexpr StoredOption<bool> VarySeparators{"PassphraseVarySeparators"};
    static constexpr StoredOption<QString> Separators{"PassphraseSeparators", StoredForm::Quoted};
    static constexpr StoredOption<bool> InsertDigit{"PassphraseDigit"};
    static constexpr StoredOption<QString> Digits{"PassphraseDigits", StoredForm::Quoted};
    static constexpr StoredOption<bool> InsertSymbol{"PassphraseSymbol"};
    static constexpr StoredOption<QString> Symbols{"PassphraseSymbols", StoredForm::Quoted};
    // A file name; empty for the system's list.
    static constexpr StoredOption<QString> WordList{"PassphraseWordList"};
    // The name of the chosen profile of profiles.ini; empty for none.
    static constexpr StoredOption<QString> Profile{"Profile"};
    // The seconds after which a copy is cleared from the clipboard; 0: never.
    static constexpr StoredOption<int> ClipboardSeconds{"ClipboardSeconds"};
    static constexpr int MaxClipboardSeconds = 24 * 60 * 60;
    // The file of the breach list that typed passwords are looked up in; empty for none.
    static constexpr StoredOption<QString> BreachList{"BreachList"};

    // Opens the settings file; a file that cannot be loaded is moved aside (to
    // settings.ini.bad, or settings.ini.bad.2 and so on beside older copies) and the
    // options start empty. A file that is no regular file or is too large to be
    // settings is left alone, and so is an error of that second attempt: it propagates.
    // The file is read here alone: a change that another instance makes later is not
    // seen, and the next save here writes this instance's options over it.
    explicit StoredOptions(const QString& fileName);
    ~StoredOptions();

    const QString& fileName() const { return path; }
    // Where a file that could not be loaded was moved; empty when none was.
    const QString& setAside() const { return movedTo; }

    // The value a start restores: a switch is on when it reads exactly "ON", else it is
    // fallback (the switches' fallbacks are off, so that "OFF", another value and a file
    // without the key read as off; a fallback of on would read as on whatever the file
    // holds); an integer as stored (out of range too), fallback when it is not one; a
    // text by its form.
    bool read(const StoredOption<bool>& option, bool fallback) const;
    int read(const StoredOption<int>& option, int fallback) const;
    // The same, fallback too when it lies outside low to high.
    int read(const StoredOption<int>& option, int fallback, int low, int high) const;
    QString read(const StoredOption<QString>& option, const QString& fallback) const;

    // Each writes one option and saves the whole file; a failed save throws and
    // keeps the new value for the next save.
    void write(const StoredOption<bool>& option, bool on);
    void write(const StoredOption<int>& option, int value);
    void write(const StoredOption<QString>& option, const QString& text);

    // Deletes the settings file, so that the next start restores the defaults; throws,
    // naming the reason, when the file is there and cannot be deleted.
    void reset();

private:
    void store(const char* key, const QString& value);

    QString path;
    QString movedTo;
    std::unique_ptr<IniFile> ini;
};
