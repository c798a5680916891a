#pragma once

#include "platform/initext.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <memory>

// The bytes of an INI file of the program's (settings.ini, profiles.ini, the user store),
// read as the user's files are read (platform/userfile.h): a regular file only, opened
// without waiting and at most MaxIniBytes; throws, naming the file, when it cannot be read.
inline constexpr qint64 MaxIniBytes = qint64(4) << 20;
QByteArray readIniBytes(const QString& path);

// Where a file that could not be read is set aside: fileName + ".bad" when that is free,
// else the first free fileName + ".bad.2", ".bad.3" and so on, so that an older copy set
// aside is never replaced.
QString freeBadName(const QString& fileName);

// An INI file held in memory (an IniText), loaded once from a UTF-8 file and written
// back whole by save(). Every section and entry of the file is kept, also those the
// program does not use. Section names and keys match without regard to letter case;
// the spelling first seen is the one written back. Values are single lines: the caller
// keeps line breaks out of them.
//
// In the tidy form (settings.ini) the file is written back as IniText::tidied() gives
// it: comments and blank lines go, a section opened twice is joined into its first
// place, every entry of it kept. As written (profiles.ini), every line stays as it was,
// comments and blank lines included, and a change touches the lines it changes only;
// a file that the program wrote reads and writes the same in both forms.
class IniFile {
public:
    enum class Form { Tidy, AsWritten };

    // Loads the file if it exists (throws on a read failure, on a file that is not a
    // regular file or is larger than MaxIniBytes, or on bytes that are not valid
    // UTF-8); otherwise starts empty and creates no file.
    explicit IniFile(const QString& fileName, Form form = Form::Tidy);

    // Constructs; if that fails because the file's bytes are not UTF-8 text or cannot
    // be read, moves the file aside to freeBadName(fileName) (a failure is ignored) and
    // constructs again; a file that is no regular file, or too large, is left where it
    // is. An error of the second attempt propagates. setAside, when given, is set to
    // where the file went, or emptied when it stayed.
    static std::unique_ptr<IniFile> open(const QString& fileName, QString* setAside = nullptr);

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

    // The names of the sections, in order (as written, a section opened twice is named
    // twice).
    QStringList sectionNames() const;
    // Removes a section and its entries (as written, its first block: the header and
    // every line up to the next); nothing when there is none of that name.
    void removeSection(const QString& name);
    // Gives a section another name, in its place.
    void renameSection(const QString& from, const QString& to);

    // The whole file. In the tidy form: UTF-8 with byte-order mark, CR LF line ends,
    // each section followed by an empty line.
    QByteArray toBytes() const;
    // Writes toBytes() over the file, whole or not at all; throws on failure.
    void save() const;

private:
    QString path;
    IniText text;
};
