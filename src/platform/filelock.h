#pragma once

#include <QString>

#include <chrono>

// An advisory lock over a file that several programs change (profiles.ini): held on a
// hidden lock file beside it (".profiles.ini.lock"), which stays in place, so that the file itself
// can be replaced by a rename while the lock is held. Every program that changes the
// file takes the lock, reads the file as it is now, writes it whole and lets go; a
// program that only reads needs no lock, since a rename shows it the old file or the
// new one, whole.
//
// The lock is the system's own (on Linux an open file description lock): it goes when
// the holder lets go or ends in any way, a kill included, and it is never left behind.
class FileLock {
public:
    // Waits for the lock at most wait, then throws, naming the file; throws too when the
    // lock file cannot be made or opened (a folder that cannot be written, a lock file
    // that is no regular file).
    explicit FileLock(const QString& path, std::chrono::milliseconds wait = std::chrono::seconds(10));
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // The lock file of path.
    static QString lockFileOf(const QString& path);

private:
    int fd = -1;
};
