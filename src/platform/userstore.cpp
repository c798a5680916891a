#include "platform/userstore.h"

#include "platform/atomicfile.h"
#include "platform/folders.h"
#include "platform/inifile.h"
#include "platform/textrules.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <filesystem>

namespace {

// Creates folder and every missing level above it, each readable by its owner only.
void createFolders(const QString& folder) {
    const QFileInfo info(folder);
    if (info.isDir()) return;
    const QString parent = info.absolutePath();
    if (parent != info.absoluteFilePath()) createFolders(parent);
    if (!createFolder(folder) && !QFileInfo(folder).isDir())
        throw std::runtime_error("Cannot create the folder \"" +
                                 QDir::toNativeSeparators(folder).toStdString() + "\"");
}

bool isBlankLine(const QByteArray& text) {
    return std::ranges::all_of(text, [](char c) { return quint8(c) <= 32; });
}

} // namespace

UserStore::UserStore(QString path, const QByteArray& bytes) : path(std::move(path)) {
    QByteArrayView rest = bytes;
    if (rest.startsWith(QByteArrayView(Utf8ByteOrderMark))) {
        byteOrderMark = rest.first(qsizetype(Utf8ByteOrderMark.size())).toByteArray();
        rest = rest.sliced(byteOrderMark.size());
    }
    // Each line keeps its own break: CR LF, LF or a lone CR, or none at the very end.
    while (!rest.isEmpty()) {
        qsizetype end = 0;
        while (end < rest.size() && rest[end] != '\r' && rest[end] != '\n')
            ++end;
        const qsizetype breakSize = rest.sliced(end).startsWith("\r\n") ? 2 : end < rest.size() ? 1 : 0;
        lines.push_back({rest.first(end).toByteArray(), rest.sliced(end, breakSize).toByteArray()});
        rest = rest.sliced(end + breakSize);
    }
}

std::unique_ptr<UserStore> UserStore::open(const QString& path) {
    if (path.isEmpty()) throw std::runtime_error("The user store has no folder");
    std::error_code ignored;
    if (std::filesystem::status(QFile::encodeName(path).toStdString(), ignored).type() ==
        std::filesystem::file_type::not_found) {
        createFolders(QFileInfo(path).absolutePath());
        std::unique_ptr<UserStore> store(new UserStore(path, utf8WithByteOrderMark({})));
        store->save();
        return store;
    }
    try {
        return std::unique_ptr<UserStore>(new UserStore(path, readIniBytes(path)));
    } catch (const std::runtime_error& e) {
        throw Unreadable(e.what());
    }
}

std::unique_ptr<UserStore> UserStore::inMemory() {
    return std::unique_ptr<UserStore>(new UserStore(QString(), {}));
}

UserStore::Place UserStore::find(const QString& section, const QString& key) const {
    Place place;
    bool inSection = false;
    int blocks = 0; // the headers of the section so far
    for (qsizetype i = 0; i < qsizetype(lines.size()); ++i) {
        const QByteArray& bytes = lines[size_t(i)].text;
        const std::optional<QString> decoded = decodeUtf8(bytes);
        const bool text = decoded.has_value();
        // A line that is not text still has its kind: a header, an entry or neither.
        const IniLine line = parseIniLine(text ? *decoded : QString::fromUtf8(bytes));
        if (line.kind == IniLine::Kind::Section) {
            // A header that is not text opens a section that no name matches.
            inSection = text && sameIniName(line.name, section);
            if (inSection && ++blocks == 1) place.sectionEnd = i + 1;
        } else if (line.kind == IniLine::Kind::Entry && inSection) {
            if (blocks == 1) place.sectionEnd = i + 1;
            if (text && line.value && place.entry < 0 && sameIniName(line.name, key)) {
                place.entry = i;
                place.value = *line.value;
            }
        }
    }
    return place;
}

QString UserStore::readString(const QString& section, const QString& key, const QString& defaultValue) const {
    const Place place = find(section, key);
    return place.entry < 0 ? defaultValue : place.value;
}

int UserStore::readInteger(const QString& section, const QString& key, int defaultValue) const {
    const Place place = find(section, key);
    return place.entry < 0 ? defaultValue : parseIniInteger(place.value).value_or(defaultValue);
}

void UserStore::writeString(const QString& section, const QString& key, const QString& value) {
    const Place place = find(section, key);
    if (place.entry >= 0) {
        // What comes before the value stays: indentation, the key as spelled, blanks around "=".
        QByteArray& text = lines[size_t(place.entry)].text;
        qsizetype start = text.indexOf('=') + 1;
        while (start < text.size() && quint8(text[start]) <= 32)
            ++start;
        text = text.first(start) + value.toUtf8();
    } else if (place.sectionEnd >= 0) {
        insert(place.sectionEnd, key.toUtf8() + '=' + value.toUtf8());
    } else {
        // A new section at the end, set apart by empty lines.
        if (!lines.empty() && !isBlankLine(lines.back().text)) insert(qsizetype(lines.size()), {});
        for (const QByteArray& text :
             {'[' + section.toUtf8() + ']', key.toUtf8() + '=' + value.toUtf8(), QByteArray()})
            insert(qsizetype(lines.size()), text);
    }
    save();
}

void UserStore::writeInteger(const QString& section, const QString& key, int value) {
    writeString(section, key, QString::number(value));
}

void UserStore::insert(qsizetype at, const QByteArray& text) {
    if (at > 0 && lines[size_t(at - 1)].end.isEmpty()) lines[size_t(at - 1)].end = "\r\n"; // was the last
    lines.insert(lines.begin() + at, Line{text, "\r\n"});
}

void UserStore::save() const {
    if (path.isEmpty()) return;
    QByteArray bytes = byteOrderMark;
    for (const Line& line : lines)
        bytes += line.text + line.end;
    writeFileWhole(path, bytes, FileAccess::OwnerOnly);
}
