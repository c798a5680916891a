#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>
#include <vector>

// One line of an INI file: blank or a comment (";" first) is ignored; "[name]" opens a
// section; any other line is an entry of the section above it, "key=value" or a line
// without "=". Blanks around the line, the name, the key and the value do not count.
struct IniLine {
    enum class Kind { Ignored, Section, Entry };
    Kind kind = Kind::Ignored;
    QString name;                 // the section's name, the entry's key, or the whole line without "="
    std::optional<QString> value; // an entry's value; none for a line without "="
};
IniLine parseIniLine(QStringView line);

// Section names and keys match without regard to letter case.
bool sameIniName(QStringView a, QStringView b);

// Text as an INI file holds an integer: decimal with an optional sign, or hexadecimal
// after "0x" or "0X" read as 32 bits ("0xFFFFFFFF" is -1); nothing else.
std::optional<int> parseIniInteger(QStringView text);

// The lines of an INI file, each kept as it was: its bytes, its own line break (CR LF,
// LF, a lone CR, or none at the very end) and what it says. This is the one reading of
// INI lines; IniFile and UserStore are made over it.
//
// A section may be opened more than once: its values are read from every block of it,
// the first matching entry first; new entries go at the end of its first block. A line
// that is not UTF-8 text keeps its bytes and its kind (so that it still ends a block),
// but no name matches it and no value is read from it.
class IniText {
public:
    IniText() = default;
    // The lines of bytes; a leading byte-order mark is kept aside and written back.
    explicit IniText(QByteArrayView bytes);

    // True when every line is UTF-8 text.
    bool isText() const;

    // The same sections and entries in the tidy form that IniFile writes: a byte-order
    // mark, each section once (a reopened one joins its first block, in the spelling
    // first seen), its entries trimmed and with no blanks around the first "=", then an
    // empty line; lines before the first section, comments and blank lines dropped; CR LF.
    IniText tidied() const;

    // The value of the first entry of that key in that section; none when there is no
    // such entry or it is a line without "=".
    std::optional<QString> value(QStringView section, QStringView key) const;

    // Replaces the value of the first such entry in its line (what comes before the
    // value stays: indentation, the key as spelt, blanks around "="), or adds "key=value"
    // at the end of the section's first block, or the section at the end of the text
    // (set apart from what is above by an empty line, and followed by one).
    void setValue(const QString& section, const QString& key, const QString& value);

    // The section headers that are text, in order; a reopened section as often as it
    // is opened.
    QStringList sectionNames() const;
    // Removes the first block of that section: its header and every line up to the next
    // header. Nothing when there is none.
    void removeSection(QStringView name);
    // Gives the first block of that section another name, in its place.
    void renameSection(QStringView from, const QString& to);

    // The lines as they are now, after the byte-order mark they were read with.
    QByteArray toBytes() const;

private:
    struct Line {
        QByteArray text;
        QByteArray end; // the line break after it
        bool isText = true;
        IniLine::Kind kind = IniLine::Kind::Ignored;
        QString name;
        std::optional<QString> value;
    };
    static Line makeLine(QByteArray text, QByteArray end);
    // Where a section's first block is: its header, and the line after its last entry
    // (after the header when it has none); -1 for none.
    struct Block {
        qsizetype header = -1;
        qsizetype end = -1;
    };
    Block firstBlock(QStringView section) const;
    qsizetype findEntry(QStringView section, QStringView key) const;
    void insert(qsizetype at, const QByteArray& text);

    QByteArray byteOrderMark; // the text's own, if it starts with one
    std::vector<Line> lines;
};
