#pragma once

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

// Reads a file of the user's choosing (a word list, say) whole. Only a regular file is
// read: a named pipe, a device, a socket or a folder is refused at once, without
// waiting for a writer, and so is a file larger than maxBytes. Failures throw, with a
// message that names the file as kind (for instance "word list") and path.
QByteArray readUserFile(const QString& path, qint64 maxBytes, std::string_view kind);

// A file of the user's choosing read in pieces where they are asked for, never whole (a
// breach list of tens of gigabytes). Opened as readUserFile opens a file: a regular file
// only, refused at once otherwise. Reads from several threads at once are safe.
class UserFileReader {
public:
    // Throws, naming the file as kind and path, when it cannot be opened or is not a
    // regular file.
    UserFileReader(const QString& path, std::string_view kind);
    ~UserFileReader();
    UserFileReader(const UserFileReader&) = delete;
    UserFileReader& operator=(const UserFileReader&) = delete;

    // The size of the file when it was opened.
    qint64 size() const { return bytes; }
    // Reads up to out.size() bytes from offset on; fewer only where the file ends. Throws
    // OsError, naming the file, when the system cannot read it.
    std::size_t readAt(qint64 offset, std::span<char> out) const;
    // "breach list \"PATH\"": the file as messages name it.
    const std::string& name() const { return fileName; }

private:
    std::string fileName;
    int fd = -1;
    qint64 bytes = 0;
};

// Gives a file another name in the same file system, never replacing a file that has
// the new name already.
enum class RenameResult { Renamed, TargetExists, Failed };
RenameResult renameWithoutReplacing(const QString& from, const QString& to);

// What tells one version of a file from another: where it lives, its size and the
// times of its last change. A file replaced by a rename has another stamp, even
// within the same clock tick. An empty stamp for a file that is not there.
struct FileStamp {
    quint64 device = 0, inode = 0;
    qint64 size = -1;
    qint64 modified = 0, changed = 0; // nanoseconds
    bool operator==(const FileStamp&) const = default;
};
FileStamp fileStamp(const QString& path);
