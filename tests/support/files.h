#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <csignal>
#include <stdexcept>
#include <sys/resource.h>
#include <sys/stat.h>

// The bytes of a file; throws when it cannot be read.
inline QByteArray readFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error("cannot read " + path.toStdString());
    return file.readAll();
}

// The bytes of a file, or nothing when there is none.
inline QByteArray readFileIfAny(const QString& path) {
    return QFile::exists(path) ? readFile(path) : QByteArray();
}

// Creates or replaces a file with bytes; throws when it cannot.
inline void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write " + path.toStdString());
}

// The permission bits of a file (0600 and the like); throws when there is no file.
inline mode_t fileMode(const QString& path) {
    struct stat info {};
    if (stat(QFile::encodeName(path).constData(), &info) != 0)
        throw std::runtime_error("cannot stat " + path.toStdString());
    return info.st_mode & 07777;
}

// Lowers this process's file size limit for a while, so that writes past it fail
// with EFBIG instead of raising a signal: a full disk, for tests that run as root.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved);
        previous = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, previous);
    }

private:
    rlimit saved{};
    void (*previous)(int) = nullptr;
};
