#pragma once

#include <string>

// The file that writing to path replaces: path with its symbolic links followed, as the
// system's own rule for links in shared folders would follow them. A link that lies in a
// folder which every user may write to and which is sticky (/tmp, for one) is followed
// only when it belongs to this user or to the folder's owner: anyone may plant a link
// there, and following it would let them choose which of this user's files is replaced.
// Throws std::runtime_error, naming the link, for a link that is not followed. A path
// that is no link (or does not exist yet) is returned as it is.
std::string followLinksToWrite(const std::string& path);
