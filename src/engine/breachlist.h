#pragma once

#include "platform/sha1.h"
#include "platform/userfile.h"

#include <QString>
#include <QStringView>

#include <cstdint>
#include <string>
#include <string_view>

// A list of breached passwords in the published ordered-by-hash form: one line a
// password, the SHA-1 of its UTF-8 bytes in upper-case hexadecimal, a colon and the number
// of times it was seen, the lines sorted by hash and ending at LF or CR LF. Such a file
// holds tens of gigabytes, so it is never read whole: a lookup is a binary search by
// seeks, a few dozen small reads and a few kilobytes of memory whatever the file's size.
//
// A file is only known to be sorted where it has been read. Opening reads its first and
// last lines, and every lookup checks the lines it meets: a line out of order or not in
// the form is refused, naming where it starts and what it holds. (A line's number is not
// known without reading all that comes before it.)
class BreachList {
public:
    // Opens the file and checks its first and last lines; throws, naming the file, when it
    // cannot be read, is not a regular file, is empty or is not a sorted list of that form.
    explicit BreachList(const QString& path);

    struct Lookup {
        std::uint64_t count = 0; // times seen, 0 when the password is not in the list
        int reads = 0;           // reads of the file the lookup made
    };

    // The number of times password was seen in breaches, 0 when it is not in the list.
    // Only the digest is computed, in memory. Safe to call from several threads at once.
    // Throws, as opening does, for a line met that is out of order or not in the form.
    std::uint64_t count(QStringView password) const { return lookup(password).count; }
    Lookup lookup(QStringView password) const;
    Lookup lookup(const Sha1Digest& digest) const;

    const QString& path() const { return filePath; }
    qint64 size() const { return file.size(); }

    // The longest line taken: a hash, a colon, twenty digits and CR LF, with room to spare.
    static constexpr int MaxLine = 128;

private:
    struct Bounds;
    void scan(qint64 offset, std::string_view lines, Bounds& bounds, std::string_view target,
              Lookup& found) const;
    [[noreturn]] void refuse(qint64 offset, std::string_view line, const char* fault) const;

    QString filePath;
    UserFileReader file;
};
