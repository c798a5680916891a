#include "platform/userstore.h"

#include "platform/atomicfile.h"
#include "platform/folders.h"

#include <QDir>
#include <QFileInfo>

#include <stdexcept>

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

} // namespace

std::unique_ptr<UserStore> UserStore::open(const QString& path) {
    if (path.isEmpty()) throw std::runtime_error("The user store has no folder");
    createFolders(QFileInfo(path).absolutePath());
    std::unique_ptr<UserStore> store(new UserStore(IniFile::open(path), true));
    if (!QFileInfo::exists(path)) store->save();
    return store;
}

std::unique_ptr<UserStore> UserStore::inMemory() {
    return std::unique_ptr<UserStore>(new UserStore(std::make_unique<IniFile>(QString()), false));
}

QString UserStore::readString(const QString& section, const QString& key, const QString& defaultValue) const {
    return ini->readString(section, key, defaultValue);
}

int UserStore::readInteger(const QString& section, const QString& key, int defaultValue) const {
    return ini->readInteger(section, key, defaultValue);
}

void UserStore::writeString(const QString& section, const QString& key, const QString& value) {
    ini->writeString(section, key, value);
    save();
}

void UserStore::writeInteger(const QString& section, const QString& key, int value) {
    ini->writeInteger(section, key, value);
    save();
}

void UserStore::save() const {
    if (onDisk) writeFileWhole(ini->fileName(), ini->toBytes(), FileAccess::OwnerOnly);
}
