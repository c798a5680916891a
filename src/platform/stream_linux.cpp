#include "platform/stream.h"

#include "platform/links.h"
#include "platform/oserror.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

qsizetype readSome(std::FILE* stream, char* buffer, qsizetype size) {
    for (;;) {
        const ssize_t got = ::read(::fileno(stream), buffer, static_cast<size_t>(size));
        if (got >= 0) return got;
        if (errno != EINTR) throw OsError(errno, "Cannot read the input");
    }
}

namespace {
bool isStream(mode_t mode) {
    return S_ISFIFO(mode) || S_ISCHR(mode);
}

void widenPipe(int fd) {
    constexpr int Wide = 1 << 20;
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISFIFO(status.st_mode)) return;
    if (::fcntl(fd, F_GETPIPE_SZ) < Wide)
        ::fcntl(fd, F_SETPIPE_SZ, Wide); // only a help: failures are ignored
}
} // namespace

void widenPipe(std::FILE* stream) {
    widenPipe(::fileno(stream));
}

OutputFile::OutputFile(const QByteArray& nativePath, FileAccess access) : path(nativePath) {
    std::string target;
    try {
        target = followLinksToWrite(path.toStdString());
    } catch (const std::runtime_error& refused) {
        throw std::runtime_error(context() + ": " + refused.what());
    }
    struct stat status {};
    if (::stat(target.c_str(), &status) != 0 && errno != ENOENT) failWithErrno(errno);
    if (status.st_mode == 0 || S_ISREG(status.st_mode)) { // a new file or a regular one
        whole.emplace(path, access);
        return;
    }
    if (S_ISDIR(status.st_mode)) failWithErrno(EISDIR);
    if (isStream(status.st_mode)) {
        // Opening a named pipe waits for a reader, as a shell redirection does.
        do
            stream = ::open(target.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
        while (stream < 0 && errno == EINTR);
        if (stream < 0) failWithErrno(errno);
        // The path may have been given to another kind of file in between.
        if (::fstat(stream, &status) == 0 && isStream(status.st_mode)) {
            widenPipe(stream);
            return;
        }
        ::close(stream);
        stream = -1;
    }
    throw std::runtime_error(context() + ": it is not a regular file, a named pipe or a character device");
}

OutputFile::~OutputFile() {
    if (stream >= 0) ::close(stream);
}

void OutputFile::write(QByteArrayView data) {
    if (whole) return whole->write(data);
    if (const int code = writeAll(stream, data)) failWithErrno(code);
}

void OutputFile::commit() {
    if (whole) return whole->commit();
    const int closed = ::close(stream);
    stream = -1;
    if (closed != 0 && errno != EINTR) failWithErrno(errno);
}

std::string OutputFile::context() const {
    return "Cannot save \"" + QDir::toNativeSeparators(QFile::decodeName(path)).toStdString() + "\"";
}

void OutputFile::failWithErrno(int code) const {
    throw OsError(code, context());
}
