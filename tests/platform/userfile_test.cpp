/*
 * Checks the two ways of reading a file that the user names: readUserFile takes it whole up to a
 * bound, and UserFileReader fetches pieces by offset. Both must refuse anything but a regular
 * file, with a message that tells what the file was for and where it is. The FIFO is the hard
 * case, since a plain open for reading would wait there for a writer.
 */
#include "platform/userfile.h"
#include "support/files.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <stdexcept>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {
// The message of what reading path throws; empty when it throws nothing. A read that
// waits for a writer is ended after a few seconds by a writer that writes nothing, so
// that it shows as a failure instead of a hang.
std::string failureOf(const QString& path, qint64 maxBytes = 1 << 20) {
    std::atomic<bool> done = false;
    // Declared after done, so it is destroyed, and thereby joined, before the flag it refers to
    // goes away.
    std::jthread watchdog([&] {
        // Fifty waits of 100 ms make five seconds; once done is set, the loop ends within about
        // one wait.
        for (int i = 0; i < 50 && !done; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        if (done) return;
        // Without O_NONBLOCK this open could itself hang on a FIFO that nobody reads. With a
        // reader waiting it succeeds, and the close then gives that reader its end of file.
        const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0) ::close(fd);
    });
    std::string message;
    try {
        readUserFile(path, maxBytes, "word list");
    } catch (const std::exception& e) {
        message = e.what();
    }
    done = true;
    return message;
}
} // namespace

TEST(UserFile, ReadsARegularFileWholeUpToItsBound) {
    const QTemporaryDir folder;
    const QString path = folder.filePath("words.txt");
    const QByteArray bytes(3000, 'w');
    writeFile(path, bytes);
    // The bound is inclusive: 3000 bytes pass a limit of 3000.
    EXPECT_EQ(readUserFile(path, 3000, "word list"), bytes);
    const QString large = folder.filePath("large.txt");
    // One byte over the bound is enough to be refused.
    writeFile(large, QByteArray((1 << 20) + 1, 'w'));
    EXPECT_EQ(failureOf(large, 1 << 20),
              "The word list \"" + large.toStdString() + "\" is larger than 1 MiB.");
    // An empty file is a valid one and gives empty bytes, not an error.
    writeFile(path, {});
    EXPECT_EQ(readUserFile(path, 3000, "word list"), QByteArray());
}

TEST(UserFile, RefusesAtOnceWhatIsNoRegularFile) {
    const QTemporaryDir folder;
    const QString fifo = folder.filePath("fifo");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString missing = folder.filePath("missing");
    // What exists but is no regular file gets one wording; what cannot be found gets the system's
    // reason, and so does an empty path. /dev/zero would never come to an end if it were read.
    const struct {
        QString path;
        std::string message;
    } cases[] = {
        {fifo, "The word list \"" + fifo.toStdString() + "\" is not a regular file."},
        {"/dev/null", "The word list \"/dev/null\" is not a regular file."},
        {"/dev/zero", "The word list \"/dev/zero\" is not a regular file."},
        {folder.path(), "The word list \"" + folder.path().toStdString() + "\" is not a regular file."},
        {missing, "Cannot read the word list \"" + missing.toStdString() + "\": No such file or directory"},
        {"", "Cannot read the word list \"\": No such file or directory"},
    };
    for (const auto& c : cases) {
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(failureOf(c.path), c.message);
        // Refused at once: the writer that ends a wait comes after five seconds.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(4)) << c.path.toStdString();
    }
}

TEST(UserFileReader, ReadsPiecesWhereAskedAndStopsAtTheEnd) {
    const QTemporaryDir folder;
    const QString path = folder.filePath("list.txt");
    // Counting numbers make the content differ from place to place, so a read at a wrong offset
    // shows up.
    QByteArray bytes;
    for (int i = 0; i < 5000; ++i)
        bytes += QByteArray::number(i) + '\n';
    writeFile(path, bytes);
    const UserFileReader file(path, "breach list");
    EXPECT_EQ(file.size(), bytes.size());
    EXPECT_EQ(file.name(), "breach list \"" + path.toStdString() + "\"");
    char piece[16];
    // Near the end readAt returns fewer bytes than asked for, here 5 of 16, and at or beyond the
    // end 0, without an error.
    const struct {
        qint64 offset;
        std::size_t got;
    } cases[] = {{0, 16},
                 {1000, 16},
                 {bytes.size() - 16, 16},
                 {bytes.size() - 5, 5},
                 {bytes.size(), 0},
                 {bytes.size() + 100, 0}};
    for (const auto& c : cases) {
        ASSERT_EQ(file.readAt(c.offset, piece), c.got) << c.offset;
        EXPECT_EQ(QByteArray(piece, qsizetype(c.got)), bytes.mid(c.offset, qsizetype(c.got))) << c.offset;
    }
}

TEST(UserFileReader, RefusesAtOnceWhatIsNoRegularFile) {
    const QTemporaryDir folder;
    const QString fifo = folder.filePath("fifo");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // The constructor itself has to refuse, before any piece is asked for.
    for (const QString& path : {fifo, QStringLiteral("/dev/zero"), folder.path()}) {
        try {
            UserFileReader file(path, "breach list");
            ADD_FAILURE() << path.toStdString() << " was opened";
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(e.what(), "The breach list \"" + path.toStdString() + "\" is not a regular file.");
        }
    }
}
