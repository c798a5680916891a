#pragma once

#include "platform/removedonsignal.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <string>

// Who may read a file that is written whole.
enum class FileAccess {
    Default,   // a new file gets the usual mode; a replaced file keeps its mode
    OwnerOnly, // mode 0600 from the start, before any byte is written
};

// Writes a file whole: the bytes go to a temporary file in the target's folder
// (unnamed where the file system allows it), which commit() renames over the
// target. Until then, and on any failure, the old file stays as it was; an
// uncommitted temporary file is discarded by the destructor, and a named one is removed
// as well when SIGINT, SIGTERM or SIGHUP ends the program (RemovedOnSignal). A target
// that is a symbolic link is followed as followLinksToWrite() allows: the file it leads
// to is replaced, the link stays; a link of another user in a shared sticky folder is
// refused.
// Failures throw OsError (or std::runtime_error where the system gives no error
// code) with a message that names the file.
class AtomicFileWriter {
public:
    explicit AtomicFileWriter(const QString& path, FileAccess access = FileAccess::Default);
    // The same for a path in the system's own bytes, which need not be UTF-8 (a file
    // name typed on a command line, for one).
    AtomicFileWriter(const QByteArray& nativePath, FileAccess access);
    ~AtomicFileWriter();
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

    // Appends data; a short or failed write throws.
    void write(QByteArrayView data);
    // Flushes to disk and renames the temporary file over the target.
    void commit();

    // For tests: every writer after this call uses a named temporary file, as on file
    // systems that have no unnamed ones (vfat, NFS, many FUSE file systems).
    static void useNamedTemporaryFiles(bool named);

private:
    [[noreturn]] void fail(const QString& reason) const;
    [[noreturn]] void failWithErrno(int code) const;
    // Closes and removes the temporary file; nothing can be written or committed after.
    void discard();

    QByteArray path;         // as given, for messages
    std::string target;      // the file replaced: path with symbolic links followed
    std::string temporary;   // the temporary file's name once it has one
    RemovedOnSignal removal; // of temporary, while it is there
    int fd = -1;
    qint64 written = 0; // bytes written so far
    qint64 flushed = 0; // bytes handed to the disk ahead of commit()
};

// Replaces the file at path with data, or throws and leaves the old file.
void writeFileWhole(const QString& path, QByteArrayView data, FileAccess access = FileAccess::Default);

// Writes all of data to an open file descriptor, continuing short writes; returns 0,
// or the system's error code when a write fails.
int writeAll(int fd, QByteArrayView data);

// Starts putting a file that is being written on disk while the rest is still being
// made, a few megabytes at a time, so that a later flush has little left to wait for:
// flushed is how far that has started, written how far the file is written. Returns
// the new flushed. Only a hint: failures are reported by the flush itself.
qint64 writeBehind(int fd, qint64 flushed, qint64 written);
