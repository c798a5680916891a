/*
 * Keeps small named values in the text of one INI file. Opening either creates the file at once or
 * loads its bytes; reads are then answered from the text in memory, and a write changes that text
 * and saves all of it. An empty path marks a store without a file, for which saving does nothing.
 */
#include "platform/userstore.h"

#include "platform/atomicfile.h"
#include "platform/folders.h"
#include "platform/inifile.h"
#include "platform/textrules.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <filesystem>

namespace {

// Creates folder and every missing level above it, each readable by its owner only.
void createFolders(const QString& folder) {
    const QFileInfo info(folder);
    if (info.isDir()) return;
    // The recursion makes the parent first and ends at a folder that exists, or at the root, whose
    // parent is itself. With only /a present, /a/b/c makes /a/b and then /a/b/c.
    const QString parent = info.absolutePath();
    if (parent != info.absoluteFilePath()) createFolders(parent);
    // A failed call still counts as success when the folder is there by now, for instance because
    // another process made it meanwhile.
    if (!createFolder(folder) && !QFileInfo(folder).isDir())
        throw std::runtime_error("Cannot create the folder \"" +
                                 QDir::toNativeSeparators(folder).toStdString() + "\"");
}

} // namespace

UserStore::UserStore(QString path, const QByteArray& bytes) : path(std::move(path)), text(bytes) {}

std::unique_ptr<UserStore> UserStore::open(const QString& path) {
    if (path.isEmpty()) throw std::runtime_error("The user store has no folder");
    std::error_code ignored;
    // Only a path known to be missing gets a new file. Any other failure of the query, such as a
    // folder without access, gives another type and leads to the read below, so an existing file
    // is not replaced by an empty one.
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

QString UserStore::readString(const QString& section, const QString& key, const QString& defaultValue) const {
    return text.value(section, key).value_or(defaultValue);
}

int UserStore::readInteger(const QString& section, const QString& key, int defaultValue) const {
    const std::optional<QString> value = text.value(section, key);
    return value ? parseIniInteger(*value).value_or(defaultValue) : defaultValue;
}

void UserStore::writeString(const QString& section, const QString& key, const QString& value) {
    text.setValue(section, key, value);
    save();
}

void UserStore::writeInteger(const QString& section, const QString& key, int value) {
    writeString(section, key, QString::number(value));
}

void UserStore::save() const {
    if (path.isEmpty()) return;
    writeFileWhole(path, text.toBytes(), FileAccess::OwnerOnly);
}
