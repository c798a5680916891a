#pragma once

#include <QByteArray>
#include <QString>

#include <string_view>

// Reads a file of the user's choosing (a word list, say) whole. Only a regular file is
// read: a named pipe, a device, a socket or a folder is refused at once, without
// waiting for a writer, and so is a file larger than maxBytes. Failures throw, with a
// message that names the file as kind (for instance "word list") and path.
QByteArray readUserFile(const QString& path, qint64 maxBytes, std::string_view kind);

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
