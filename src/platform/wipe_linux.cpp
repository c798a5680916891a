#include "platform/wipe.h"

#include <QString>

#include <cstring>

void wipeMemory(void* data, std::size_t size) {
    explicit_bzero(data, size);
}

void wipeText(const QString& text) {
    // Text built into the program has no header on the heap, and is left alone.
    if (text.isEmpty() || !const_cast<QString&>(text).data_ptr().d_ptr()) return;
    // Shared text is wiped in every copy that shares it: that is the point.
    wipeMemory(const_cast<QChar*>(text.constData()), std::size_t(text.size()) * sizeof(QChar));
}
