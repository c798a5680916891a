/*
 * Carries generated passwords as chunks of bytes to a sink, keeps them in a spool file and reads
 * them back or saves them. SpoolLayout::of decides between two forms: the saved form, a byte order
 * mark followed by UTF-8 lines, and UTF-16 records of one size. Writer and KeptList must go by the
 * same layout, since offsets are worked out from it or, for lines of differing length, looked up
 * in a second spool of line ends. SecretBytes holds the passwords on their way through memory.
 */
#include "engine/passwordlist.h"

#include "platform/atomicfile.h"
#include "platform/spoolfile.h"
#include "platform/wipe.h"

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

// Growing goes through reserve first, because QByteArray would otherwise move to a new buffer by
// itself and free the old one unwiped. The span returned is good only until the next growth.
std::span<char> SecretBytes::resize(qsizetype n) {
    reserve(n);
    bytes.resize(n);
    return {bytes.data(), std::size_t(n)};
}

void SecretBytes::append(QByteArrayView data) {
    reserve(bytes.size() + data.size());
    bytes.append(data);
}

// Takes records laid end to end, each of length units, and adds each as a UTF-8 line. Room is made
// for the worst case and then cut to what was written: two records of 4 units with a line end of 2
// bytes reserve 2 * (12 + 2) = 28 bytes. Returning early for a length of 0 also avoids dividing by
// it.
void SecretBytes::appendLines(std::u16string_view records, qsizetype length, std::string_view lineEnd) {
    if (length <= 0) return;
    const qsizetype start = bytes.size();
    // A UTF-16 unit takes at most three bytes in UTF-8.
    const std::span<char> room =
        resize(start + qsizetype(records.size()) / length * (3 * length + qsizetype(lineEnd.size())));
    bytes.resize(start + writeUtf8Lines(records, length, lineEnd, room.data() + start));
}

// At least doubles the capacity, so that many small appends cause few copies: from 100 bytes, a
// need for 120 gives 200.
void SecretBytes::reserve(qsizetype n) {
    if (n <= bytes.capacity()) return;
    SecretBytes larger(std::max(n, 2 * bytes.capacity()));
    larger.bytes.append(QByteArrayView(bytes)); // a copy, never a shared buffer
    bytes.swap(larger.bytes);                   // the old buffer is wiped as larger goes
}

// Shrinking leaves earlier bytes behind beyond the size, so the capacity is what has to be wiped.
void SecretBytes::wipe() {
    wipeCapacity(bytes);
}

namespace {
quint64 writeForm(const BulkGenerator& bulk, quint64 count, PasswordForm form, const ListSink& sink,
                  const ListControl& control) {
    quint64 done = 0;
    return bulk.run(
        count, form,
        [&](QByteArrayView chunk, quint64 passwords) {
            // The sink comes first, so progress counts only passwords already handed over.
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
    // The mark goes out before any password, so even a list of none starts with it.
    sink(bytesOf(listformat::ByteOrderMark));
    return writeLines(bulk, count, listformat::LineEnd, sink, control);
}

quint64 writeRecords(const BulkGenerator& bulk, quint64 count, const ListSink& sink,
                     const ListControl& control) {
    if (SpoolLayout::of(bulk).savedForm()) return writeSavedList(bulk, count, sink, control);
    return writeForm(bulk, count, PasswordForm::utf16Records(), sink, control);
}

SpoolLayout SpoolLayout::of(const BulkGenerator& bulk) {
    SpoolLayout layout{bulk.passwordLength(), bulk.asciiOnly()};
    if (!bulk.sameLength()) {
        // Lines of differing length cannot be found by multiplying, so they are indexed, even when
        // they are all ASCII.
        layout.asciiLines = false;
        layout.indexed = true;
        layout.longestLine = bulk.longestBytes() + qsizetype(listformat::LineEnd.size());
    }
    return layout;
}

KeptList::KeptList(const QString& folder, const SpoolLayout& layout)
    : form(layout), records(std::make_unique<SpoolFile>(folder)) {
    if (form.indexed) lineEnds = std::make_unique<SpoolFile>(folder);
}

KeptList::~KeptList() = default;

void KeptList::append(QByteArrayView bytes) {
    // Read before the append, so that positions within the chunk become positions in the file:
    // with 100 bytes already stored, an LF at index 4 gives the line end 105.
    const quint64 at = records->size();
    records->append(bytes);
    if (!lineEnds) return;
    // A line of a passphrase holds no LF but its own: its end is just after it.
    std::vector<quint64> ends;
    for (qsizetype i = 0; (i = bytes.indexOf('\n', i)) >= 0; ++i)
        ends.push_back(at + quint64(i) + 1);
    lineEnds->append(
        QByteArrayView(reinterpret_cast<const char*>(ends.data()), qsizetype(ends.size() * sizeof(quint64))));
}

quint64 KeptList::count() const {
    // Each finished line has one entry, so a line whose LF has not arrived yet is not counted.
    if (lineEnds) return lineEnds->size() / sizeof(quint64);
    const auto start = quint64(form.start());
    // The sizes are unsigned, so a file shorter than its start would wrap round to a huge count.
    return records->size() < start
               ? 0
               : (records->size() - start) / quint64(std::max<qsizetype>(1, form.recordBytes()));
}

quint64 KeptList::offsetOf(quint64 index) const {
    // A line starts where the one before it ends, so line index is found in entry index - 1. An
    // index equal to count() gives the end of the last line, which read and copySpool use to close
    // their ranges.
    if (!lineEnds || index == 0) return form.offset(index);
    quint64 end = 0;
    lineEnds->readAt((index - 1) * sizeof end, {reinterpret_cast<char*>(&end), sizeof end});
    return end;
}

QStringList KeptList::read(quint64 first, quint64 count) const {
    const quint64 from = offsetOf(first);
    SecretBytes bytes;
    const std::span<char> block = bytes.resize(qsizetype(offsetOf(first + count) - from));
    records->readAt(from, block);
    QStringList passwords;
    if (!form.savedForm()) {
        const auto* units = reinterpret_cast<const QChar*>(block.data());
        for (quint64 i = 0; i < count; ++i)
            passwords.append(QString(units + i * quint64(form.units), form.units));
        return passwords;
    }
    passwords =
        QString::fromUtf8(bytes.view())
            .split(QLatin1StringView(listformat::LineEnd.data(), qsizetype(listformat::LineEnd.size())));
    // Splitting two ended lines gives three parts, the last one empty. For a count of 0 the single
    // empty part goes, leaving an empty list.
    passwords.removeLast(); // after the last line end
    return passwords;
}

QString KeptList::record(quint64 index) const {
    return read(index, 1).value(0);
}

QString KeptList::text(quint64 first, quint64 count) const {
    return read(first, count).join(u'\n');
}

quint64 copySpool(const KeptList& list, quint64 count, const ListSink& sink, const ListControl& control) {
    sink(bytesOf(listformat::ByteOrderMark));
    const SpoolLayout& layout = list.layout();
    // Records of 32 bytes go 32768 to a block. The outer minimum of one keeps the loop moving when
    // a record is larger than a block.
    const quint64 perBlock =
        std::max<quint64>(1, CopyBlockBytes / std::max<quint64>(1, quint64(layout.recordBytes())));
    SecretBytes records;
    SecretBytes lines;
    quint64 done = 0;
    while (done < count && !control.stop.stop_requested()) {
        const quint64 n = std::min(perBlock, count - done);
        // Record 0 starts after any mark in the spool, which is why the mark is sent separately
        // above.
        const quint64 from = list.offsetOf(done);
        const std::span<char> block = records.resize(qsizetype(list.offsetOf(done + n) - from));
        list.file().readAt(from, block);
        if (layout.savedForm()) {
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

bool saveSpooledList(KeptList& list, quint64 count, const QString& path, const ListControl& control) {
    // Named only when the file holds exactly the lines to save.
    if (list.layout().savedForm() && list.offsetOf(count) == list.file().size() && list.file().linkAs(path)) {
        report(control, count);
        return true;
    }
    AtomicFileWriter file(path, FileAccess::OwnerOnly);
    // copySpool returns less than count only when a stop was asked for, and then commit is not
    // reached.
    if (copySpool(
            list, count, [&](QByteArrayView bytes) { file.write(bytes); }, control) < count)
        return false; // the unfinished file is discarded
    file.commit();
    return true;
}

void saveListText(const QString& path, const QString& text) {
    writeFileWhole(path, listformat::fileBytes(text), FileAccess::OwnerOnly);
}
