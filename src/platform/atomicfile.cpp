#include "platform/atomicfile.h"

#include "platform/oserror.h"

#include <QDir>
#include <cerrno>
#include <fcntl.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string saveContext(const QString& path) {
    return "Cannot save \"" + QDir::toNativeSeparators(path).toStdString() + "\"";
}

} // namespace

AtomicFileWriter::AtomicFileWriter(const QString& path, FileAccess access) : file(path) {
    // QSaveFile creates the temporary file beside the target (unnamed where the
    // file system allows it) and copies the mode of an existing target.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) fail(file.errorString());
    if (access == FileAccess::OwnerOnly && fchmod(file.handle(), S_IRUSR | S_IWUSR) != 0)
        failWithErrno(errno);
}

void AtomicFileWriter::write(QByteArrayView data) {
    if (!file.isOpen()) fail(QStringLiteral("The file is already closed"));
    // Written on the descriptor itself so that a failure reports the system's error code.
    if (const int code = writeAll(file.handle(), data)) {
        file.cancelWriting(); // a later commit() must not publish a cut-off file
        failWithErrno(code);
    }
    // Start putting large files on disk while the rest is still being made, so that
    // the flush at commit() has little left to wait for. Only a hint: failures are
    // reported by the flush itself.
    written += data.size();
    if (written - flushed >= FlushStep) {
        ::sync_file_range(file.handle(), flushed, written - flushed, SYNC_FILE_RANGE_WRITE);
        flushed = written;
    }
}

int writeAll(int fd, QByteArrayView data) {
    const char* next = data.data();
    qsizetype left = data.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, next, static_cast<size_t>(left));
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) return errno;
        if (written == 0) return EIO;
        next += written;
        left -= written;
    }
    return 0;
}

void AtomicFileWriter::commit() {
    if (!file.isOpen()) fail(QStringLiteral("The file is already closed"));
    // On failure QSaveFile removes the temporary file and leaves the target alone.
    if (!file.commit()) fail(file.errorString());
}

void AtomicFileWriter::fail(const QString& reason) const {
    throw std::runtime_error(saveContext(file.fileName()) + ": " + reason.toStdString());
}

void AtomicFileWriter::failWithErrno(int code) const {
    throw OsError(code, saveContext(file.fileName()));
}

void writeFileWhole(const QString& path, QByteArrayView data, FileAccess access) {
    AtomicFileWriter writer(path, access);
    writer.write(data);
    writer.commit();
}
