/*
 * Turns version details into the bytes of a Windows version resource, a tree of nodes that share
 * one layout. The tree is built from the leaves up, because a node's header holds its total length
 * and its children must be finished first. The content is gathered separately from the encoding:
 * one function checks the version text and fills the structure, the other serialises whatever
 * structure it gets. Errors leave both as std::runtime_error.
 */
#include "tools/versionblock.h"

#include "platform/versionresource.h"

#include <QStringList>
#include <QtEndian>

#include <stdexcept>

namespace {

// The type also decides the unit of a node's value length: bytes for binary, UTF-16 units for
// text.
constexpr quint16 BinaryType = 0;
constexpr quint16 TextType = 1;
constexpr qsizetype MaxNodeSize = 0xFFFF;

void appendWord(QByteArray& out, quint16 word) {
    char bytes[2];
    qToLittleEndian(word, bytes);
    out.append(bytes, sizeof bytes);
}

// UTF-16LE with its terminating zero.
void appendText(QByteArray& out, const QString& text) {
    for (const QChar unit : text)
        appendWord(out, unit.unicode());
    appendWord(out, 0);
}

void alignTo32Bits(QByteArray& out) {
    while (out.size() % 4 != 0)
        out.append('\0');
}

// One node: its header, key, value and children, each part aligned to 32 bits
// (a node always starts aligned, so alignment within it is alignment in the block).
QByteArray node(const QString& key, quint16 type, quint16 valueLength, const QByteArray& value,
                const QList<QByteArray>& children = {}) {
    // For the key "Translation" the header and the terminated key take 6 + 24 = 30 bytes, padding
    // brings the value to 32, and one four-byte pair makes the length 36.
    QByteArray out(6, '\0'); // length, value length and type, filled in below
    appendText(out, key);
    alignTo32Bits(out);
    out.append(value);
    for (const QByteArray& child : children) {
        // Padding goes in front of a child, so it counts in the parent's length but not in that of
        // the child before it, and none follows the last child.
        alignTo32Bits(out);
        out.append(child);
    }
    // This must come before the cast below, which would silently wrap a larger size.
    if (out.size() > MaxNodeSize) throw std::runtime_error("The version block is too large");
    qToLittleEndian(quint16(out.size()), out.data());
    qToLittleEndian(valueLength, out.data() + 2);
    qToLittleEndian(type, out.data() + 4);
    return out;
}

QByteArray stringNode(const QString& name, const QString& text) {
    QByteArray value;
    appendText(value, text);
    return node(name, TextType, quint16(text.size() + 1), value);
}

QByteArray fixedInfo(const VersionBlockContent& content) {
    const auto le = [](quint32 value) { return qToLittleEndian(value); };
    // Two version numbers share one field, the first in the high half: 2 and 3 give 0x00020003.
    const auto join = [&](quint16 high, quint16 low) { return le(quint32(high) << 16 | low); };
    const VsFixedFileInfo info{
        .signature = le(VsFixedFileInfoSignature),
        .structVersion = le(0x00010000),
        .fileVersionMS = join(content.fileVersion[0], content.fileVersion[1]),
        .fileVersionLS = join(content.fileVersion[2], content.fileVersion[3]),
        .productVersionMS = join(content.productVersion[0], content.productVersion[1]),
        .productVersionLS = join(content.productVersion[2], content.productVersion[3]),
        .fileFlagsMask = le(0x3F),
        .fileFlags = 0,
        .fileOS = le(0x00040004), // 32-bit Windows NT
        .fileType = le(1),        // an application
        .fileSubtype = 0,
        .fileDateMS = 0,
        .fileDateLS = 0,
    };
    // The structure is copied as it lies in memory, so its fields must already be little-endian.
    return QByteArray(reinterpret_cast<const char*>(&info), sizeof info);
}

} // namespace

QByteArray buildVersionBlock(const VersionBlockContent& content) {
    QList<QByteArray> children;
    if (!content.tables.isEmpty()) {
        QList<QByteArray> tables;
        for (const VersionBlockContent::StringTable& table : content.tables) {
            QList<QByteArray> strings;
            for (const auto& [name, text] : table.strings)
                strings.append(stringNode(name, text));
            // Nodes that only group others have no value, hence the length 0.
            tables.append(node(table.key, TextType, 0, {}, strings));
        }
        children.append(node(QStringLiteral("StringFileInfo"), TextType, 0, {}, tables));
    }
    if (!content.translations.isEmpty()) {
        QByteArray pairs;
        for (const VersionBlockContent::Translation& translation : content.translations) {
            appendWord(pairs, translation.language);
            appendWord(pairs, translation.codePage);
        }
        const QByteArray translation =
            node(QStringLiteral("Translation"), BinaryType, quint16(pairs.size()), pairs);
        children.append(node(QStringLiteral("VarFileInfo"), TextType, 0, {}, {translation}));
    }
    // Without fixed information the value is empty and its length 0, and the children follow the
    // padded key directly.
    const QByteArray value = content.hasFixedInfo ? fixedInfo(content) : QByteArray();
    return node(QStringLiteral("VS_VERSION_INFO"), BinaryType, quint16(value.size()), value, children);
}

VersionBlockContent programVersionBlock(const QString& version, const QString& originalFileName) {
    const QStringList numbers = version.split(u'.');
    if (numbers.size() != 4) throw std::runtime_error("A version has four numbers: " + version.toStdString());
    VersionBlockContent content;
    for (int i = 0; i < 4; ++i) {
        bool valid = false;
        content.fileVersion[i] = content.productVersion[i] = numbers[i].toUShort(&valid);
        if (!valid) throw std::runtime_error("Not a version number: " + numbers[i].toStdString());
    }
    const QString company = QStringLiteral("BRANTEL");
    const QString product = QStringLiteral("Quillon");
    // This pair and the table's key below must agree, since readers form the key from the pair to
    // find the strings.
    content.translations = {{0x0409, 0x04E4}};
    content.tables = {{QStringLiteral("040904E4"),
                       {
                           {QStringLiteral("CompanyName"), company},
                           {QStringLiteral("FileDescription"), product},
                           {QStringLiteral("FileVersion"), version},
                           {QStringLiteral("InternalName"), product},
                           {QStringLiteral("LegalCopyright"), QStringLiteral("Copyright (C) ") + company},
                           {QStringLiteral("LegalTrademarks"), company},
                           {QStringLiteral("OriginalFileName"), originalFileName},
                           {QStringLiteral("ProductName"), product},
                           {QStringLiteral("ProductVersion"), version},
                           {QStringLiteral("Comments"), company},
                       }}};
    return content;
}
