#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <memory>
#include <optional>
#include <vector>

// One line of an INI file, as IniFile reads it: blank or a comment (";" first) is
// ignored; "[name]" opens a section; any other line is an entry of the section above
// it, "key=value" or a line without "=". Blanks around the line, the name, the key and
// the value do not count.
struct IniLine {
    enum class Kind { Ignored, Section, Entry };
    Kind kind = Kind::Ignored;
    QString name;                 // the section's name, the entry's key, or the whole line without "="
    std::optional<QString> value; // an entry's value; none for a line without "="
};
IniLine parseIniLine(QStringView line);

// Section names and keys match without regard to letter case.
bool sameIniName(QStringView a, QStringView b);

// The bytes of the INI file at path; throws, naming the file, when it cannot be read.
QByteArray readIniBytes(const QString& path);

// Text as IniFile reads an integer: decimal with an optional sign, or hexadecimal
// after "0x" or "0X" read as 32 bits ("0xFFFFFFFF" is -1); nothing else.
std::optional<int> parseIniInteger(QStringView text);

// An INI file held in memory: ordered sections of ordered entries, loaded once
// from a UTF-8 file and written back whole by save(). Every section and entry
// of the file is kept, also those the program does not use; comments and blank
// lines are not. Section names and keys match without regard to letter case;
// the spelling first seen is the one written back.
//
// A name that appears twice keeps every entry in its first-seen position and
// writes all of them back; reading and writing use the first matching entry.
// Values are single lines: the caller keeps line breaks out of them.
class IniFile {
public:
    // Loads the file if it exists (throws on a read failure or on bytes that
    // are not valid UTF-8); otherwise starts empty and creates no file.
    explicit IniFile(const QString& fileName);

    // Constructs; if that fails for any reason, moves the file aside to
    // fileName + ".bad" (replacing an older one; a failure is ignored) and constructs
    // again. An error of the second attempt propagates.
    static std::unique_ptr<IniFile> open(const QString& fileName);

    const QString& fileName() const { return path; }

    // The value of the entry, or defaultValue when the section or key is
    // missing or the entry is a line without "=".
    QString readString(const QString& section, const QString& key, const QString& defaultValue) const;
    // The value as a signed 32-bit integer: decimal with an optional sign, or
    // hexadecimal after "0x" or "0X"; any other text gives defaultValue.
    int readInteger(const QString& section, const QString& key, int defaultValue) const;

    // Replaces the value of an existing entry in its place, or appends the entry
    // at the end of its section, adding the section at the end when missing.
    void writeString(const QString& section, const QString& key, const QString& value);
    void writeInteger(const QString& section, const QString& key, int value);

    // The names of the sections, in order.
    QStringList sectionNames() const;
    // Removes a section and its entries; nothing when there is none of that name.
    void removeSection(const QString& name);
    // Gives a section another name, in its place.
    void renameSection(const QString& from, const QString& to);

    // The whole file: UTF-8 with byte-order mark, CR LF line ends, each section
    // followed by an empty line.
    QByteArray toBytes() const;
    // Writes toBytes() over the file, whole or not at all; throws on failure.
    void save() const;

private:
    struct Entry {
        QString key;                  // for a line without "=", the whole line
        std::optional<QString> value; // empty for a line without "="
    };
    struct Section {
        QString name;
        std::vector<Entry> entries;
    };

    void load(const QByteArray& bytes);
    Section& sectionFor(const QString& name); // adds the section when missing
    const Entry* findEntry(const QString& section, const QString& key) const;

    QString path;
    std::vector<Section> sections;
};
