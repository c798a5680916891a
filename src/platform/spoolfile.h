#pragma once

#include <QByteArrayView>
#include <QString>
#include <QtGlobal>

#include <span>

// An unnamed temporary file that only its owner may read, gone when closed: where a
// very long list is kept while it is shown. Reads and writes are complete or throw
// OsError.
class SpoolFile {
public:
    // Creates the file in folder; throws OsError when it cannot.
    explicit SpoolFile(const QString& folder);
    SpoolFile(const SpoolFile&) = delete;
    SpoolFile& operator=(const SpoolFile&) = delete;
    ~SpoolFile();

    // Appends data at the end of what was written; a failure leaves the file as it was.
    void append(QByteArrayView data);
    // Fills out with the bytes from offset on; a file that ends before is an error.
    void readAt(quint64 offset, std::span<char> out) const;
    // Gives the file the name path, replacing what is there, once its bytes are on
    // disk; from then on it stays when closed. False when the file cannot take a name
    // there (another file system, a system that cannot name such a file, or it has a
    // name already: two saved lists never share their bytes), so that the caller copies
    // it instead; throws OsError when naming it fails otherwise.
    bool linkAs(const QString& path);
    // Bytes written so far.
    quint64 size() const { return written; }

private:
    int fd = -1;
    quint64 written = 0;
    quint64 flushed = 0; // bytes handed to the disk ahead of a save
    bool named = false;
};
