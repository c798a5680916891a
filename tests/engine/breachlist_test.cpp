/*
 * Checks BreachList against files of sorted hash-and-count lines: what lookups return, how many
 * reads they take, and which message refuses a bad file. Large files come from writeBreachList,
 * with Members mixed into filler lines, and exercise searching on disk; small ones are assembled
 * by hand so that byte offsets in messages can be predicted. The fixture's tests share one large
 * file and only read it, while the other tests each work in a folder of their own. Failures go
 * through failureOf, which turns an exception from opening or from looking up into text to
 * compare.
 */
#include "engine/breachlist.h"
#include "support/breachfile.h"
#include "support/files.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <sys/stat.h>

namespace {
// The message of what opening path, then looking password up, throws; empty when
// neither throws.
std::string failureOf(const QString& path, const QString& password = "hunter2") {
    // Opening and lookup share one try block because some faults show only when a lookup reaches
    // the bad lines.
    try {
        BreachList(path).count(password);
    } catch (const std::exception& e) {
        return e.what();
    }
    return {};
}

// Gives the line without its ending, so callers choose CRLF, LF or none. With "password" and 3 it
// is 40 hash digits, a colon and one digit: 42 bytes, which puts the next line at byte 44 after
// CRLF.
QByteArray line(const QString& password, int count) {
    return breachHash(password) + ':' + QByteArray::number(count);
}

// The non-ASCII entries catch a change in how text is encoded before hashing; the emoji also takes
// two UTF-16 units per character in a QString.
const std::vector<BreachMember> Members = {
    {"password", 9545824},
    {"123456", 37359195},
    {"hunter2", 31046},
    {"Tr0ub4dor&3", 232},
    {"correcthorsebatterystaple", 384},
    {QString::fromUtf8("p\u00e4ssw\u00f6rt"), 17},
    {QString::fromUtf8("\U0001F600\U0001F600"), 1},
    {"", 2}, // the empty password: its hash is a line like any other
};
} // namespace

// A list of three million lines, about 150 MB, with known members among them.
class BreachListFile : public ::testing::Test {
protected:
    // Runs once for the whole suite, since writing the file for each test would be slow. The tests
    // must therefore leave it unchanged.
    static void SetUpTestSuite() {
        folder = new QTemporaryDir;
        writeBreachList(folder->filePath("breaches.txt"), Members, 3'000'000);
    }
    // Deleting the QTemporaryDir also removes the large file from disk.
    static void TearDownTestSuite() { delete folder; }
    static QString path() { return folder->filePath("breaches.txt"); }
    static QTemporaryDir* folder;
};
QTemporaryDir* BreachListFile::folder = nullptr;

TEST_F(BreachListFile, FindsItsMembersWithTheirCountsInAFewDozenReads) {
    const BreachList list(path());
    EXPECT_GT(list.size(), 100 << 20);
    for (const BreachMember& m : Members) {
        const BreachList::Lookup found = list.lookup(m.password);
        EXPECT_EQ(found.count, m.count) << m.password.toStdString();
        // Halving three million lines down to one takes about 22 steps, so 40 leaves some slack
        // while still failing a linear scan.
        EXPECT_LE(found.reads, 40) << m.password.toStdString();
        // The lower bound shows that the lookup really searches the file; a list read whole in one
        // go would stay below it.
        EXPECT_GE(found.reads, 10) << m.password.toStdString();
    }
}

TEST_F(BreachListFile, CountsZeroForAnythingElse) {
    const BreachList list(path());
    // Several of these differ from a member only by case, a last digit or a trailing space, so any
    // trimming or case folding before hashing would show up as a nonzero count.
    for (const char* password : {"gwmf8qbd4k", "hunter3", "Hunter2", "hunter2 ", "PASSWORD"})
        EXPECT_EQ(list.count(QString::fromUtf8(password)), 0u) << password;
    // Hashes below the first line, above the last, and beside the members.
    Sha1Digest lowest{};
    Sha1Digest highest;
    highest.fill(0xFF);
    EXPECT_EQ(list.lookup(lowest).count, 0u);
    EXPECT_EQ(list.lookup(highest).count, 0u);
}

TEST_F(BreachListFile, FindsTheFirstAndTheLastLine) {
    // The first filler line is the lowest hash but for the members; look for both ends
    // through their digests.
    const QByteArray bytes = readFile(path()).left(200);
    const BreachList list(path());
    const QByteArray first = bytes.left(40);
    Sha1Digest digest{};
    const QByteArray raw = QByteArray::fromHex(first);
    std::copy(raw.begin(), raw.end(), reinterpret_cast<char*>(digest.data()));
    // The count starts at 41, after 40 hash digits and the colon, and runs up to the carriage
    // return. This relies on writeBreachList ending lines in CRLF by default.
    EXPECT_EQ(list.lookup(digest).count, bytes.mid(41, bytes.indexOf('\r') - 41).toULongLong());
    QFile file(path());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The last 200 bytes are more than one line needs, so the final line is whole even though the
    // block may begin in the middle of another.
    ASSERT_TRUE(file.seek(file.size() - 200));
    const QByteArray end = file.read(200);
    // The search starts at size - 2 to skip the newline that ends the file; otherwise it would
    // find that one and leave an empty last line.
    const QByteArray last = end.mid(end.lastIndexOf('\n', end.size() - 2) + 1);
    const QByteArray lastRaw = QByteArray::fromHex(last.left(40));
    std::copy(lastRaw.begin(), lastRaw.end(), reinterpret_cast<char*>(digest.data()));
    EXPECT_EQ(list.lookup(digest).count, last.mid(41, last.indexOf('\r') - 41).toULongLong());
}

TEST(BreachList, TakesLinesEndingInLfAndALastLineWithoutAnEnd) {
    const QTemporaryDir folder;
    const QString path = folder.filePath("lf.txt");
    writeBreachList(path, Members, 20'000, "\n");
    EXPECT_EQ(BreachList(path).count(u"hunter2"), 31046u);
    // Small enough to be read whole when it is opened.
    QByteArray lines = line("hunter2", 5) + '\n' + line("password", 7);
    // The list must ascend by hash, not by password. Here 5BAA... sorts before F3BB..., so
    // "password" goes first and "hunter2" becomes the line without an ending.
    if (breachHash("password") < breachHash("hunter2"))
        lines = line("password", 7) + '\n' + line("hunter2", 5);
    writeFile(path, lines);
    EXPECT_EQ(BreachList(path).count(u"password"), 7u);
    EXPECT_EQ(BreachList(path).count(u"hunter2"), 5u);
    EXPECT_EQ(BreachList(path).count(u"letmein"), 0u);
}

TEST(BreachList, RefusesAFileNotInTheFormNamingTheLine) {
    const QTemporaryDir folder;
    const QString path = folder.filePath("list.txt");
    const QByteArray good = line("password", 3); // 5BAA61E4...
    const QString name = "The breach list \"" + path + "\"";
    // Each case expects the offset and text of the first bad line. Where a good line with CRLF
    // comes first, that offset is 44; otherwise it is 0. Bytes outside ASCII are quoted as
    // question marks, and an overlong line is cut short with dots.
    const struct {
        QByteArray bytes;
        std::string failure; // what follows the list's name
    } cases[] = {
        {"", " holds no line."},
        {good.toLower() + "\r\n", " cannot be used: the line at byte 0 "
                                  "(\"5baa61e4c9b93f3f0682250b6cf8331b7ee68fd8:3\") is not a hash, a "
                                  "colon and a count."},
        {good + "\r\n\r\n",
         " cannot be used: the line at byte 44 (\"\") is not a hash, a colon and a count."},
        {good + "\r\n" + good.left(40) + "9\r\n",
         " cannot be used: the line at byte 44 (\"5BAA61E4C9B93F3F0682250B6CF8331B7EE68FD89\") is not a "
         "hash, a "
         "colon and a count."},
        {good + "x\n",
         " cannot be used: the line at byte 0 (\"5BAA61E4C9B93F3F0682250B6CF8331B7EE68FD8:3x\") is not a "
         "hash, a colon and a count."},
        {"8846F7EAEE8FB117AD06BDD830B7586C:4\r\n", // the other published list, of NTLM hashes
         " cannot be used: the line at byte 0 (\"8846F7EAEE8FB117AD06BDD830B7586C:4\") is not a hash, a "
         "colon "
         "and a count."},
        {"\xEF\xBB\xBF" + good + "\n",
         " cannot be used: the line at byte 0 (\"???5BAA61E4C9B93F3F0682250B6CF8331B7EE68F"
         "D8:3\") is not a hash, a colon and a count."},
        {good.left(41) + QByteArray(200, '1') + "\n",
         " cannot be used: the line at byte 0 "
         "(\"5BAA61E4C9B93F3F0682250B6CF8331B7EE68FD8:1111111111111111111...\") "
         "is longer than a line of the list can be."},
    };
    for (const auto& c : cases) {
        writeFile(path, c.bytes);
        // Compares the whole message, so any change to its wording must be made here too.
        EXPECT_EQ(failureOf(path), name.toStdString() + c.failure) << c.bytes.left(60).toStdString();
    }
}

TEST(BreachList, RefusesAFileOutOfOrderNamingTheLine) {
    const QTemporaryDir folder;
    const QString path = folder.filePath("list.txt");
    // Small: read whole when opened. A hash twice is out of order too.
    const QByteArray a = line("password", 3); // 5BAA...
    const QByteArray b = line("hunter2", 4);  // F3BB...
    // The message names the second line, whose hash is lower than the one before it, not the
    // first.
    writeFile(path, b + "\r\n" + a + "\r\n");
    EXPECT_EQ(failureOf(path), "The breach list \"" + path.toStdString() +
                                   "\" cannot be used: the line at byte 44 (\"" + a.toStdString() +
                                   "\") is out of order: the list must be sorted by hash.");
    // Equal neighbours are refused as well, so hashes must strictly ascend.
    writeFile(path, a + "\r\n" + a + "\r\n");
    EXPECT_NE(failureOf(path).find("at byte 44"), std::string::npos) << failureOf(path);

    // Large, and shuffled: its first and last lines are out of order already.
    const QString shuffled = folder.filePath("shuffled.txt");
    writeBreachList(shuffled, Members, 100'000);
    QByteArray bytes = readFile(shuffled);
    // Cutting just after a newline keeps every line whole, so order is the only thing wrong once
    // the halves trade places.
    const qsizetype cut = bytes.indexOf('\n', bytes.size() / 2) + 1;
    writeFile(shuffled, bytes.mid(cut) + bytes.left(cut));
    EXPECT_NE(failureOf(shuffled).find("is out of order"), std::string::npos) << failureOf(shuffled);

    // Large, with two lines swapped in its middle: the lookup that passes there says so.
    const QString swapped = folder.filePath("swapped.txt");
    writeBreachList(swapped, Members, 100'000);
    bytes = readFile(swapped);
    const QByteArray member = breachHash("hunter2");
    const qsizetype at = bytes.indexOf(member);
    // Rules out both a missing hash (-1) and one on the first line (0), which would have no line
    // before it to swap with.
    ASSERT_GT(at, 0);
    // The byte at - 1 is the newline ending the previous line, so the search starts one before it.
    // If that line is the first, the result is -1 and previous becomes 0.
    const qsizetype previous = bytes.lastIndexOf('\n', at - 2) + 1;
    const QByteArray before = bytes.mid(previous, at - previous);
    const qsizetype end = bytes.indexOf('\n', at) + 1;
    const QByteArray mine = bytes.mid(at, end - at);
    // The swapped pair fills exactly the bytes it did before, so no other line moves.
    bytes.replace(previous, end - previous, mine + before);
    writeFile(swapped, bytes);
    const std::string failure = failureOf(swapped, "hunter2");
    EXPECT_NE(failure.find("is out of order"), std::string::npos) << failure;
    // The line reported is the one now second in the pair, which begins right after the member's
    // line.
    EXPECT_NE(failure.find("at byte " + std::to_string(previous + mine.size())), std::string::npos)
        << failure;
    // Elsewhere in the file the lines are in order, and a lookup there finds nothing wrong.
    EXPECT_EQ(BreachList(swapped).count(u"password"), 9545824u);
}

TEST(BreachList, RefusesWhatIsNoRegularFile) {
    const QTemporaryDir folder;
    const QString fifo = folder.filePath("fifo");
    // Opening a FIFO for reading normally blocks until a writer appears, so a list that did so
    // before checking the file type would hang this test.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    EXPECT_EQ(failureOf(fifo), "The breach list \"" + fifo.toStdString() + "\" is not a regular file.");
    EXPECT_EQ(failureOf(folder.path()),
              "The breach list \"" + folder.path().toStdString() + "\" is not a regular file.");
    // rfind from position 0 matches only at the start, so this tests the prefix and leaves the
    // rest of the message open.
    EXPECT_EQ(failureOf(folder.filePath("missing")).rfind("Cannot read the breach list \"", 0), 0u);
}
