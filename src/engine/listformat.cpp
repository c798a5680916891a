#include "engine/listformat.h"

namespace listformat {
QByteArray fileBytes(QString text) {
    if (!text.isEmpty() && !text.endsWith(u'\n')) text += u'\n';
    text.replace(u'\n', QLatin1StringView(LineEnd.data(), qsizetype(LineEnd.size())));
    return QByteArray(ByteOrderMark.data(), qsizetype(ByteOrderMark.size())) + text.toUtf8();
}
} // namespace listformat
