#include "platform/inifile.h"

#include "platform/atomicfile.h"
#include "platform/textrules.h"
#include "platform/userfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <stdexcept>

namespace {

std::string readContext(const QString& path) {
    return "Cannot read \"" + QDir::toNativeSeparators(path).toStdString() + "\"";
}

// Set-aside copies are numbered this far at most; beyond, the last one is used.
constexpr int MostBadCopies = 1000;

} // namespace

QByteArray readIniBytes(const QString& path) {
    return readUserFile(path, MaxIniBytes, "file");
}

QString freeBadName(const QString& fileName) {
    const QString first = fileName + QStringLiteral(".bad");
    if (!QFileInfo::exists(first) && !QFileInfo(first).isSymLink()) return first;
    for (int n = 2;; ++n) {
        const QString next = first + u'.' + QString::number(n);
        if ((!QFileInfo::exists(next) && !QFileInfo(next).isSymLink()) || n == MostBadCopies) return next;
    }
}

IniFile::IniFile(const QString& fileName, Form form) : path(fileName), text(utf8WithByteOrderMark({})) {
    if (!QFileInfo::exists(path)) return;
    IniText read(readIniBytes(path));
    if (!read.isText()) throw std::runtime_error(readContext(path) + ": the file is not valid UTF-8 text");
    text = form == Form::Tidy ? read.tidied() : std::move(read);
}

std::unique_ptr<IniFile> IniFile::open(const QString& fileName, QString* setAside) {
    if (setAside) setAside->clear();
    try {
        return std::make_unique<IniFile>(fileName);
    } catch (const std::exception&) {
        // The file goes aside, beside any older copy, so that nothing of the user's is
        // lost; one that cannot be moved stays, and the second attempt says why. What is
        // no regular file, or too large to be settings, is left where it is.
        const QFileInfo info(fileName);
        if (info.isFile() && info.size() <= MaxIniBytes) {
            for (int attempt = 0; attempt < 3; ++attempt) {
                const QString bad = freeBadName(fileName);
                const RenameResult moved = renameWithoutReplacing(fileName, bad);
                if (moved == RenameResult::Renamed && setAside) *setAside = bad;
                if (moved != RenameResult::TargetExists) break; // taken meanwhile: the next number
            }
        }
    }
    return std::make_unique<IniFile>(fileName);
}

QString IniFile::readString(const QString& section, const QString& key, const QString& defaultValue) const {
    return text.value(section, key).value_or(defaultValue);
}

int IniFile::readInteger(const QString& section, const QString& key, int defaultValue) const {
    const std::optional<QString> value = text.value(section, key);
    return value ? parseIniInteger(*value).value_or(defaultValue) : defaultValue;
}

void IniFile::writeString(const QString& section, const QString& key, const QString& value) {
    text.setValue(section, key, value);
}

void IniFile::writeInteger(const QString& section, const QString& key, int value) {
    writeString(section, key, QString::number(value));
}

QStringList IniFile::sectionNames() const {
    return text.sectionNames();
}

void IniFile::removeSection(const QString& name) {
    text.removeSection(name);
}

void IniFile::renameSection(const QString& from, const QString& to) {
    text.renameSection(from, to);
}

QByteArray IniFile::toBytes() const {
    return text.toBytes();
}

void IniFile::save() const {
    writeFileWhole(path, toBytes());
}
