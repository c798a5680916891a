#pragma once

#include "platform/atomicfile.h"

#include <QByteArray>
#include <QByteArrayView>

#include <cstdio>
#include <optional>
#include <string>

// Reads from the descriptor of stream, bypassing its buffer: waits until some bytes
// arrive and returns what is there, at most size bytes; 0 at the end of the stream.
// An interrupted read is retried; a failure throws OsError.
qsizetype readSome(std::FILE* stream, char* buffer, qsizetype size);

// Gives the pipe behind stream, when it is one, a buffer of 1 MiB where the system allows
// it (the most an ordinary user may ask for by default): its reader is then woken a
// sixteenth as often as with the usual 64 KiB, which a long output through a pipe takes
// much of its time for. Leaves anything else, and a wider pipe, as it is.
void widenPipe(std::FILE* stream);

// The file that a user names for a program's output, treated as a shell redirection
// would treat it, except that a regular file (or a new one) is replaced whole through
// AtomicFileWriter. A named pipe or a character device is opened as it is and written
// straight through. Anything else (a folder, a socket, a block device) is refused.
// Failures throw, with a message that names the file.
class OutputFile {
public:
    // nativePath is in the system's own bytes; access applies to a regular file.
    OutputFile(const QByteArray& nativePath, FileAccess access);
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    void write(QByteArrayView data);
    // Finishes the output: the regular file replaces the old one, a stream is closed.
    void commit();

private:
    std::string context() const;
    [[noreturn]] void failWithErrno(int code) const;

    QByteArray path;
    std::optional<AtomicFileWriter> whole;
    int stream = -1;
};
