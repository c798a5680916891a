/*
 * Finds folders from the environment and Qt, and creates files and folders with modes that admit
 * only their owner. Failure is told by an empty string, nullopt or false.
 */
#include "platform/folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

QString executablePath() {
    return QCoreApplication::applicationFilePath();
}

QString executableFolder() {
    return QCoreApplication::applicationDirPath();
}

QString roamingDataFolder() {
    QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
    // An unset or relative variable fails this test, and HOME is tried next.
    if (QDir::isAbsolutePath(base)) return QDir::cleanPath(base);
    const QString home = qEnvironmentVariable("HOME");
    if (QDir::isAbsolutePath(home)) return QDir::cleanPath(home + QStringLiteral("/.config"));
    return {};
}

QStringList wordListFolders() {
    return {QStringLiteral("/usr/lib/python3/dist-packages/diceware/wordlists"),
            QStringLiteral("/usr/lib/python3/dist-packages/xkcdpass/static")};
}

QString runtimeFolder() {
    const QString folder = qEnvironmentVariable("XDG_RUNTIME_DIR");
    return QDir::isAbsolutePath(folder) && QFileInfo(folder).isDir() ? QDir::cleanPath(folder) : QString();
}

QString temporaryFolder() {
    return QDir::tempPath();
}

std::optional<quint64> freeSpace(const QString& folder) {
    struct statvfs info {};
    if (::statvfs(QFile::encodeName(folder).constData(), &info) != 0) return std::nullopt;
    // Blocks open to ordinary users times their size, widened first: 1000 blocks of 4096 bytes
    // give 4096000.
    return quint64(info.f_bavail) * quint64(info.f_frsize);
}

bool probeNewFile(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    // O_EXCL fails on a name that exists, even a link, so the unlink below cannot hit an older
    // file.
    const int fd = ::open(name.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    // Delete at once: the file lives only as long as this handle.
    ::unlink(name.constData());
    ::close(fd);
    return true;
}

bool createFolder(const QString& path) {
    return ::mkdir(QFile::encodeName(path).constData(), 0700) == 0;
}

bool createFolderPath(const QString& path) {
    const QString clean = QDir::cleanPath(path);
    if (QFileInfo(clean).isDir()) return true;
    const QString parent = QFileInfo(clean).path();
    // Parents come first: with only /a there, /a/b/c makes /a/b, then /a/b/c. The root is its own
    // parent, which ends the recursion.
    if (parent != clean && !createFolderPath(parent)) return false;
    // Looks again because another program may have made the folder meanwhile, which makes mkdir
    // fail.
    return createFolder(clean) || QFileInfo(clean).isDir();
}
