#include "engine/passwordlist.h"

#include "platform/atomicfile.h"
#include "platform/securerandom.h"
#include "platform/spoolfile.h"

#include <algorithm>

namespace {
// A kept list is read back in blocks of about this many bytes.
constexpr quint64 CopyBlockBytes = 1 << 20;

QByteArrayView bytesOf(std::string_view text) {
    return {text.data(), qsizetype(text.size())};
}

void report(const ListControl& control, quint64 done) {
    if (control.progress) control.progress(done);
}
} // namespace

std::span<char> SecretBytes::resize(qsizetype n) {
    reserve(n);
    bytes.resize(n);
    return {bytes.data(), std::size_t(n)};
}

void SecretBytes::append(QByteArrayView data) {
    reserve(bytes.size() + data.size());
    bytes.append(data);
}

void SecretBytes::appendLines(std::u16string_view records, qsizetype length, std::string_view lineEnd) {
    if (length <= 0) return;
    const qsizetype start = bytes.size();
    // A UTF-16 unit takes at most three bytes in UTF-8.
    const std::span<char> room =
        resize(start + qsizetype(records.size()) / length * (3 * length + qsizetype(lineEnd.size())));
    bytes.resize(start + writeUtf8Lines(records, length, lineEnd, room.data() + start));
}

void SecretBytes::reserve(qsizetype n) {
    if (n <= bytes.capacity()) return;
    SecretBytes larger(std::max(n, 2 * bytes.capacity()));
    larger.bytes.append(QByteArrayView(bytes)); // a copy, never a shared buffer
    bytes.swap(larger.bytes);                   // the old buffer is wiped as larger goes
}

void SecretBytes::wipe() {
    if (bytes.capacity() == 0) return; // never held a byte, and may have no buffer
    bytes.resize(bytes.capacity());
    wipeMemory(bytes.data(), std::size_t(bytes.size()));
}

namespace {
quint64 writeForm(const BulkGenerator& bulk, quint64 count, PasswordForm form, const ListSink& sink,
                  const ListControl& control) {
    quint64 done = 0;
    return bulk.run(
        count, form,
        [&](QByteArrayView chunk, quint64 passwords) {
            sink(chunk);
            report(control, done += passwords);
        },
        control.stop);
}
} // namespace

quint64 writeLines(const BulkGenerator& bulk, quint64 count, std::string_view lineEnd, const ListSink& sink,
                   const ListControl& control) {
    return writeForm(bulk, count, PasswordForm::lines(lineEnd), sink, control);
}

quint64 writeSavedList(const BulkGenerator& bulk, quint64 count, const ListSink& sink,
                       const ListControl& control) {
    sink(bytesOf(listformat::ByteOrderMark));
    return writeLines(bulk, count, listformat::LineEnd, sink, control);
}

quint64 writeRecords(const BulkGenerator& bulk, quint64 count, const ListSink& sink,
                     const ListControl& control) {
    if (SpoolLayout::of(bulk).asciiLines) return writeSavedList(bulk, count, sink, control);
    return writeForm(bulk, count, PasswordForm::utf16Records(), sink, control);
}

quint64 copySpool(const SpoolFile& spool, const SpoolLayout& layout, quint64 count, const ListSink& sink,
                  const ListControl& control) {
    sink(bytesOf(listformat::ByteOrderMark));
    const auto recordBytes = quint64(layout.recordBytes());
    const quint64 perBlock = std::max<quint64>(1, CopyBlockBytes / std::max<quint64>(1, recordBytes));
    SecretBytes records;
    SecretBytes lines;
    quint64 done = 0;
    while (done < count && !control.stop.stop_requested()) {
        const quint64 n = std::min(perBlock, count - done);
        const std::span<char> block = records.resize(qsizetype(n * recordBytes));
        spool.readAt(layout.offset(done), block);
        if (layout.asciiLines) {
            sink(records.view()); // already in the saved form
        } else {
            lines.resize(0);
            lines.appendLines(std::u16string_view(reinterpret_cast<const char16_t*>(block.data()),
                                                  std::size_t(n * quint64(layout.units))),
                              layout.units, listformat::LineEnd);
            sink(lines.view());
        }
        report(control, done += n);
    }
    return done;
}

bool saveSpooledList(SpoolFile& spool, const SpoolLayout& layout, quint64 count, const QString& path,
                     const ListControl& control) {
    if (layout.asciiLines && spool.linkAs(path)) {
        report(control, count);
        return true;
    }
    AtomicFileWriter file(path, FileAccess::OwnerOnly);
    if (copySpool(
            spool, layout, count, [&](QByteArrayView bytes) { file.write(bytes); }, control) < count)
        return false; // the unfinished file is discarded
    file.commit();
    return true;
}

void saveListText(const QString& path, const QString& text) {
    writeFileWhole(path, listformat::fileBytes(text), FileAccess::OwnerOnly);
}
