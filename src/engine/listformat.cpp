/*
 * Turns LF-separated text into the bytes of a file.
 */
#include "engine/listformat.h"

namespace listformat {
QByteArray fileBytes(QString text) {
    // Precedes the replacement so that this LF becomes LineEnd too; empty text gains none.
    if (!text.isEmpty() && !text.endsWith(u'\n')) text += u'\n';
    text.replace(u'\n', QLatin1StringView(LineEnd.data(), qsizetype(LineEnd.size())));
    return utf8WithByteOrderMark(text);
}
} // namespace listformat
