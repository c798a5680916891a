#include "platform/links.h"

#include <filesystem>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Links are followed this deep at most; the system's own limit is the same.
constexpr int MaxLinkDepth = 40;

// True when the link at path may be followed: it lies outside a sticky folder that every
// user may write to, or it belongs to this user or to the folder's owner.
bool mayFollow(const fs::path& link, const struct stat& linkStatus) {
    const fs::path folder = link.has_parent_path() ? link.parent_path() : fs::path(".");
    struct stat folderStatus {};
    if (::stat(folder.c_str(), &folderStatus) != 0) return true; // the write fails there anyway
    const bool shared = (folderStatus.st_mode & S_ISVTX) && (folderStatus.st_mode & S_IWOTH);
    return !shared || linkStatus.st_uid == ::geteuid() || linkStatus.st_uid == folderStatus.st_uid;
}

} // namespace

std::string followLinksToWrite(const std::string& start) {
    fs::path path(start);
    for (int depth = 0; depth < MaxLinkDepth; ++depth) {
        struct stat status {};
        if (::lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) break;
        if (!mayFollow(path, status))
            throw std::runtime_error("\"" + path.native() +
                                     "\" is a symbolic link of another user in a folder that every user may "
                                     "write to; it is not followed");
        std::error_code error;
        const fs::path next = fs::read_symlink(path, error);
        if (error) break;
        path = next.is_absolute() ? next : path.parent_path() / next;
    }
    return path.native();
}
