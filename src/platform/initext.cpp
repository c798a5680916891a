/*
 * Reads an INI file into lines that keep their own bytes, and edits it without disturbing the
 * lines it does not touch. The bytes are split at line breaks, and makeLine gives a line its kind,
 * name and value through parseIniLine. Lookups walk that parsed half in file order, while toBytes
 * writes the raw half, so an edit has to keep both in step. There is no index of sections:
 * positions from firstBlock and findEntry hold until lines are next inserted or erased.
 */
#include "platform/initext.h"

#include "platform/textrules.h"

#include <QStringDecoder>

#include <algorithm>
#include <charconv>
#include <cstdint>

bool sameIniName(QStringView a, QStringView b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// No blanks and no trailing text are accepted.
std::optional<int> parseIniInteger(QStringView text) {
    // Past this check one character is one byte, so the parse below sees the text unchanged.
    if (std::ranges::any_of(text, [](QChar c) { return c.unicode() > 127; })) return std::nullopt;
    const QByteArray ascii = text.toLatin1();
    const char* first = ascii.constData();
    const char* const last = first + ascii.size();
    // A sign before the prefix is refused: "-0x10" goes to the decimal parse, which stops at the
    // x. A bare "0x" has no digits and "0x1FFFFFFFF" overflows 32 bits; both give none.
    if (ascii.startsWith("0x") || ascii.startsWith("0X")) {
        std::uint32_t bits = 0;
        const auto [end, error] = std::from_chars(first + 2, last, bits, 16);
        if (error != std::errc() || end != last) return std::nullopt;
        return static_cast<int>(bits);
    }
    // from_chars takes a minus sign but no plus sign; "+-5" must not pass.
    if (ascii.startsWith('+')) {
        ++first;
        if (first == last || *first < '0' || *first > '9') return std::nullopt;
    }
    int value = 0;
    const auto [end, error] = std::from_chars(first, last, value);
    if (error != std::errc() || end != last) return std::nullopt;
    return value;
}

IniLine parseIniLine(QStringView rawLine) {
    const QStringView line = trimBlanks(rawLine);
    if (line.isEmpty() || line.startsWith(u';')) return {};
    // Text after the bracket makes the line an entry: "[a] ; note" is one without a value.
    if (line.size() >= 2 && line.startsWith(u'[') && line.endsWith(u']'))
        return {IniLine::Kind::Section, trimBlanks(line.sliced(1, line.size() - 2)).toString(), std::nullopt};
    // The first "=" splits the line: "a = b = c" gives the key "a" and the value "b = c". "a=" has
    // an empty value, which differs from none.
    const qsizetype equals = line.indexOf(u'=');
    if (equals < 0) return {IniLine::Kind::Entry, line.toString(), std::nullopt};
    return {IniLine::Kind::Entry, trimTrailing(line.first(equals)).toString(),
            trimLeading(line.sliced(equals + 1)).toString()};
}

namespace {
// A line's text: a byte-order mark at its start is a character of the line (only the
// file's first one is no text), as when the whole file is read at once.
std::optional<QString> decodeLine(QByteArrayView bytes) {
    // Stateless makes a sequence cut off at the end of the line an error, not a wait for more
    // bytes.
    QStringDecoder decoder(QStringDecoder::Utf8,
                           QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    // decode returns a lazy object; the conversion to QString does the work, so hasError tells
    // nothing before it.
    QString text = decoder.decode(bytes);
    if (decoder.hasError()) return std::nullopt;
    return text;
}
} // namespace

IniText::Line IniText::makeLine(QByteArray text, QByteArray end) {
    const std::optional<QString> decoded = decodeLine(text);
    // A line that is not text still has its kind: a header, an entry or neither.
    IniLine parsed = parseIniLine(decoded ? *decoded : QString::fromUtf8(text));
    return {std::move(text), std::move(end),         decoded.has_value(),
            parsed.kind,     std::move(parsed.name), std::move(parsed.value)};
}

IniText::IniText(QByteArrayView bytes) {
    if (bytes.startsWith(QByteArrayView(Utf8ByteOrderMark))) {
        byteOrderMark = bytes.first(qsizetype(Utf8ByteOrderMark.size())).toByteArray();
        bytes = bytes.sliced(byteOrderMark.size());
    }
    // Each line keeps its own break: CR LF, LF or a lone CR, or none at the very end.
    while (!bytes.isEmpty()) {
        qsizetype end = 0;
        while (end < bytes.size() && bytes[end] != '\r' && bytes[end] != '\n')
            ++end;
        // For "a\r\nb" the first pass finds end 1 and a break of 2, the second "b" with a break of
        // 0. Text that ends in a break gets no extra empty line after it.
        const qsizetype breakSize = bytes.sliced(end).startsWith("\r\n") ? 2 : end < bytes.size() ? 1 : 0;
        lines.push_back(makeLine(bytes.first(end).toByteArray(), bytes.sliced(end, breakSize).toByteArray()));
        bytes = bytes.sliced(end + breakSize);
    }
}

bool IniText::isText() const {
    return std::ranges::all_of(lines, &Line::isText);
}

IniText IniText::tidied() const {
    struct Section {
        QString name;
        QString body;
    };
    std::vector<Section> sections;
    Section* current = nullptr; // lines before the first section have none and are dropped
    for (const Line& line : lines) {
        if (line.kind == IniLine::Kind::Section) {
            const auto found = std::ranges::find_if(
                sections, [&](const Section& s) { return sameIniName(s.name, line.name); });
            // Adding a section may move the others in memory; current stays valid because it is
            // set anew here.
            current = found != sections.end() ? &*found : &sections.emplace_back(Section{line.name, {}});
        } else if (line.kind == IniLine::Kind::Entry && current) {
            current->body +=
                line.name + (line.value ? u'=' + *line.value : QString()) + QStringLiteral("\r\n");
        }
    }
    QString text;
    for (const Section& section : sections)
        text += u'[' + section.name + QStringLiteral("]\r\n") + section.body + QStringLiteral("\r\n");
    return IniText(utf8WithByteOrderMark(text));
}

// The scan stops at the next header, even one that is not text. With "[A]", "x=1", ";c", "[B]" the
// block of A is header 0 and end 2, so a new entry lands above the trailing comment.
IniText::Block IniText::firstBlock(QStringView section) const {
    Block block;
    for (qsizetype i = 0; i < qsizetype(lines.size()); ++i) {
        const Line& line = lines[size_t(i)];
        if (line.kind == IniLine::Kind::Section) {
            if (block.header >= 0) break;
            if (line.isText && sameIniName(line.name, section)) block = {i, i + 1};
        } else if (line.kind == IniLine::Kind::Entry && block.header >= 0) {
            block.end = i + 1;
        }
    }
    return block;
}

qsizetype IniText::findEntry(QStringView section, QStringView key) const {
    bool inSection = false;
    for (qsizetype i = 0; i < qsizetype(lines.size()); ++i) {
        const Line& line = lines[size_t(i)];
        // A header that is not text closes the section before it, so its entries are not credited
        // to that one.
        if (line.kind == IniLine::Kind::Section)
            inSection = line.isText && sameIniName(line.name, section);
        else if (inSection && line.kind == IniLine::Kind::Entry && line.isText && line.value &&
                 sameIniName(line.name, key))
            return i;
    }
    return -1;
}

std::optional<QString> IniText::value(QStringView section, QStringView key) const {
    const qsizetype at = findEntry(section, key);
    if (at < 0) return std::nullopt;
    return lines[size_t(at)].value;
}

void IniText::setValue(const QString& section, const QString& key, const QString& value) {
    if (const qsizetype at = findEntry(section, key); at >= 0) {
        Line& line = lines[size_t(at)];
        // The entry found has a value, so "=" is in its bytes, and no multi-byte UTF-8 character
        // contains that byte. Setting "new" turns "  key = old  " into "  key = new".
        qsizetype start = line.text.indexOf('=') + 1;
        while (start < line.text.size() && quint8(line.text[start]) <= 32)
            ++start;
        line.text = line.text.first(start) + value.toUtf8();
        line.value = value;
    } else if (const Block block = firstBlock(section); block.header >= 0) {
        insert(block.end, key.toUtf8() + '=' + value.toUtf8());
        // insert has parsed the new line and trimmed its value; this keeps the value exactly as
        // given for later reads.
        lines[size_t(block.end)].value = value;
    } else {
        // A new section at the end, set apart by empty lines.
        const auto blank = [](const QByteArray& text) {
            return std::ranges::all_of(text, [](char c) { return quint8(c) <= 32; });
        };
        if (!lines.empty() && !blank(lines.back().text)) insert(qsizetype(lines.size()), {});
        insert(qsizetype(lines.size()), '[' + section.toUtf8() + ']');
        insert(qsizetype(lines.size()), key.toUtf8() + '=' + value.toUtf8());
        // This must come before the closing empty line is added, while the entry is still the last
        // line.
        lines.back().value = value;
        insert(qsizetype(lines.size()), {});
    }
}

void IniText::insert(qsizetype at, const QByteArray& text) {
    // Without a break here, "a=1" followed by a new "b=2" would be written as "a=1b=2".
    if (at > 0 && lines[size_t(at - 1)].end.isEmpty()) lines[size_t(at - 1)].end = "\r\n"; // was the last
    lines.insert(lines.begin() + at, makeLine(text, "\r\n"));
}

QStringList IniText::sectionNames() const {
    QStringList names;
    for (const Line& line : lines)
        if (line.kind == IniLine::Kind::Section && line.isText) names.append(line.name);
    return names;
}

void IniText::removeSection(QStringView name) {
    const Block block = firstBlock(name);
    if (block.header < 0) return;
    // Block.end is not used here, since it stops after the last entry and would leave trailing
    // comments to the section above. Later blocks of the same name stay and are still read.
    qsizetype next = block.header + 1;
    while (next < qsizetype(lines.size()) && lines[size_t(next)].kind != IniLine::Kind::Section)
        ++next;
    lines.erase(lines.begin() + block.header, lines.begin() + next);
}

void IniText::renameSection(QStringView from, const QString& to) {
    const Block block = firstBlock(from);
    if (block.header < 0) return;
    Line& header = lines[size_t(block.header)];
    // Making the line anew keeps its bytes and parsed name in step; the old line break is passed
    // on.
    header = makeLine('[' + to.toUtf8() + ']', header.end);
}

QByteArray IniText::toBytes() const {
    QByteArray bytes = byteOrderMark;
    for (const Line& line : lines)
        bytes += line.text + line.end;
    return bytes;
}
