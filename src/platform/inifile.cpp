#include "platform/inifile.h"

#include "platform/atomicfile.h"
#include "platform/textrules.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <charconv>
#include <cstdint>
#include <filesystem>
#include <stdexcept>

namespace {

// The first element whose name matches: sections by name, entries with a value by key.
template <typename Sections> auto findSectionIn(Sections& sections, const QString& name) {
    return std::ranges::find_if(sections, [&](const auto& s) { return sameIniName(s.name, name); });
}

template <typename Entries> auto findKeyIn(Entries& entries, const QString& key) {
    return std::ranges::find_if(entries, [&](const auto& e) { return e.value && sameIniName(e.key, key); });
}

std::string readContext(const QString& path) {
    return "Cannot read \"" + QDir::toNativeSeparators(path).toStdString() + "\"";
}

} // namespace

bool sameIniName(QStringView a, QStringView b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

QByteArray readIniBytes(const QString& path) {
    QFile file(path);
    QByteArray bytes;
    if (file.open(QIODevice::ReadOnly)) bytes = file.readAll();
    if (!file.isOpen() || file.error() != QFileDevice::NoError)
        throw std::runtime_error(readContext(path) + ": " + file.errorString().toStdString());
    return bytes;
}

// No blanks and no trailing text are accepted.
std::optional<int> parseIniInteger(QStringView text) {
    if (std::ranges::any_of(text, [](QChar c) { return c.unicode() > 127; })) return std::nullopt;
    const QByteArray ascii = text.toLatin1();
    const char* first = ascii.constData();
    const char* const last = first + ascii.size();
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
    if (line.size() >= 2 && line.startsWith(u'[') && line.endsWith(u']'))
        return {IniLine::Kind::Section, trimBlanks(line.sliced(1, line.size() - 2)).toString(), std::nullopt};
    const qsizetype equals = line.indexOf(u'=');
    if (equals < 0) return {IniLine::Kind::Entry, line.toString(), std::nullopt};
    return {IniLine::Kind::Entry, trimTrailing(line.first(equals)).toString(),
            trimLeading(line.sliced(equals + 1)).toString()};
}

IniFile::IniFile(const QString& fileName) : path(fileName) {
    if (QFile::exists(path)) load(readIniBytes(path));
}

std::unique_ptr<IniFile> IniFile::open(const QString& fileName) {
    try {
        return std::make_unique<IniFile>(fileName);
    } catch (const std::exception&) {
        // The file goes aside as fileName.bad, replacing an older one, so that nothing of
        // the user's is lost; one that cannot be moved stays, and the second attempt says why.
        if (QFileInfo(fileName).isFile()) {
            std::error_code ignored;
            std::filesystem::rename(QFile::encodeName(fileName).toStdString(),
                                    QFile::encodeName(fileName + QStringLiteral(".bad")).toStdString(),
                                    ignored);
        }
    }
    return std::make_unique<IniFile>(fileName);
}

void IniFile::load(const QByteArray& bytes) {
    std::optional<QString> decoded = decodeUtf8(bytes);
    if (!decoded) throw std::runtime_error(readContext(path) + ": the file is not valid UTF-8 text");
    QString& text = *decoded;

    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    Section* current = nullptr; // lines before the first section have none and are dropped
    for (const QString& rawLine : text.split(u'\n')) {
        IniLine line = parseIniLine(rawLine);
        if (line.kind == IniLine::Kind::Section)
            current = &sectionFor(line.name);
        else if (line.kind == IniLine::Kind::Entry && current)
            current->entries.push_back({std::move(line.name), std::move(line.value)});
    }
}

IniFile::Section& IniFile::sectionFor(const QString& name) {
    const auto found = findSectionIn(sections, name);
    if (found != sections.end()) return *found;
    return sections.emplace_back(Section{name, {}});
}

const IniFile::Entry* IniFile::findEntry(const QString& section, const QString& key) const {
    const auto s = findSectionIn(sections, section);
    if (s == sections.end()) return nullptr;
    const auto e = findKeyIn(s->entries, key);
    return e == s->entries.end() ? nullptr : &*e;
}

QString IniFile::readString(const QString& section, const QString& key, const QString& defaultValue) const {
    const Entry* entry = findEntry(section, key);
    return entry ? *entry->value : defaultValue;
}

int IniFile::readInteger(const QString& section, const QString& key, int defaultValue) const {
    const Entry* entry = findEntry(section, key);
    return entry ? parseIniInteger(*entry->value).value_or(defaultValue) : defaultValue;
}

void IniFile::writeString(const QString& section, const QString& key, const QString& value) {
    Section& s = sectionFor(section);
    const auto e = findKeyIn(s.entries, key);
    if (e != s.entries.end())
        e->value = value;
    else
        s.entries.push_back({key, value});
}

void IniFile::writeInteger(const QString& section, const QString& key, int value) {
    writeString(section, key, QString::number(value));
}

QStringList IniFile::sectionNames() const {
    QStringList names;
    for (const Section& section : sections)
        names.append(section.name);
    return names;
}

void IniFile::removeSection(const QString& name) {
    const auto found = findSectionIn(sections, name);
    if (found != sections.end()) sections.erase(found);
}

void IniFile::renameSection(const QString& from, const QString& to) {
    const auto found = findSectionIn(sections, from);
    if (found != sections.end()) found->name = to;
}

QByteArray IniFile::toBytes() const {
    QString text;
    for (const Section& section : sections) {
        text += u'[' + section.name + QStringLiteral("]\r\n");
        for (const Entry& entry : section.entries) {
            text += entry.key;
            if (entry.value) text += u'=' + *entry.value;
            text += QStringLiteral("\r\n");
        }
        text += QStringLiteral("\r\n");
    }
    return utf8WithByteOrderMark(text);
}

void IniFile::save() const {
    writeFileWhole(path, toBytes());
}
