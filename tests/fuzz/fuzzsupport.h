#pragma once

// Helpers shared by the fuzz targets: each target is one file with
// LLVMFuzzerTestOneInput, built with libFuzzer (scripts/fuzz.sh).

#include "cli/cli.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QString>
#include <QStringDecoder>

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

// Stops the run with a message when a property does not hold; libFuzzer saves the input.
#define FUZZ_CHECK(condition)                                                                                \
    do {                                                                                                     \
        if (!(condition)) {                                                                                  \
            std::fprintf(stderr, "%s:%d: property does not hold: %s\n", __FILE__, __LINE__, #condition);     \
            std::abort();                                                                                    \
        }                                                                                                    \
    } while (false)

namespace fuzz {

// The input as bytes, without a copy.
inline QByteArray bytes(const uint8_t* data, size_t size) {
    return QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

// A file in memory with a path that opens it: readers that take a file name get the
// input without a disk in between.
class MemoryFile {
public:
    MemoryFile() : fd(::memfd_create("fuzz-input", MFD_CLOEXEC)) {
        if (fd < 0) std::abort();
        path = QStringLiteral("/proc/self/fd/%1").arg(fd);
    }
    MemoryFile(const MemoryFile&) = delete;
    MemoryFile& operator=(const MemoryFile&) = delete;
    ~MemoryFile() { ::close(fd); }

    // Makes the file hold exactly bytes; returns its path.
    const QString& hold(QByteArrayView bytes) {
        if (::ftruncate(fd, 0) != 0) std::abort();
        if (!bytes.isEmpty() &&
            ::pwrite(fd, bytes.data(), static_cast<size_t>(bytes.size()), 0) != bytes.size())
            std::abort();
        return path;
    }

private:
    int fd;
    QString path;
};

// The application object that some code needs (the executable's path, for one).
inline void startApplication() {
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = {name, nullptr};
    static QCoreApplication application(argc, argv);
}

// The output of a run of quillon-cli, caught in memory.
struct CliRun {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// Runs quillon-cli with args (the program's name first) and input on standard input,
// through a pipe that holds it all (inputs longer than PIPE_BUF * 15 are not taken).
inline CliRun runCliWith(const QList<QByteArray>& args, QByteArrayView input) {
    int ends[2];
    if (input.size() > 60000 || ::pipe2(ends, O_CLOEXEC) != 0) std::abort();
    if (!input.isEmpty() && ::write(ends[1], input.data(), std::size_t(input.size())) != input.size())
        std::abort();
    ::close(ends[1]);
    std::FILE* in = ::fdopen(ends[0], "r");
    char* outText = nullptr;
    char* errText = nullptr;
    std::size_t outSize = 0, errSize = 0;
    std::FILE* out = ::open_memstream(&outText, &outSize);
    std::FILE* err = ::open_memstream(&errText, &errSize);
    CliRun run;
    run.exitCode = runCli(args, in, out, err);
    std::fclose(in);
    std::fclose(out);
    std::fclose(err);
    run.out = QByteArray(outText, qsizetype(outSize));
    run.err = QByteArray(errText, qsizetype(errSize));
    std::free(outText);
    std::free(errText);
    return run;
}

// Whether bytes are well-formed UTF-8, by the toolkit's decoder (a byte-order mark
// is a character like any other).
inline bool isUtf8(QByteArrayView bytes) {
    QStringDecoder decoder(QStringDecoder::Utf8,
                           QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    const QString text = decoder.decode(bytes);
    return !decoder.hasError();
}

// Text with its ASCII letters in upper or in lower case, and every other character as it is.
inline QString asciiCase(QString text, bool upper) {
    for (QChar& c : text) {
        if (upper && c >= u'a' && c <= u'z') c = QChar(c.unicode() - 32);
        if (!upper && c >= u'A' && c <= u'Z') c = QChar(c.unicode() + 32);
    }
    return text;
}

} // namespace fuzz
