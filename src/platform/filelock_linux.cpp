/*
 * Opens or creates the lock file, checks what it opened, then polls for the lock until it is
 * granted or the deadline passes. The constructor closes fd itself before it throws, because the
 * destructor does not run for an object whose constructor threw. The lock belongs to the open file
 * description, so two FileLock objects on one path exclude each other even within one process.
 */
#include "platform/filelock.h"

#include "platform/oserror.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <stdexcept>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {
std::string named(const QString& path) {
    return "\"" + QDir::toNativeSeparators(path).toStdString() + "\"";
}
} // namespace

QString FileLock::lockFileOf(const QString& path) {
    const QFileInfo info(path);
    return info.dir().filePath(u'.' + info.fileName() + QStringLiteral(".lock"));
}

FileLock::FileLock(const QString& path, std::chrono::milliseconds wait) {
    const QString lockPath = lockFileOf(path);
    const std::string cannotLock = "Cannot lock " + named(path) + " with " + named(lockPath);
    // Without following a link and without blocking: the lock file is the program's own.
    do
        fd = ::open(QFile::encodeName(lockPath).constData(),
                    O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY, S_IRUSR | S_IWUSR);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) throw OsError(errno, cannotLock);
    struct stat info {};
    const bool known = ::fstat(fd, &info) == 0;
    // Kept now, since the close below may overwrite errno.
    const int statError = errno;
    if (!known || !S_ISREG(info.st_mode)) {
        ::close(fd);
        if (!known) throw OsError(statError, cannotLock);
        throw std::runtime_error(cannotLock + ": the lock file is not a regular file");
    }
    // The whole file, exclusively; asked again every few milliseconds until wait is over.
    struct flock whole {};
    // l_start and l_len stay zero: a length of zero reaches to the end however large the file is,
    // so an empty lock file can be locked.
    whole.l_type = F_WRLCK;
    whole.l_whence = SEEK_SET;
    const auto giveUp = std::chrono::steady_clock::now() + wait;
    // Pauses run 1, 2, 4, 8, 16, 32, then 50 ms. The lock is tried before the deadline is checked,
    // so a wait of zero still gets one attempt.
    for (auto pause = std::chrono::milliseconds(1);;
         pause = std::min(pause * 2, std::chrono::milliseconds(50))) {
        if (::fcntl(fd, F_OFD_SETLK, &whole) == 0) return;
        const int code = errno;
        if (code != EAGAIN && code != EACCES && code != EINTR) {
            ::close(fd);
            throw OsError(code, cannotLock);
        }
        if (std::chrono::steady_clock::now() >= giveUp) {
            ::close(fd);
            throw std::runtime_error(named(path) + " is being changed by another program: its lock " +
                                     named(lockPath) + " was not let go within " +
                                     std::to_string(wait.count() / 1000) + " seconds");
        }
        std::this_thread::sleep_for(pause);
    }
}

FileLock::~FileLock() {
    if (fd >= 0) ::close(fd); // closing the description lets the lock go
}
