/*
 * Replaces a file in one step: the data goes to a temporary file beside the target, and commit()
 * renames it over the target. The constructor resolves links, settles the mode and opens the
 * temporary file, unnamed if possible; write() appends, and commit() flushes, names the file if
 * needed, closes and renames. Throughout, fd below 0 means closed and an empty temporary means
 * that there is no name to remove. discard() relies on both, and any failure after opening goes
 * through it or the destructor.
 */
#include "platform/atomicfile.h"

#include "platform/links.h"
#include "platform/oserror.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Attempts at a free name for the temporary file before giving up.
constexpr int NameAttempts = 100;

std::atomic<bool> namedOnly{false};

std::string saveContext(const QByteArray& path) {
    return "Cannot save \"" + QDir::toNativeSeparators(QFile::decodeName(path)).toStdString() + "\"";
}

// A bare name such as "a.conf" has an empty parent path, which can't be opened as a folder, hence
// ".".
fs::path folderOf(const fs::path& path) {
    return path.has_parent_path() ? path.parent_path() : fs::path(".");
}

// A name beside target for a temporary file: hidden, and unlikely to be taken.
std::string temporaryNameFor(const fs::path& target) {
    const QByteArray tag = QByteArray::number(QRandomGenerator::system()->generate64(), 36);
    // In the target's own folder because rename() can't move a file across file systems.
    return (folderOf(target) / ("." + target.filename().native() + "." + tag.toStdString())).native();
}

int openFile(const char* path, int flags, mode_t mode) {
    int fd;
    do
        fd = ::open(path, flags | O_CLOEXEC, mode);
    while (fd < 0 && errno == EINTR);
    return fd;
}

} // namespace

AtomicFileWriter::AtomicFileWriter(const QString& path, FileAccess access)
    : AtomicFileWriter(QFile::encodeName(path), access) {}

AtomicFileWriter::AtomicFileWriter(const QByteArray& nativePath, FileAccess access) : path(nativePath) {
    try {
        // The temporary file is placed and renamed by the resolved path, so a link stays and the
        // file behind it is replaced.
        target = followLinksToWrite(nativePath.toStdString());
    } catch (const std::runtime_error& refused) {
        fail(QString::fromStdString(refused.what()));
    }
    const fs::path file(target);
    // A new file gets the usual mode (the umask applies); a replaced one keeps its own.
    mode_t mode = 0666;
    bool exactMode = false;
    struct stat existing {};
    if (::stat(target.c_str(), &existing) == 0) {
        if (S_ISDIR(existing.st_mode)) failWithErrno(EISDIR);
        // Asked explicitly because rename() needs write permission on the folder only and would
        // replace a read-only file too.
        if (::access(target.c_str(), W_OK) != 0) failWithErrno(errno);
        mode = existing.st_mode & 07777;
        // The umask cuts the mode given to open(): with umask 022 an old 0666 would become 0644,
        // so fchmod below sets it exactly.
        exactMode = true;
    }
    if (access == FileAccess::OwnerOnly) {
        mode = S_IRUSR | S_IWUSR;
        exactMode = true;
    }

    if (namedOnly.load(std::memory_order_relaxed)) {
        fd = -1;
        // Sends control into the loop below as if the file system had refused an unnamed file.
        errno = EOPNOTSUPP;
    } else {
        fd = openFile(folderOf(file).c_str(), O_TMPFILE | O_WRONLY, mode);
    }
    // File systems without unnamed files (EOPNOTSUPP; EISDIR on old kernels) get a named one.
    for (int attempt = 0;
         fd < 0 && (errno == EOPNOTSUPP || errno == EISDIR || errno == EEXIST) && attempt < NameAttempts;
         ++attempt) {
        temporary = temporaryNameFor(file);
        // O_EXCL makes a taken name fail with EEXIST, and the loop tries another; an error such as
        // EACCES ends it at once.
        fd = openFile(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, mode);
    }
    if (fd >= 0 && !temporary.empty()) removal = RemovedOnSignal(temporary);
    if (fd < 0) {
        // Saved first, since later calls may change errno.
        const int code = errno;
        temporary.clear();
        failWithErrno(code);
    }
    if (exactMode && ::fchmod(fd, mode) != 0) {
        const int code = errno;
        // Needed here because the destructor doesn't run for an object whose constructor throws.
        discard();
        failWithErrno(code);
    }
}

AtomicFileWriter::~AtomicFileWriter() {
    // Does nothing after a successful commit(), which leaves fd at -1 and temporary empty.
    discard();
}

void AtomicFileWriter::write(QByteArrayView data) {
    if (fd < 0) fail(QStringLiteral("The file is already closed"));
    if (const int code = writeAll(fd, data)) {
        discard(); // a later commit() must not publish a cut-off file
        failWithErrno(code);
    }
    written += data.size();
    flushed = writeBehind(fd, flushed, written);
}

qint64 writeBehind(int fd, qint64 flushed, qint64 written) {
    // 8 MiB: with 5 MiB waiting nothing happens, with 9 MiB the whole 9 are started and the new
    // mark is returned.
    constexpr qint64 Step = 8 << 20;
    if (written - flushed < Step) return flushed;
    ::sync_file_range(fd, flushed, written - flushed, SYNC_FILE_RANGE_WRITE);
    return written;
}

int writeAll(int fd, QByteArrayView data) {
    const char* next = data.data();
    qsizetype left = data.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, next, static_cast<size_t>(left));
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) return errno;
        // Reported as an error, since retrying a write that makes no progress could loop forever.
        if (written == 0) return EIO;
        // After 4 of 10 bytes the next round writes the remaining 6.
        next += written;
        left -= written;
    }
    return 0;
}

void AtomicFileWriter::commit() {
    if (fd < 0) fail(QStringLiteral("The file is already closed"));
    // Takes the code by value, so that the close and unlink in discard() can't overwrite it.
    const auto failNow = [&](int code) {
        discard();
        failWithErrno(code);
    };
    // Before the rename, so that the target's name doesn't come to stand for data that has not
    // reached the disk.
    if (::fdatasync(fd) != 0) failNow(errno);
    // An unnamed file gets a name beside the target first: only a rename replaces a
    // file in one step.
    if (temporary.empty()) {
        const std::string self = "/proc/self/fd/" + std::to_string(fd);
        for (int attempt = 0; temporary.empty() && attempt < NameAttempts; ++attempt) {
            temporary = temporaryNameFor(target);
            // The /proc entry is a link to the open file, so AT_SYMLINK_FOLLOW is needed to link
            // the file itself. linkat() doesn't replace an existing name, which is why a rename
            // still follows.
            if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, temporary.c_str(), AT_SYMLINK_FOLLOW) == 0) {
                removal = RemovedOnSignal(temporary);
                break;
            }
            const int code = errno;
            // The name was not created here and may be another file's; left set, discard() would
            // delete that file.
            temporary.clear();
            if (code != EEXIST) failNow(code);
        }
        if (temporary.empty()) failNow(EEXIST);
    }
    const int closed = ::close(fd);
    // Cleared before the result is looked at: Linux releases the descriptor even when close()
    // reports an error, and a second close could hit a reused number.
    fd = -1;
    if (closed != 0) failNow(errno);
    if (::rename(temporary.c_str(), target.c_str()) != 0) failNow(errno);
    removal = {};
    // The name is gone after the rename; clearing it keeps the destructor from unlinking it.
    temporary.clear();
}

void AtomicFileWriter::discard() {
    if (fd >= 0) ::close(fd);
    fd = -1;
    // Unlinked before removal is reset, so that a signal in between still finds the name
    // registered. Repeated calls do nothing.
    if (!temporary.empty()) ::unlink(temporary.c_str());
    removal = {};
    temporary.clear();
}

void AtomicFileWriter::useNamedTemporaryFiles(bool named) {
    namedOnly.store(named, std::memory_order_relaxed);
}

void AtomicFileWriter::fail(const QString& reason) const {
    // Names the path as the caller gave it, not the resolved target.
    throw std::runtime_error(saveContext(path) + ": " + reason.toStdString());
}

void AtomicFileWriter::failWithErrno(int code) const {
    throw OsError(code, saveContext(path));
}

void writeFileWhole(const QString& path, QByteArrayView data, FileAccess access) {
    // If write() or commit() throws, the writer's destructor clears up and the old file stays.
    AtomicFileWriter writer(path, access);
    writer.write(data);
    writer.commit();
}
