#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QtGlobal>

#include <utility>

// What goes into a version block: the fixed file information, the translations
// and the string tables.
struct VersionBlockContent {
    struct Translation {
        quint16 language = 0;
        quint16 codePage = 0;
    };
    struct StringTable {
        QString key = {}; // language and code page as eight hexadecimal digits, like "040904E4"
        QList<std::pair<QString, QString>> strings = {}; // name and value, in order
    };

    quint16 fileVersion[4] = {};    // major, minor, build, revision
    quint16 productVersion[4] = {}; // major, minor, build, revision
    bool hasFixedInfo = true;
    QList<Translation> translations = {}; // none: the block has no VarFileInfo
    QList<StringTable> tables = {};       // none: the block has no StringFileInfo
};

// The block in the binary layout that the version-information interface reads.
// Throws std::runtime_error when it would not fit the 16-bit node lengths.
QByteArray buildVersionBlock(const VersionBlockContent& content);

// The program's own block: the maker and product names, version (four numbers
// separated by dots, like "2.2.0.0") and the executable's file name. Throws
// std::runtime_error for a malformed version.
VersionBlockContent programVersionBlock(const QString& version, const QString& originalFileName);
