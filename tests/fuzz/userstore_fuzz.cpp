// The user store over any bytes: it opens; a write changes the line that holds the
// value or adds lines, and keeps every other line as it was, in order; the value
// reads back as written, also from the file.

#include "fuzzsupport.h"
#include "platform/userstore.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

// The lines of a store file without their breaks, after a byte-order mark.
QList<QByteArray> linesOf(QByteArray bytes) {
    if (bytes.startsWith("\xEF\xBB\xBF")) bytes.remove(0, 3);
    bytes.replace("\r\n", "\n");
    bytes.replace('\r', '\n');
    if (bytes.endsWith('\n')) bytes.chop(1);
    return bytes.isEmpty() ? QList<QByteArray>() : bytes.split('\n');
}

// True when every element of part is in whole, in the same order.
bool isKeptIn(const QList<QByteArray>& part, const QList<QByteArray>& whole) {
    qsizetype at = 0;
    for (const QByteArray& line : part) {
        while (at < whole.size() && whole[at] != line)
            ++at;
        if (at++ == whole.size()) return false;
    }
    return true;
}

QByteArray contentOf(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) std::abort();
    return file.readAll();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Quillon.conf"));
    const QByteArray input = fuzz::bytes(data, size);
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(input) != input.size()) std::abort();
    }
    const QString section = QStringLiteral("Settings");
    const QString key = QStringLiteral("HowMany");
    const auto store = UserStore::open(path);
    FUZZ_CHECK(contentOf(path) == input); // opening writes nothing
    const QString value = QString::number(input.size() % 7) + QStringLiteral("\u00e9");
    store->writeString(section, key, value);
    FUZZ_CHECK(store->readString(section, key, {}) == value);
    FUZZ_CHECK(UserStore::open(path)->readString(section, key, {}) == value);

    const QByteArray written = contentOf(path);
    FUZZ_CHECK(written.startsWith("\xEF\xBB\xBF") == input.startsWith("\xEF\xBB\xBF"));
    const QList<QByteArray> before = linesOf(input);
    const QList<QByteArray> after = linesOf(written);
    if (after.size() == before.size()) {
        // The value changed in place: one line at most differs.
        qsizetype differ = 0;
        for (qsizetype i = 0; i < before.size(); ++i)
            differ += before[i] != after[i];
        FUZZ_CHECK(differ <= 1);
    } else {
        FUZZ_CHECK(after.size() > before.size() && isKeptIn(before, after));
    }
    return 0;
}
