#pragma once

#include "engine/bulk.h"
#include "engine/listformat.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <span>
#include <stop_token>
#include <string_view>

class SpoolFile;

// Bytes that held passwords. Every buffer it lets go of is wiped first, also the one it
// outgrows. Its bytes are never shared with another QByteArray, which would keep a copy
// that no wipe reaches: they are handed on as views only.
class SecretBytes {
public:
    explicit SecretBytes(qsizetype capacity = 0) { bytes.reserve(capacity); }
    SecretBytes(SecretBytes&& other) noexcept : bytes(std::move(other.bytes)) {}
    SecretBytes& operator=(SecretBytes&&) = delete;
    ~SecretBytes() { wipe(); }

    QByteArrayView view() const { return bytes; }
    // Makes the size n, keeping the buffer when it is large enough; the bytes past the
    // old size are undefined until written.
    std::span<char> resize(qsizetype n);
    void append(QByteArrayView data);
    // Appends fixed-size password records as UTF-8 lines, each followed by lineEnd.
    void appendLines(std::u16string_view records, qsizetype length, std::string_view lineEnd);

private:
    // Makes room for n bytes in all.
    void reserve(qsizetype n);
    void wipe();

    QByteArray bytes;
};

// How a list of passwords lies in the file it is kept in while it is shown. Equally long
// passwords lie in fixed-size records: either the saved form of a list of ASCII passwords
// (the byte-order mark, then lines ending in CR LF) or UTF-16 units with nothing between
// them. Passwords of different lengths (passphrases) lie in the saved form too, and an
// index beside it holds where each line ends.
struct SpoolLayout {
    qsizetype units = 0; // of each password; of the longest when they differ
    bool asciiLines = false;
    bool indexed = false;
    qsizetype longestLine = 0; // indexed: UTF-8 bytes of the longest line, its line end included

    // The layout of the passwords that bulk makes: the saved form when they are ASCII or
    // differ in length.
    static SpoolLayout of(const BulkGenerator& bulk);

    // True when the file holds the saved form.
    bool savedForm() const { return asciiLines || indexed; }
    // Bytes before the first record.
    qsizetype start() const { return savedForm() ? qsizetype(listformat::ByteOrderMark.size()) : 0; }
    // Bytes of each record; of the longest line when they differ.
    qsizetype recordBytes() const {
        return indexed      ? longestLine
               : asciiLines ? units + qsizetype(listformat::LineEnd.size())
                            : units * qsizetype(sizeof(char16_t));
    }
    // Where the record at index starts, for records of one size.
    quint64 offset(quint64 index) const { return quint64(start()) + index * quint64(recordBytes()); }
    // The room that count records take at the most, the index of their ends included.
    quint64 bytesFor(quint64 count) const { return offset(count) + (indexed ? count * sizeof(quint64) : 0); }
};

// A list kept in temporary files while it is shown (SpoolFile): its records as its layout
// says, and, for an indexed layout, the index of where each line ends.
class KeptList {
public:
    // Creates the files in folder; throws OsError when it cannot.
    KeptList(const QString& folder, const SpoolLayout& layout);
    ~KeptList();

    const SpoolLayout& layout() const { return form; }
    // Appends bytes of the list as writeRecords() makes them; throws OsError when they
    // cannot be written, leaving the list as it was.
    void append(QByteArrayView bytes);
    // Whole records so far.
    quint64 count() const;
    // Where the record at index starts in the file; at count(), where the last one ends.
    quint64 offsetOf(quint64 index) const;
    // The password at index, read from the file.
    QString record(quint64 index) const;
    // count records from first on, one a line, separated by LF.
    QString text(quint64 first, quint64 count) const;

    // The file of the records.
    SpoolFile& file() { return *records; }
    const SpoolFile& file() const { return *records; }

private:
    // The records from first on, decoded, up to count of them.
    QStringList read(quint64 first, quint64 count) const;

    SpoolLayout form;
    std::unique_ptr<SpoolFile> records;
    std::unique_ptr<SpoolFile> lineEnds; // indexed: where each line ends, a quint64 each
};

// Where the bytes of a list go, a block at a time; a view of a block lasts only for the call.
using ListSink = std::function<void(QByteArrayView bytes)>;

// How a long piece of list work is followed and stopped.
struct ListControl {
    // A stop request ends the work after the block in hand.
    std::stop_token stop;
    // Told how many passwords are done each time a block has gone to the sink.
    std::function<void(quint64 done)> progress;
};

// Makes count passwords with bulk and hands them to sink as UTF-8 lines, each followed by
// lineEnd. Returns how many were handed on: fewer than count only after a stop request.
// A failure of the generator or of sink propagates.
quint64 writeLines(const BulkGenerator& bulk, quint64 count, std::string_view lineEnd, const ListSink& sink,
                   const ListControl& control = {});

// The same as a saved list: the byte-order mark, then each password followed by CR LF.
quint64 writeSavedList(const BulkGenerator& bulk, quint64 count, const ListSink& sink,
                       const ListControl& control = {});

// The same laid out as SpoolLayout::of(bulk) says, from its start: a saved list, or
// UTF-16 records, as KeptList::append() takes them.
quint64 writeRecords(const BulkGenerator& bulk, quint64 count, const ListSink& sink,
                     const ListControl& control = {});

// Hands the first count records of a kept list to sink in the saved form, read back a
// block at a time. Returns how many were handed on: fewer than count only after a stop
// request.
quint64 copySpool(const KeptList& list, quint64 count, const ListSink& sink, const ListControl& control = {});

// Saves the first count records of a kept list to path as a saved list, readable by its
// owner only, replacing the file there. A list kept in the saved form on path's file
// system is only given the name; any other is copied. True when the file is saved; false
// after a stop request, which leaves the old file as it was.
bool saveSpooledList(KeptList& list, quint64 count, const QString& path, const ListControl& control = {});

// Saves a list as it is edited, lines separated by LF, to path as a saved list, readable
// by its owner only.
void saveListText(const QString& path, const QString& text);
