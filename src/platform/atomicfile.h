#pragma once

#include <QByteArrayView>
#include <QSaveFile>
#include <QString>

// Who may read a file that is written whole.
enum class FileAccess {
    Default,   // a new file gets the usual mode; a replaced file keeps its mode
    OwnerOnly, // mode 0600 from the start, before any byte is written
};

// Writes a file whole: the bytes go to a temporary file in the target's folder,
// which commit() renames over the target. Until then, and on any failure, the
// old file stays as it was; an uncommitted temporary file is discarded by the
// destructor. Failures throw OsError (or std::runtime_error where the system
// gives no error code) with a message that names the file.
class AtomicFileWriter {
public:
    explicit AtomicFileWriter(const QString& path, FileAccess access = FileAccess::Default);
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

    // Appends data; a short or failed write throws.
    void write(QByteArrayView data);
    // Flushes to disk and renames the temporary file over the target.
    void commit();

private:
    [[noreturn]] void fail(const QString& reason) const;
    [[noreturn]] void failWithErrno(int code) const;

    static constexpr qint64 FlushStep = 8 << 20;

    QSaveFile file;
    qint64 written = 0; // bytes written so far
    qint64 flushed = 0; // bytes handed to the disk ahead of commit()
};

// Replaces the file at path with data, or throws and leaves the old file.
void writeFileWhole(const QString& path, QByteArrayView data, FileAccess access = FileAccess::Default);

// Writes all of data to an open file descriptor, continuing short writes; returns 0,
// or the system's error code when a write fails.
int writeAll(int fd, QByteArrayView data);
