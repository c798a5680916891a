#include "platform/userfile.h"

#include "platform/oserror.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {
class Descriptor {
public:
    explicit Descriptor(int fd) : fd(fd) {}
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int release() { return std::exchange(fd, -1); }
    int fd;
};

// Opens path for reading without blocking (a named pipe would wait for a writer, a device
// for its line) and checks with fstat that it is a regular file; returns its size.
qint64 openRegular(const Descriptor& file, const std::string& name) {
    const std::string cannotRead = "Cannot read the " + name;
    if (file.fd < 0) throw OsError(errno, cannotRead);
    struct stat info {};
    if (::fstat(file.fd, &info) != 0) throw OsError(errno, cannotRead);
    if (!S_ISREG(info.st_mode)) throw std::runtime_error("The " + name + " is not a regular file.");
    return info.st_size;
}

int openForReading(const QString& path, const std::string& name) {
    if (path.isEmpty()) throw OsError(ENOENT, "Cannot read the " + name);
    return ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
}

std::string nameOf(const QString& path, std::string_view kind) {
    return std::string(kind) + " \"" + path.toStdString() + "\"";
}
} // namespace

QByteArray readUserFile(const QString& path, qint64 maxBytes, std::string_view kind) {
    const std::string name = nameOf(path, kind);
    const std::string cannotRead = "Cannot read the " + name;
    const Descriptor file(openForReading(path, name));
    const qint64 size = openRegular(file, name);
    const std::string tooLarge =
        "The " + name + " is larger than " + std::to_string(maxBytes >> 20) + " MiB.";
    if (size > maxBytes) throw std::runtime_error(tooLarge);
    // The file may grow while it is read: never more than maxBytes, and what is there.
    QByteArray bytes(qsizetype(size) + 1, Qt::Uninitialized);
    qsizetype got = 0;
    for (;;) {
        if (got == bytes.size()) {
            if (got > maxBytes) throw std::runtime_error(tooLarge);
            bytes.resize(std::min<qsizetype>(2 * got + 4096, maxBytes + 1));
        }
        const ssize_t n = ::read(file.fd, bytes.data() + got, std::size_t(bytes.size() - got));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) throw OsError(errno, cannotRead);
        if (n == 0) break;
        got += n;
    }
    bytes.truncate(got);
    return bytes;
}

UserFileReader::UserFileReader(const QString& path, std::string_view kind) : fileName(nameOf(path, kind)) {
    Descriptor file(openForReading(path, fileName));
    bytes = openRegular(file, fileName);
    // Reads ask for small pieces here and there: no read-ahead of the rest.
    ::posix_fadvise(file.fd, 0, 0, POSIX_FADV_RANDOM);
    fd = file.release();
}

UserFileReader::~UserFileReader() {
    if (fd >= 0) ::close(fd);
}

std::size_t UserFileReader::readAt(qint64 offset, std::span<char> out) const {
    std::size_t got = 0;
    while (got < out.size()) {
        const ssize_t n = ::pread(fd, out.data() + got, out.size() - got, off_t(offset) + off_t(got));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) throw OsError(errno, "Cannot read the " + fileName);
        if (n == 0) break;
        got += std::size_t(n);
    }
    return got;
}

RenameResult renameWithoutReplacing(const QString& from, const QString& to) {
    const QByteArray source = QFile::encodeName(from);
    const QByteArray target = QFile::encodeName(to);
    if (::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) == 0)
        return RenameResult::Renamed;
    if (errno == EEXIST) return RenameResult::TargetExists;
    if (errno != EINVAL && errno != ENOSYS) return RenameResult::Failed;
    // A file system without the exclusive rename: a second name, made only where none is,
    // then the first one goes.
    if (::link(source.constData(), target.constData()) != 0)
        return errno == EEXIST ? RenameResult::TargetExists : RenameResult::Failed;
    ::unlink(source.constData());
    return RenameResult::Renamed;
}

FileStamp fileStamp(const QString& path) {
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0) return {};
    constexpr qint64 Billion = 1'000'000'000;
    return {quint64(info.st_dev), quint64(info.st_ino), qint64(info.st_size),
            qint64(info.st_mtim.tv_sec) * Billion + info.st_mtim.tv_nsec,
            qint64(info.st_ctim.tv_sec) * Billion + info.st_ctim.tv_nsec};
}
