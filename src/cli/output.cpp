/*
 * Writes bytes and text to C streams, turning a failed write or flush into an OsError made from
 * errno.
 */
#include "cli/output.h"

#include "platform/oserror.h"

#include <cerrno>

namespace cli {
void writeBytes(std::FILE* out, const char* data, std::size_t size) {
    if (size != 0 && std::fwrite(data, 1, size, out) != size) throw OsError(errno, "Cannot write the output");
}

void writeText(std::FILE* out, const QString& text) {
    const QByteArray bytes = text.toUtf8();
    writeBytes(out, bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

// Buffered bytes may fail only at the flush, as on a full disk, so call this before reporting
// success.
void finishOutput(std::FILE* out) {
    if (std::fflush(out) != 0) throw OsError(errno, "Cannot write the output");
}

void report(std::FILE* err, const QString& message) {
    std::fputs((message + u'\n').toUtf8().constData(), err);
    std::fflush(err);
}
} // namespace cli
