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

    // Appends data at the end of what was written.
    void append(QByteArrayView data);
    // Fills out with the bytes from offset on; a file that ends before is an error.
    void readAt(quint64 offset, std::span<char> out) const;
    // Bytes written so far.
    quint64 size() const { return written; }

private:
    int fd = -1;
    quint64 written = 0;
};
