#include "platform/spoolfile.h"

#include "platform/atomicfile.h"
#include "platform/oserror.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

SpoolFile::SpoolFile(const QString& folder) {
    const QByteArray name = QFile::encodeName(folder);
    // An unnamed file where the file system allows it; else a named one, unlinked at once.
    fd = ::open(name.constData(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (fd < 0) {
        QByteArray path = name + "/quillon-XXXXXX";
        fd = ::mkostemp(path.data(), O_CLOEXEC);
        if (fd < 0) throw OsError(errno, "Cannot create a temporary list in " + folder.toStdString());
        ::unlink(path.constData());
    }
}

SpoolFile::~SpoolFile() {
    ::close(fd);
}

void SpoolFile::append(QByteArrayView data) {
    if (const int code = writeAll(fd, data)) {
        // What a failed write left of data goes again: the file holds whole appends only,
        // so that a list named from it never ends in a cut-off line.
        while (::ftruncate(fd, off_t(written)) != 0 && errno == EINTR) {
        }
        ::lseek(fd, off_t(written), SEEK_SET);
        throw OsError(code, "Cannot write the list to a temporary file");
    }
    written += quint64(data.size());
    // A list kept on a disk goes on it while it is made: saving it, which names it, then
    // has little to wait for.
    flushed = quint64(writeBehind(fd, qint64(flushed), qint64(written)));
}

void SpoolFile::readAt(quint64 offset, std::span<char> out) const {
    while (!out.empty()) {
        const ssize_t got = ::pread(fd, out.data(), out.size(), off_t(offset));
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) throw OsError(got < 0 ? errno : EIO, "Cannot read the temporary list");
        out = out.subspan(std::size_t(got));
        offset += quint64(got);
    }
}

bool SpoolFile::linkAs(const QString& path) {
    if (named) return false;
    // A name beside the target first, then over the target: it is replaced whole or not at all.
    const QByteArray target = QFile::encodeName(path);
    const QByteArray link = QFile::encodeName(QFileInfo(path).absolutePath() + QStringLiteral("/.quillon-") +
                                              QString::number(::getpid()) + QStringLiteral(".tmp"));
    const QByteArray self = "/proc/self/fd/" + QByteArray::number(fd);
    if (::fdatasync(fd) != 0) throw OsError(errno, "Cannot save \"" + path.toStdString() + "\"");
    ::unlink(link.constData()); // a leftover of an earlier failed save
    if (::linkat(AT_FDCWD, self.constData(), AT_FDCWD, link.constData(), AT_SYMLINK_FOLLOW) != 0)
        return false;
    if (::rename(link.constData(), target.constData()) != 0) {
        const int code = errno;
        ::unlink(link.constData());
        throw OsError(code, "Cannot save \"" + path.toStdString() + "\"");
    }
    named = true;
    return true;
}
