// quillon-cli run as a process, the way users and scripts run it.

#include "platform/textrules.h"
#include "support/breachfile.h"
#include "support/expected.h"
#include "support/files.h"
#include "support/notafile.h"
#include "support/procfacts.h"
#include "support/qrdecode.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <grp.h>
#include <memory>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

namespace {

// Runs the quillon-cli executable as a child process and checks what can be seen from outside:
// exit code, both output streams and the files it leaves. Most tests go through runCli, which
// encodes arguments as UTF-8 for runCliBytes; that starts the program through startCli, feeds
// standard input, waits for the end and returns a Result. Tests that talk to a live process, or
// need another executable or a shorter wait, drive a QProcess themselves. Exit code 1 stands for a
// failure at run time and 2 for wrong usage. Tests that touch files work in a temporary folder of
// their own, apart from the per-user profiles file, which is removed around its test.
struct Result {
    int exitCode = -1;
    // Stays empty when standard output was sent to a file, so a test that passes outputFile has to
    // look at that file or at err instead.
    QString out;
    QString err;
};

// Starts quillon-cli with arguments passed as the bytes given (QProcess would pass them
// as UTF-8); inChild, when given, runs in the child process before the program starts.
void startCli(QProcess& process, const QList<QByteArray>& args, const std::function<void()>& inChild = {}) {
    // Holds the argument bytes, with the program's path first as argv[0]. It is shared because the
    // pointers collected next point into these arrays and are used after this function's locals
    // would be gone.
    auto bytes = std::make_shared<QList<QByteArray>>(QList<QByteArray>{QByteArray(QUILLON_CLI)} + args);
    // Built before the process starts, so that the child has nothing to allocate between fork and
    // exec, where only a few calls are allowed.
    auto argv = std::make_shared<std::vector<char*>>();
    for (QByteArray& arg : *bytes)
        argv->push_back(arg.data());
    // execv finds the end of the arguments by this null pointer; without it, it would read past
    // the vector.
    argv->push_back(nullptr);
    // The lambda copies both shared pointers, so the bytes and the pointers into them live as long
    // as the process object keeps the modifier.
    process.setChildProcessModifier([bytes, argv, inChild] {
        // Runs before execv, so limits, user ids, signal actions and environment changes made here
        // hold for the program and leave the test process as it was.
        if (inChild) inChild();
        ::execv(QUILLON_CLI, argv->data());
        ::_exit(127);
    });
    // The empty argument list given here is not what the program gets: execv in the modifier
    // replaces the child first, with the bytes in argv. If execv fails, the child ends with 127.
    process.start(QStringLiteral(QUILLON_CLI), {});
    // EXPECT and not ASSERT, so a failed start is recorded and the caller goes on; its own waits
    // then fail too.
    EXPECT_TRUE(process.waitForStarted()) << process.errorString().toStdString();
}

// Runs quillon-cli to its end with input on its standard input.
Result runCliBytes(const QList<QByteArray>& args, const QByteArray& input = {},
                   const QString& outputFile = {}, const std::function<void()>& inChild = {},
                   const QString& workingFolder = {}) {
    QProcess process;
    // An empty folder name leaves the child in the test's own working folder.
    process.setWorkingDirectory(workingFolder);
    if (!outputFile.isEmpty()) process.setStandardOutputFile(outputFile);
    startCli(process, args, inChild);
    // Only queues the input. The bytes move while waitForFinished runs, which also collects
    // output, so inputs larger than a pipe's buffer do not block either side.
    process.write(input);
    // Gives the program its end of input once the queued bytes are written; a command that reads
    // standard input would otherwise wait until the time limit.
    process.closeWriteChannel();
    // Sixty seconds is a bound for a program that hangs, not a measure of speed. Tests that expect
    // an answer at once use a shorter wait of their own.
    EXPECT_TRUE(process.waitForFinished(60000)) << "quillon-cli did not finish";
    // An exit code means something only after a normal exit, so a program ended by a signal is
    // reported here, before callers compare the code.
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit) << "quillon-cli crashed";
    // Bytes that are not UTF-8 become replacement characters in these strings, so exact bytes are
    // checked on saved files with readFile.
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

// The usual entry for tests whose arguments are proper text. Arguments that are deliberately not
// UTF-8 cannot pass through a QString and go to runCliBytes directly.
Result runCli(const QStringList& args, const QByteArray& input = {}, const QString& outputFile = {},
              const std::function<void()>& inChild = {}, const QString& workingFolder = {}) {
    QList<QByteArray> bytes;
    for (const QString& arg : args)
        bytes.append(arg.toUtf8());
    return runCliBytes(bytes, input, outputFile, inChild, workingFolder);
}

// The lines of a command's output, each of which must end with LF.
QStringList outputLines(const QString& out) {
    // Empty output fails this check too, so the function is for commands that must print at least
    // one line.
    EXPECT_TRUE(out.endsWith(u'\n')) << out.toStdString();
    // Standard output uses LF alone; CR LF belongs to the lists saved with -o.
    EXPECT_FALSE(out.contains(u'\r'));
    QStringList lines = out.split(u'\n');
    // Splitting "a\nb\n" gives "a", "b" and an empty string after the last LF. That last piece is
    // no line and is dropped.
    lines.removeLast();
    return lines;
}

// One call of 'generate' with random characters, and what its output must look like: the number of
// lines, the length of each, and the characters that may occur.
struct RandomCase {
    const char* name;
    QStringList args;
    qsizetype lines;
    qsizetype length; // UTF-16 units of each password
    // Compared unit by unit, so it suits only characters of one UTF-16 unit. Characters of two
    // units have a test of their own further down.
    QString pool;
    // Set this only where a missing character is practically impossible. With 20000 draws from 86
    // characters each is expected about 232 times, while the 8 characters of the default output
    // cannot cover the pool.
    bool coversPool; // long enough output that every pool unit must occur
};

// GoogleTest finds this overload by the argument's type and prints the case's name in messages;
// without it, it would dump the bytes of the struct.
void PrintTo(const RandomCase& c, std::ostream* os) {
    *os << c.name;
}

class GenerateRandom : public testing::TestWithParam<RandomCase> {};

// Checks the shape of each line first and the characters second, and gathers the distinct
// characters over all lines for the cases that must show the whole pool.
TEST_P(GenerateRandom, GivesPasswordsFromThePool) {
    const RandomCase& c = GetParam();
    const Result r = runCli(QStringList{"generate"} + c.args);
    // ASSERT stops the test here, since the checks on lines below make no sense after a refusal.
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
    const QStringList lines = outputLines(r.out);
    ASSERT_EQ(lines.size(), c.lines);
    QSet<QChar> seen;
    for (const QString& line : lines) {
        ASSERT_EQ(line.size(), c.length) << line.toStdString();
        for (const QChar unit : line) {
            ASSERT_TRUE(c.pool.contains(unit))
                << "unit U+" << std::hex << int(unit.unicode()) << " outside the pool";
            seen.insert(unit);
        }
    }
    if (c.coversPool) {
        // The pool is turned into a set as well, so a character written twice in it counts once.
        // As nothing outside the pool got this far, equal sizes mean equal sets.
        EXPECT_EQ(seen.size(), QSet<QChar>(c.pool.cbegin(), c.pool.cend()).size());
    }
}

// The lambda at the end makes each case's name part of the test's name, so the names must be
// unique and hold only letters, digits and underscores. For NoLookAlikes the pool is 4 digits, 24
// lower-case and 18 upper-case letters and the other characters, 70 in all.
INSTANTIATE_TEST_SUITE_P(
    Cli, GenerateRandom,
    testing::Values(
        RandomCase{"Defaults", {}, 1, 8, expected::DefaultPool, false},
        RandomCase{"DefaultPoolWhole", {"-l", "20000"}, 1, 20000, expected::DefaultPool, true},
        RandomCase{"CountAndLength", {"-n", "5", "-l", "16"}, 5, 16, expected::DefaultPool, false},
        RandomCase{"LongOptionsAndCompactValues", {"--count=3", "-l12"}, 3, 12, expected::DefaultPool, false},
        RandomCase{"DigitsOnly",
                   {"--no-lower", "--no-upper", "--no-others", "-l", "2000"},
                   1,
                   2000,
                   "0123456789",
                   true},
        RandomCase{"LettersOnly",
                   {"--no-digits", "--no-others", "-n", "40", "-l", "100"},
                   40,
                   100,
                   expected::Lower + expected::Upper,
                   true},
        RandomCase{"OthersReplaced",
                   {"--others", "x y", "--no-digits", "--no-lower", "--no-upper", "-l", "500"},
                   1,
                   500,
                   "x y",
                   true},
        RandomCase{"OthersInUtf8",
                   {"--others", "é€", "--no-digits", "--no-lower", "--no-upper", "-l", "200"},
                   1,
                   200,
                   "é€",
                   true},
        RandomCase{
            "LengthAboveTheWindowsRange", {"-n", "2", "-l", "1500"}, 2, 1500, expected::DefaultPool, false},
        RandomCase{"LongestLength", {"-l", "1000000"}, 1, 1000000, expected::DefaultPool, true},
        RandomCase{"NoLookAlikes",
                   {"--no-look-alikes", "-l", "20000"},
                   1,
                   20000,
                   "3479abcdefghijkmnpqrstuvwxyzACEFHJKLMNPRTUVWXY" + expected::DefaultOthers,
                   true},
        RandomCase{"NoLookAlikesInOthers",
                   {"--no-look-alikes", "--others", "|x0", "--no-lower", "--no-upper", "-l", "500"},
                   1,
                   500,
                   "3479x",
                   true},
        RandomCase{"ManyPasswordsAcrossChunks",
                   {"-n", "100000", "-l", "16"},
                   100000,
                   16,
                   expected::DefaultPool,
                   true}),
    [](const auto& info) { return std::string(info.param.name); });

// One call of 'generate' with a keyword. Only the digits are random there, so a pattern describes
// the whole password.
struct MemorableCase {
    const char* name;
    QStringList args;
    qsizetype lines;
    // UTF-8 text, matched against the whole line; digits are written [1-9] because 0 is not among
    // those the program appends.
    const char* pattern;
};

void PrintTo(const MemorableCase& c, std::ostream* os) {
    *os << c.name;
}

class GenerateMemorable : public testing::TestWithParam<MemorableCase> {};

// The keyword is repeated as often as it fits whole, and digits fill the rest: 7 letters in 16
// characters give 2 × 7 = 14 letters and 2 digits.
TEST_P(GenerateMemorable, RepeatsTheNormalisedKeyword) {
    const MemorableCase& c = GetParam();
    const Result r = runCli(QStringList{"generate"} + c.args);
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QStringList lines = outputLines(r.out);
    ASSERT_EQ(lines.size(), c.lines);
    // anchoredPattern ties the pattern to both ends, so a line with anything extra before or after
    // the keyword and digits fails.
    const QRegularExpression pattern(QRegularExpression::anchoredPattern(QString::fromUtf8(c.pattern)));
    for (const QString& line : lines)
        EXPECT_TRUE(pattern.match(line).hasMatch()) << line.toStdString();
}

// The cases fix the letter case as well: "bRANTEL" becomes "Brantel", cut to "Brant" at length 5,
// while the first letter of "éCOLE" stays small because it is not ASCII. With 50 lines of "xY" at
// length 7, each has 3 × 2 letters and one digit.
INSTANTIATE_TEST_SUITE_P(
    Cli, GenerateMemorable,
    testing::Values(
        MemorableCase{"TwiceAndTwoDigits", {"--keyword", "Brantel", "-l", "16"}, 1, "BrantelBrantel[1-9]{2}"},
        MemorableCase{"DefaultLength", {"-k", "brantel"}, 1, "Brantel[1-9]"},
        MemorableCase{"MixedCaseShortened", {"-k", "bRANTEL", "-l", "5"}, 1, "Brant"},
        MemorableCase{"ManyShortKeyword", {"-k", "xY", "-l", "7", "-n", "50"}, 50, "XyXyXy[1-9]"},
        MemorableCase{"NonAsciiKeepsItsCase", {"-k", "éCOLE", "-l", "11"}, 1, "écoleécole[1-9]"},
        MemorableCase{
            "ClassFlagsIgnored", {"-k", "Brantel", "--no-digits", "-l", "9"}, 1, "Brantel[1-9]{2}"}),
    [](const auto& info) { return std::string(info.param.name); });

// Each refusal must give its exact message, print nothing on standard output and leave the folder
// empty, whether or not a file was asked for.
TEST(Cli, OptionsThatAllowNoPasswordNameTheCauseAndSaveNothing) {
    const QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString list = folder.filePath("list.txt");
    // Ends the messages with exit code 2 only: a wrong value points to the help, while options
    // that are valid one by one but leave nothing to draw from do not.
    const QString usage = "\nTry 'quillon-cli generate --help' for more information.\n";
    struct Case {
        QStringList args;
        int exitCode;
        QString message;
    };
    // A set of blanks alone counts as empty. In "|0 O" with --no-look-alikes the three visible
    // characters go and a blank is left, so the message names the look-alikes as the cause; with "
    // " the set was empty before, so it does not.
    const Case cases[] = {
        {{"--others", " ", "--no-digits", "--no-lower", "--no-upper"},
         1,
         "quillon-cli: Character set cannot be empty!\n"},
        {{"--no-digits", "--no-lower", "--no-upper", "--no-others"},
         1,
         "quillon-cli: Character set cannot be empty!\n"},
        {{"--others", "|0 O", "--no-digits", "--no-lower", "--no-upper", "--no-look-alikes"},
         1,
         "quillon-cli: Character set cannot be empty! (--no-look-alikes left out every character: "
         "0 O o D Q 1 I l | B 8 G 6 S 5 Z 2)\n"},
        {{"--others", " ", "--no-digits", "--no-lower", "--no-upper", "--no-look-alikes"},
         1,
         "quillon-cli: Character set cannot be empty!\n"},
        {{"--each-class", "-l", "3"},
         1,
         "quillon-cli: The length must be at least 4 to use each of the 4 chosen classes.\n"},
        {{"--each-class", "-l", "1", "--no-others", "--no-upper"},
         1,
         "quillon-cli: The length must be at least 2 to use each of the 2 chosen classes.\n"},
        {{"--keyword", ""}, 2, "quillon-cli: Invalid value '' for --keyword: it must not be empty." + usage},
        {{"-k", "", "-l", "5"},
         2,
         "quillon-cli: Invalid value '' for --keyword: it must not be empty." + usage},
        {{"-l", "0"}, 2, "quillon-cli: Invalid value '0' for --length: it must be at least 1." + usage},
        {{"-l", "-5", "-n", "4"},
         2,
         "quillon-cli: Invalid value '-5' for --length: it must be at least 1." + usage},
        {{"-l", "2147483647"},
         2,
         "quillon-cli: Invalid value '2147483647' for --length: it must be at most 1000000." + usage},
        {{"-l", "1000001"},
         2,
         "quillon-cli: Invalid value '1000001' for --length: it must be at most 1000000." + usage},
    };
    for (const Case& c : cases) {
        // Each case runs twice, to standard output and with -o, so that a check made only after
        // the file is created would show.
        for (const QStringList& output : {QStringList{}, QStringList{"-o", list}}) {
            const Result r = runCli(QStringList{"generate"} + c.args + output);
            const std::string shown = (c.args + output).join(u' ').toStdString();
            EXPECT_EQ(r.exitCode, c.exitCode) << shown;
            EXPECT_EQ(r.err, c.message) << shown;
            EXPECT_TRUE(r.out.isEmpty()) << shown;
            // Also catches a temporary file left under another name, which a look for list.txt
            // alone would miss.
            EXPECT_TRUE(QDir(folder.path()).isEmpty()) << shown;
        }
    }
}

// A word list of its own: dice digits, words of several lengths, one beyond ASCII.
struct WordListFile {
    // The constructor's body runs after the members below are set up, so the folder exists and
    // path is known when the file is written.
    WordListFile() { writeFile(path, "11111\talpha\n11112\tbeta\n11113\tgamma\n11114\td\xC3\xA9lta\n"); }
    // Must stay declared before path, whose initialiser uses it: members are set up in the order
    // of declaration. The folder and the list in it go away with this object.
    const QTemporaryDir folder;
    const QString path = folder.filePath("words.txt");
};

// One call of 'passphrase' on the four-word list, described by the number of words, the text
// between them and whether words start with a capital.
struct PassphraseCase {
    const char* name;
    QStringList args;
    qsizetype lines;
    int words;
    // UTF-8 text, escaped before it goes into a pattern, so that " + " is taken as it stands.
    const char* separator;
    bool capitalised;
};

void PrintTo(const PassphraseCase& c, std::ostream* os) {
    *os << c.name;
}

class Passphrase : public testing::TestWithParam<PassphraseCase> {};

// Builds one pattern from the case: a word, then separator and word repeated words - 1 times. One
// word gives {0}, that is a word and no separator.
TEST_P(Passphrase, JoinsWordsOfTheListBySeparator) {
    const PassphraseCase& c = GetParam();
    const WordListFile list;
    const Result r = runCli(QStringList{"passphrase", "--wordlist", list.path} + c.args);
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
    const QString word = c.capitalised ? "(Alpha|Beta|Gamma|Délta)" : "(alpha|beta|gamma|délta)";
    // The first arg call fills %1 and %2 in one pass; the second fills %3, the only marker left,
    // with the repeat count. Three words joined by "-" end in {2}.
    const QRegularExpression pattern(QRegularExpression::anchoredPattern(
        QStringLiteral("%1(%2%1){%3}")
            .arg(word, QRegularExpression::escape(QString::fromUtf8(c.separator)))
            .arg(c.words - 1)));
    const QStringList lines = outputLines(r.out);
    ASSERT_EQ(lines.size(), c.lines);
    QSet<QString> seen;
    for (const QString& line : lines) {
        ASSERT_TRUE(pattern.match(line).hasMatch()) << line.toStdString();
        seen.insert(line);
    }
    // Only large outputs are checked for variety. Four words in six places give 4^6 = 4096
    // passphrases, so 100000 equal lines would mean that nothing is drawn at random, while a
    // single line proves nothing.
    if (c.lines >= 1000) {
        EXPECT_GT(seen.size(), 1) << "not all the same";
    }
}

// The middle dot as separator takes two bytes in UTF-8, so over 100000 lines it also shows whether
// characters survive where the output is handed over in pieces.
INSTANTIATE_TEST_SUITE_P(
    Cli, Passphrase,
    testing::Values(
        PassphraseCase{"Defaults", {}, 1, 6, "-", false},
        PassphraseCase{"WordsAndCount", {"-w", "3", "-n", "50"}, 50, 3, "-", false},
        PassphraseCase{"OneWordNoSeparator", {"-w", "1", "-s", "", "-n", "20"}, 20, 1, "", false},
        PassphraseCase{
            "CapitalisedAndSpaced", {"--words=5", "--separator= + ", "--capitalise"}, 1, 5, " + ", true},
        PassphraseCase{"FortyWordsJoined", {"-w", "40", "-s", ""}, 1, 40, "", false},
        PassphraseCase{"ManyAcrossChunks", {"-n", "100000", "-s", "·"}, 100000, 6, "·", false}),
    [](const auto& info) { return std::string(info.param.name); });

// Each line of out with what pattern captures (group 1 and on) left out of it matches the
// plain form: words of the list between separators.
void expectLines(const QString& out, int count, const QRegularExpression& pattern,
                 const QRegularExpression& plain) {
    const QStringList lines = outputLines(out);
    // ASSERT in a helper returns from the helper only; the calling test goes on with its next
    // case.
    ASSERT_EQ(lines.size(), count);
    for (const QString& line : lines) {
        const QRegularExpressionMatch m = pattern.match(line);
        ASSERT_TRUE(m.hasMatch()) << line.toStdString();
        QString rest = line;
        // Removes the captures from the last to the first, because taking out a piece moves
        // everything after it: the positions of earlier groups stay right. A pattern without
        // groups, such as ".*", leaves the line as it is.
        for (int group = m.lastCapturedIndex(); group >= 1; --group)
            if (m.capturedStart(group) >= 0) rest.remove(m.capturedStart(group), m.capturedLength(group));
        // What is left once the added characters are gone must be the plain passphrase. For
        // "al7pha-beta-gamma" that is "alpha-beta-gamma".
        EXPECT_TRUE(plain.match(rest).hasMatch()) << line.toStdString();
    }
}

// Counts by hand how many passphrases each set of options allows and compares log2 of that with
// the figure the program reports, then checks that the 200 lines really have that form.
TEST(Cli, PassphraseExtrasCountInTheirBits) {
    const WordListFile list;
    // alpha, beta, gamma, délta: the places of one character in a word, over the list.
    const double places = 6 + 5 + 6 + 6;
    // A second character is put into a word that already has one, so a word of 5 letters has 6 × 7
    // ordered places and "beta" 5 × 6: 3 × 42 + 30 = 156.
    const double pairs = 3 * 7 * 6 + 6 * 5; // and of two
    const QString word = "(?:alpha|beta|gamma|délta)";
    // Takes the separator as a piece of a pattern, not as plain text, so a case can pass a set
    // such as "[_.]" for separators drawn at random.
    const auto joined = [&](int words, const QString& separator) {
        return QRegularExpression(QRegularExpression::anchoredPattern(
            QStringLiteral("%1(?:%2%1){%3}").arg(word, separator).arg(words - 1)));
    };
    // One digit in 3 words: 3 choices of the word that holds it, 23 of that word and the place in
    // it, 4 × 4 of the other two words and 10 of the digit, 11040 in all or 13.43 bits. With
    // --separators, 3 words of 2 bits and 2 gaps of 1 bit make 8.
    const struct {
        QStringList args;
        // 0 marks the case that is refused and has no bits to report.
        double bits;
        QString pattern; // what the extras add, captured
        // With --min-bits the program chooses this number: 10 words of 2 bits reach 20. With two
        // separators n words give 3n - 1 bits, so 6 words stop at 17 and 7 reach 20, enough for
        // the 19 asked for.
        int words;
        QString separator;
    } cases[] = {
        {{"-w", "3", "--digit"}, std::log2(3 * places * 16 * 10), "[^0-9]*([0-9])[^0-9]*", 3, "-"},
        {{"-w", "3", "--digits", "7"}, std::log2(3 * places * 16), "[^7]*(7)[^7]*", 3, "-"},
        {{"-w", "2", "--symbols", "!?", "--digits", "5"},
         // each in a word of its own, or both in one; one digit, two symbols
         std::log2((2 * 1 * places * places + 2 * pairs * 4) * 1 * 2),
         "[^!?5]*([!?5])[^!?5]*([!?5])[^!?5]*",
         2,
         "-"},
        {{"-w", "3", "--separators", "_."}, 6 + 2, ".*", 3, "[_.]"},
        {{"--min-bits", "20"}, 20, ".*", 10, "-"},
        {{"--min-bits", "19", "--separators", "+="}, 20, ".*", 7, "[+=]"}, // 3 bits a word and gap, less 1
        {{"-w", "2", "--min-word-length", "5"}, 2 * std::log2(3.0), ".*", 2, "-"},
        {{"-w", "2", "--max-word-length", "4"}, 0, ".*", 2, "-"}, // beta alone: refused below
    };
    for (const auto& c : cases) {
        const std::string shown = c.args.join(u' ').toStdString();
        const Result r =
            runCli(QStringList{"passphrase", "--wordlist", list.path, "--entropy", "-n", "200"} + c.args);
        // A maximum of 4 letters leaves "beta" alone, and one word is no choice, so the command
        // fails and the message tells how many words were left.
        if (c.bits == 0) {
            EXPECT_EQ(r.exitCode, 1) << shown;
            EXPECT_TRUE(r.err.contains("holds 1 words of 1 to 4 characters")) << r.err.toStdString();
            continue;
        }
        ASSERT_EQ(r.exitCode, 0) << shown << ": " << r.err.toStdString();
        // The whole of standard error is compared, so a stray warning fails the case as well.
        EXPECT_EQ(r.err, QString::number(c.bits, 'f', 2) + " bits\n") << shown;
        expectLines(r.out, 200, QRegularExpression(QRegularExpression::anchoredPattern(c.pattern)),
                    joined(c.words, c.separator));
    }
    // A symbol that is also the separator: every line still reads as the words with one symbol.
    const Result r =
        runCli({"passphrase", "--wordlist", list.path, "-n", "300", "-w", "3", "--symbols", "-"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    for (const QString& line : outputLines(r.out)) {
        bool readable = false;
        // Tries each "-" in turn as the added symbol: with that one removed, the line must read as
        // three words joined by "-". The position alone does not tell which of the three it is.
        for (qsizetype at = line.indexOf(u'-'); at >= 0 && !readable; at = line.indexOf(u'-', at + 1))
            readable = joined(3, "-").match(QString(line).remove(at, 1)).hasMatch();
        EXPECT_TRUE(readable) << line.toStdString();
    }
}

// Reads the picture back instead of comparing it with a stored one: the blocks drawn on standard
// error are decoded and must give exactly the password printed on standard output.
TEST(Cli, QrDrawsTheOnePasswordOnStandardErrorAndPrintsItOnStandardOutput) {
    const WordListFile list;
    for (const QStringList& args :
         {QStringList{"generate", "--qr", "-l", "40"}, QStringList{"generate", "--qr", "--entropy"},
          QStringList{"passphrase", "--wordlist", list.path, "-w", "12", "--digit", "--qr"}}) {
        const std::string shown = args.join(u' ').toStdString();
        const Result r = runCli(args);
        ASSERT_EQ(r.exitCode, 0) << shown << ": " << r.err.toStdString();
        const QStringList lines = outputLines(r.out);
        ASSERT_EQ(lines.size(), 1) << shown;
        QString blocks = r.err;
        // With --entropy the line of bits comes before the picture and would disturb the decoding,
        // so it is checked and cut off first.
        if (args.contains("--entropy")) {
            EXPECT_TRUE(blocks.startsWith("51.41 bits\n")) << shown;
            blocks = blocks.section(u'\n', 1);
        }
        EXPECT_EQ(decodeQrImage(imageOfTerminalBlocks(blocks), "pgm"), lines[0].toUtf8()) << shown;
    }
    // One picture shows one password, and the password has to be on standard output beside it, so
    // more than one password or a file is refused as wrong usage.
    for (const QStringList& args : {QStringList{"generate", "--qr", "-n", "2"},
                                    QStringList{"passphrase", "--wordlist", list.path, "--qr", "-o", "x"}}) {
        const Result r = runCli(args);
        EXPECT_EQ(r.exitCode, 2) << args.join(u' ').toStdString();
        EXPECT_TRUE(r.out.isEmpty());
    }
}

TEST(Cli, PassphrasesOfTheSystemsListAndSavedToAFile) {
    // Without this package there may be no list to use by default, and the figures below hold for
    // this list only.
    if (!QFile::exists("/usr/lib/python3/dist-packages/diceware/wordlists/wordlist_en_eff.txt"))
        GTEST_SKIP() << "the diceware package is not installed";
    const Result r = runCli({"passphrase", "--entropy"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // Six words from the 7776 of this list: 6 × log2 7776 = 77.55.
    EXPECT_EQ(r.err, "77.55 bits\n");
    // Some words of the list have a hyphen of their own, so the number of parts is left open here
    // and only a lower bound is checked next.
    EXPECT_TRUE(
        QRegularExpression(QRegularExpression::anchoredPattern("[a-z]+(-[a-z]+)*\n")).match(r.out).hasMatch())
        << r.out.toStdString();
    // Six words have five separators between them; hyphens inside words can only add to that.
    EXPECT_GE(r.out.count(u'-'), 5);

    const QTemporaryDir folder;
    const QString list = folder.filePath("list.txt");
    ASSERT_EQ(runCli({"passphrase", "-w", "4", "-s", " ", "-n", "1000", "-o", list}).exitCode, 0);
    EXPECT_EQ(fileMode(list), mode_t(0600));
    const QByteArray bytes = readFile(list);
    // A saved list starts with the byte-order mark, which standard output does not carry; it is
    // cut off before the lines are counted.
    ASSERT_TRUE(bytes.startsWith(expected::Bom));
    const QList<QByteArray> lines = bytes.mid(expected::Bom.size()).split('\n');
    // 1000 lines that each end in LF split into 1000 pieces and an empty one. Each piece still
    // ends with its CR, which the loop checks.
    ASSERT_EQ(lines.size(), 1001);
    EXPECT_TRUE(lines.last().isEmpty());
    for (qsizetype i = 0; i < 1000; ++i) {
        ASSERT_TRUE(lines[i].endsWith('\r'));
        // Four words joined by blanks have three of them, and the words of this list contain none.
        ASSERT_EQ(lines[i].count(' '), 3) << lines[i].toStdString();
    }
}

// The emoji takes two UTF-16 units and é one. A length of 10 must mean ten characters, and a pair
// must not be torn apart, on either way out.
TEST(Cli, CharactersOfTwoUnitsComeWholeOnEveryOutput) {
    const QTemporaryDir folder;
    const QString saved = folder.filePath("list.txt");
    const QStringList args = {"generate", "--others", "é😀", "--no-digits", "--no-lower", "--no-upper",
                              "-l",       "10",       "-n", "2000",        "--entropy"};
    const Result printed = runCli(args);
    ASSERT_EQ(printed.exitCode, 0) << printed.err.toStdString();
    // Ten characters from a set of two: 10 × log2 2 = 10 bits. Counting the set in units would
    // make it three and give 15.85.
    EXPECT_EQ(printed.err, "10.00 bits\n");
    // The same options once more, saved to a file. The passwords differ from those printed, so
    // both outputs are checked by the same rules and not against each other.
    ASSERT_EQ(runCli(args + QStringList{"-o", saved}).exitCode, 0);
    const QByteArray bytes = readFile(saved);
    ASSERT_TRUE(bytes.startsWith(expected::Bom));
    // Decoding may fail, and then there is no text: bytes cut inside a character are caught here
    // and not turned into replacement characters.
    const std::optional<QString> text = decodeUtf8(bytes.mid(expected::Bom.size()));
    ASSERT_TRUE(text);
    for (const QStringList& lines : {outputLines(printed.out), text->split("\r\n", Qt::SkipEmptyParts)}) {
        ASSERT_EQ(lines.size(), 2000);
        QSet<uint> seen;
        for (const QString& line : lines) {
            // Counts whole characters: a line has 10 of these but between 10 and 20 UTF-16 units.
            const QList<uint> characters = line.toUcs4();
            ASSERT_EQ(characters.size(), 10) << line.toStdString();
            for (const uint c : characters) {
                // U+00E9 is é and U+1F600 the emoji. Half of a torn pair would show up as some
                // other number.
                ASSERT_TRUE(c == 0xE9 || c == 0x1F600) << line.toStdString();
                seen.insert(c);
            }
        }
        // In 2000 lines of ten draws each character is practically certain to occur, so a set of
        // one means that the other is not drawn at all.
        EXPECT_EQ(seen.size(), 2);
    }
}

// Reads the table of installed word lists and checks that its columns agree with each other and
// with what 'passphrase' then reports for one of the lists.
TEST(Cli, TheSystemsListsByNameInSeveralLanguages) {
    const Result listed = runCli({"wordlists"});
    ASSERT_EQ(listed.exitCode, 0) << listed.err.toStdString();
    EXPECT_TRUE(listed.err.isEmpty()) << listed.err.toStdString();
    const QStringList lines = outputLines(listed.out);
    // How many lists there are depends on the packages installed on the machine, so a short table
    // skips the test and does not fail it.
    if (lines.size() < 10) GTEST_SKIP() << "diceware and xkcdpass are not both installed";
    // name, language, distinct words, bits a word
    const QRegularExpression line(
        QRegularExpression::anchoredPattern("([a-z-]+) +(\\S.*\\S) +([0-9]+) +([0-9]+\\.[0-9]{2})"));
    // A set, because several lists can share a language.
    QSet<QString> languages;
    for (const QString& text : lines) {
        const QRegularExpressionMatch m = line.match(text);
        ASSERT_TRUE(m.hasMatch()) << text.toStdString();
        languages.insert(m.captured(2));
        // The bits a word are log2 of the number of distinct words, so a list of 7776 has to show
        // 12.92.
        EXPECT_EQ(m.captured(4), QString::number(std::log2(m.captured(3).toDouble()), 'f', 2));
        // Only the list named "de" is also used for passphrases, by its name and not by a path:
        // four words must give four times the bits of one.
        if (m.captured(1) != "de") continue;
        const Result r = runCli({"passphrase", "--wordlist", "de", "-w", "4", "--entropy"});
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        EXPECT_EQ(r.err, QString::number(4 * std::log2(m.captured(3).toDouble()), 'f', 2) + " bits\n");
    }
    // Removes the one language that proves nothing about variety, so that four others must be
    // left.
    languages.remove("English");
    EXPECT_GE(languages.size(), 4);
    EXPECT_TRUE(languages.contains("German"));
}

// Fixes the figure for each way of making passwords. Passwords still go to standard output or to
// the file, so a script can read them without filtering out the bits.
TEST(Cli, EntropyGoesToStandardErrorInBitsWithTwoDecimals) {
    const WordListFile list;
    const QTemporaryDir folder;
    struct Case {
        QStringList args;
        const char* bits;
    };
    // Only what is random counts: the repeated keyword adds nothing, and its two digits from 1 to
    // 9 give 81 results. With one digit and one letter required there are 2 orders × 10 × 26 = 520
    // passwords, 9.02 bits.
    const Case cases[] = {
        {{"generate"}, "51.41 bits\n"}, // 8 × log2 86
        {{"generate", "-l", "2", "--no-upper", "--no-others", "--each-class"},
         "9.02 bits\n"}, // log2 (2 × 10 × 26)
        {{"generate", "-k", "Brantel", "-l", "16"},
         "quillon-cli: warning: --keyword on the command line can be read by every user of this machine "
         "while "
         "the program runs (in /proc), and every password holds the keyword.\n"
         "6.34 bits\n"},                                                     // 2 × log2 9
        {{"generate", "--no-look-alikes", "-l", "12"}, "73.55 bits\n"},      // 12 × log2 70
        {{"passphrase", "--wordlist", list.path, "-w", "3"}, "6.00 bits\n"}, // 3 × log2 4
        {{"passphrase", "--wordlist", list.path, "-w", "40", "-o", folder.filePath("list.txt")},
         "80.00 bits\n"},
    };
    for (const Case& c : cases) {
        const Result r = runCli(c.args + QStringList{"--entropy"});
        const std::string args = c.args.join(u' ').toStdString();
        EXPECT_EQ(r.exitCode, 0) << args;
        // An exact comparison, so the keyword's warning has to come before the bits and the other
        // cases must give no warning.
        EXPECT_EQ(r.err, c.bits) << args;
    }
}

// Options that allow one password only give it every time: the program says so on
// standard error (the bits are 0), and --min-bits refuses them.
TEST(Cli, OptionsThatAllowOnePasswordOnlySaySoAndMinBitsRefusesThem) {
    const QTemporaryDir folder;
    const QString twoCases = folder.filePath("apple.txt");
    // Two different words as the list stands, which --capitalise turns into the same word. The
    // list is accepted, yet no choice is left.
    writeFile(twoCases, "apple\nApple\n");
    const QString zeroBits =
        "quillon-cli: warning: these options allow one result only, of 0 bits: anyone who "
        "knows them knows it.\n";
    const QString keywordWarning =
        "quillon-cli: warning: --keyword on the command line can be read by every "
        "user of this machine while the program runs (in /proc), and every password "
        "holds the keyword.\n";
    struct Case {
        const char* what;
        QStringList args;
        // Empty where the result is random; the loop then leaves standard output unchecked and
        // looks at the messages alone.
        QString out;
        QString err;
    };
    // These cases can compare whole passwords, because only one is possible. The last one has two
    // characters and length 3, so 2^3 = 8 passwords and 3 bits, and must not bring the warning.
    const Case cases[] = {
        {"one character to draw from",
         {"generate", "--no-digits", "--no-lower", "--no-upper", "--others", "a", "-n", "2"},
         "aaaaaaaa\naaaaaaaa\n",
         zeroBits},
        {"a keyword as long as the password",
         {"generate", "-k", "x", "-l", "1"},
         "X\n",
         keywordWarning + zeroBits},
        {"two words that capitals make one",
         {"passphrase", "--wordlist", twoCases, "--capitalise", "-w", "3"},
         "Apple-Apple-Apple\n",
         zeroBits},
        {"rules that allow one character",
         {"generate", "--rules", "allowed: [a]; maxlength: 4"},
         "aaaa\n",
         zeroBits},
        {"two characters: no warning",
         {"generate", "--no-digits", "--no-lower", "--no-upper", "--others", "ab", "--entropy", "-l", "3"},
         {},
         "3.00 bits\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Result r = runCli(c.args);
        EXPECT_EQ(r.exitCode, 0);
        if (!c.out.isEmpty()) {
            EXPECT_EQ(r.out, c.out);
        }
        // Where both warnings apply, the one about the keyword comes first.
        EXPECT_EQ(r.err, c.err);
    }
    // Asked for bits, such options are refused, and nothing is saved.
    const QString list = folder.filePath("list.txt");
    // One character gives log2 1 = 0 bits at any length, so no length reaches 10 bits. The program
    // has to notice that and stop, and must not create the file.
    const Result r = runCli({"generate", "--no-digits", "--no-lower", "--no-upper", "--others", "a",
                             "--min-bits", "10", "-o", list});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, "quillon-cli: No length up to 1000000 gives 10 bits with these options. They allow one "
                     "password only, of 0 bits at any length.\n");
    EXPECT_FALSE(QFile::exists(list));
    const Result ruled = runCli({"generate", "--rules", "allowed: [a]", "--min-bits", "10"});
    EXPECT_EQ(ruled.exitCode, 1);
    EXPECT_TRUE(ruled.out.isEmpty());
    // Only the start is compared, which leaves the upper end of the range of lengths open.
    EXPECT_TRUE(ruled.err.startsWith("quillon-cli: No length from 1 to ")) << ruled.err.toStdString();
}

// The shortest length that can hold four classes is the hardest case: each password must have
// exactly one character of each.
TEST(Cli, EachClassGivesPasswordsThatHoldEveryClass) {
    // Of all 86^4 passwords only 24 × 10 × 26 × 26 × 24, about 7 in 100, hold the four classes, so
    // 3000 lines could not pass if the option did nothing.
    const Result r = runCli({"generate", "--each-class", "-l", "4", "-n", "3000"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QStringList lines = outputLines(r.out);
    ASSERT_EQ(lines.size(), 3000);
    for (const QString& line : lines)
        for (const QString& members :
             {expected::Digits, expected::Lower, expected::Upper, expected::DefaultOthers})
            ASSERT_TRUE(std::ranges::any_of(line, [&](QChar u) { return members.contains(u); }))
                << line.toStdString() << " lacks one of " << members.toStdString();
}

// Each unusable list must end with exit code 1, a message that names the list and the reason, and
// no output file.
TEST(Cli, AWordListThatCannotBeUsedIsARuntimeFailureThatNamesIt) {
    const QTemporaryDir folder;
    const QString one = folder.filePath("one.txt");
    // The dice digits before the tab are no part of the word, so both lines give "same" and the
    // list has one distinct word.
    writeFile(one, "11111\tsame\nsame\n");
    const QString latin1 = folder.filePath("latin1.txt");
    // E9 is é in Latin-1, but in UTF-8 it opens a sequence of three bytes, and a line feed cannot
    // continue it.
    writeFile(latin1, "caf\xE9\nthe\n");
    const QString missing = folder.filePath("missing.txt");
    const QString list = folder.filePath("list.txt");
    const QString fifo = folder.filePath("fifo");
    // Opening a pipe for reading normally waits for a writer. The kind of file has to be checked
    // without that wait, or this case would run into the time limit.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString control = folder.filePath("control.txt");
    // A single digit is not taken for dice digits, so on the second line the tab stays part of the
    // word and is refused as a control character.
    writeFile(control, "11111\tone\n7\tseven\n");
    // /dev/zero never ends, so it must be refused by its kind before any reading starts.
    const struct {
        QString path;
        QString message;
    } cases[] = {
        // Refused at once: nothing ever writes into the pipe.
        {fifo, "quillon-cli: The word list \"" + fifo + "\" is not a regular file.\n"},
        {folder.path(), "quillon-cli: The word list \"" + folder.path() + "\" is not a regular file.\n"},
        {"/dev/zero", "quillon-cli: The word list \"/dev/zero\" is not a regular file.\n"},
        {control,
         "quillon-cli: Line 2 of the word list \"" + control + "\" holds a control character in its word.\n"},
        {one,
         "quillon-cli: The word list \"" + one + "\" holds only one word; a passphrase needs two or more.\n"},
        {latin1, "quillon-cli: The word list \"" + latin1 + "\" is not UTF-8 text.\n"},
        {missing, "quillon-cli: Cannot read the word list \"" + missing + "\": No such file or directory\n"},
    };
    for (const auto& c : cases) {
        const Result r = runCli({"passphrase", "--wordlist", c.path, "-o", list});
        EXPECT_EQ(r.exitCode, 1) << c.path.toStdString();
        EXPECT_EQ(r.err, c.message);
        EXPECT_FALSE(QFile::exists(list));
    }
}

// Saved where a test needs an older list in place. Its text matches no password a case asks for,
// so leftovers of it in a new list would be noticed.
const QByteArray OldList = expected::Bom + "an old list\r\nof two lines\r\n";

// One call of 'generate' that saves to a file, and the list that must be found there.
struct SaveCase {
    const char* name;
    // Must end with the output option itself, because the test appends the path as the next
    // argument.
    QStringList args;
    qsizetype lines;
    qsizetype length; // UTF-16 units of each password
    QString pool;
    bool replacesAnOldList;
};

void PrintTo(const SaveCase& c, std::ostream* os) {
    *os << c.name;
}

class GenerateToFile : public testing::TestWithParam<SaveCase> {};

// Checks the file byte by byte: mark, CR LF after each password, number and length of the lines,
// and that nothing but the list is left in the folder.
TEST_P(GenerateToFile, SavesTheMarkAndCrLfLinesForTheOwnerOnly) {
    const SaveCase& c = GetParam();
    const QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString list = folder.filePath("list.txt");
    if (c.replacesAnOldList) {
        writeFile(list, OldList);
        // Lets group and others read the old list, so the check for mode 0600 shows that saving
        // does not simply keep the old permissions.
        ASSERT_TRUE(QFile::setPermissions(list, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                                    QFile::ReadOther));
    }
    const Result r = runCli(QStringList{"generate"} + c.args + QStringList{list});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.isEmpty());
    EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
    EXPECT_EQ(fileMode(list), mode_t(0600));
    // Hidden entries are listed too, since a temporary file often has a name that starts with a
    // dot.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"list.txt"});

    const QByteArray bytes = readFile(list);
    ASSERT_TRUE(bytes.startsWith(expected::Bom));
    ASSERT_TRUE(bytes.endsWith("\r\n"));
    // Splits at LF only and leaves the CR at the end of each piece, so a line that ended in a bare
    // LF is caught.
    QList<QByteArray> lines = bytes.mid(expected::Bom.size()).split('\n');
    lines.removeLast();
    ASSERT_EQ(lines.size(), c.lines);
    for (const QByteArray& line : lines) {
        ASSERT_TRUE(line.endsWith('\r'));
        // Takes off the CR before the length is compared; the LF went with the split.
        const QString password = QString::fromUtf8(line.chopped(1));
        ASSERT_EQ(password.size(), c.length) << line.toStdString();
        for (const QChar unit : password)
            ASSERT_TRUE(c.pool.contains(unit))
                << "unit U+" << std::hex << int(unit.unicode()) << " outside the pool";
    }
}

// 100000 lines of 16 characters and CR LF make 1.8 million bytes. The case with an old list writes
// only three passwords, so bytes left over from something longer would show as extra lines.
INSTANTIATE_TEST_SUITE_P(
    Cli, GenerateToFile,
    testing::Values(
        SaveCase{
            "AcrossChunks", {"-n", "100000", "-l", "16", "-o"}, 100000, 16, expected::DefaultPool, false},
        SaveCase{"ReplacesAnOldListWholly", {"-n", "3", "--output"}, 3, 8, expected::DefaultPool, true},
        SaveCase{"OthersInUtf8",
                 {"--others", "é€", "--no-digits", "--no-lower", "--no-upper", "-n", "50", "-l", "7", "-o"},
                 50,
                 7,
                 "é€",
                 false}),
    [](const auto& info) { return std::string(info.param.name); });

// A file size limit makes write() fail with EFBIG once the output outgrows it, even for
// root, provided the program ignores SIGXFSZ, which would end it otherwise: the signal's
// default action is set here, so the program must ignore it by itself.
void smallFileLimit() {
    // Soft and hard limit are the same 65536 bytes, far below the 1.8 million that the failing
    // save needs.
    const rlimit limit{64 * 1024, 64 * 1024};
    // Called in the child before exec. The limit survives exec, so it holds for the program and
    // not for the test process.
    setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, SIG_DFL);
}

// A save either succeeds wholly or changes nothing. The failure comes after many bytes were
// accepted, which is when a half-written list could be left behind.
TEST(Cli, AFailedSaveLeavesNoFileOrTheOldOneUnchanged) {
    for (const bool oldListThere : {false, true}) {
        SCOPED_TRACE(oldListThere ? "over an old list" : "new file");
        const QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        const QString list = folder.filePath("list.txt");
        if (oldListThere) writeFile(list, OldList);
        // The last argument runs in the child and limits the size of its files; input and output
        // file stay empty.
        const Result r = runCli({"generate", "-n", "100000", "-l", "16", "-o", list}, {}, {}, smallFileLimit);
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_TRUE(r.out.isEmpty());
        EXPECT_TRUE(r.err.startsWith("quillon-cli: Cannot save")) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains("File too large")) << r.err.toStdString();
        // Everything in the folder is listed, hidden names included, so an unfinished temporary
        // file counts as a failure too.
        const QStringList left =
            QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        if (oldListThere) {
            EXPECT_EQ(left, QStringList{"list.txt"});
            // The old list must keep its bytes, not just its name: writing straight into it would
            // have destroyed them before the error came up.
            EXPECT_EQ(readFile(list), OldList);
        } else {
            EXPECT_TRUE(left.isEmpty()) << left.join(u' ').toStdString();
        }
    }
    const QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // A folder that does not exist is reported and not created on the way.
    const Result r = runCli({"generate", "-o", folder.filePath("no-such-folder/list.txt")});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.startsWith("quillon-cli: Cannot save")) << r.err.toStdString();
}

// The kind of file at path, as stat() sees it; 0 when there is none.
mode_t fileKind(const QString& path) {
    // The keyword struct is needed here, because stat is the name of a function as well.
    struct stat info {};
    // Follows symbolic links. S_IFMT keeps the bits for the kind of file and drops the
    // permissions, so the result compares directly with S_IFIFO, S_IFSOCK and the like.
    return stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & S_IFMT : 0;
}

// Makes a named pipe at path and opens it for reading and writing: it has a reader at
// once and keeps what is written. The descriptor, or -1.
int heldPipe(const QString& path) {
    // An existing file at path makes this fail with -1 as well, so the pipe is known to be a new
    // one.
    if (::mkfifo(QFile::encodeName(path).constData(), 0600) != 0) return -1;
    // With both directions open neither this call nor the program's open waits for a partner, and
    // O_NONBLOCK makes a read of an empty pipe return at once. The caller closes the descriptor.
    return ::open(QFile::encodeName(path).constData(), O_RDWR | O_NONBLOCK);
}

// Saving usually leaves a regular file of mode 0600; a pipe or device has to be written into and
// must still be a pipe or device afterwards.
TEST(Cli, SavesToANamedPipeOrADeviceAsItIs) {
    const QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString pipe = folder.filePath("pipe");
    const int reader = heldPipe(pipe);
    ASSERT_GE(reader, 0);
    // Three lines of 12 bytes and the 3 bytes of the mark are 39 bytes, which fit the pipe's
    // buffer, so the program can finish before anything is read.
    const Result r = runCli({"generate", "-n", "3", "-l", "10", "-o", pipe});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    char buffer[4096];
    // The program has ended, so all its bytes are waiting and one read gets them.
    const ssize_t got = ::read(reader, buffer, sizeof buffer);
    ::close(reader);
    EXPECT_EQ(fileKind(pipe), mode_t(S_IFIFO));
    // A failed read returns -1; this turns it into an empty array, on which the checks below fail
    // in the ordinary way.
    const QByteArray bytes(buffer, std::max<ssize_t>(got, 0));
    const QRegularExpression lines(
        QRegularExpression::anchoredPattern(QStringLiteral("([^\\r\\n]{10}\\r\\n){3}")));
    EXPECT_TRUE(bytes.startsWith(expected::Bom)) << bytes.toStdString();
    EXPECT_TRUE(lines.match(QString::fromUtf8(bytes.mid(expected::Bom.size()))).hasMatch())
        << bytes.toStdString();
    // QDir lists pipes and devices only with the System flag. The pipe must be the only entry, so
    // nothing was prepared beside it.
    EXPECT_EQ(
        QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
        QStringList{"pipe"});

    // A character device like /dev/null; only root may make one.
    const QString device = folder.filePath("null");
    // Skips only what follows; the checks on the pipe above have been made by then. Major 1, minor
    // 3 is the null device on Linux.
    if (::mknod(QFile::encodeName(device).constData(), S_IFCHR | 0666, ::makedev(1, 3)) != 0)
        GTEST_SKIP() << "this user may not make a device node";
    const Result d = runCli({"generate", "-n", "3", "-o", device});
    EXPECT_EQ(d.exitCode, 0) << d.err.toStdString();
    EXPECT_EQ(fileKind(device), mode_t(S_IFCHR));
}

// A larger buffer lets more passwords pass in one go. The program asks for it on either way out,
// and the test reads the size from its own end of the pipe.
TEST(Cli, APipeItWritesPasswordsIntoGetsAWideBuffer) {
    // 1 MiB, unless the system allows ordinary users less.
    const int allowed = readFile("/proc/sys/fs/pipe-max-size").trimmed().toInt();
    // Root may go beyond the system's limit for ordinary users. Anyone else gets at most that
    // limit, so the expected size is the smaller of the two numbers.
    const int wide = ::geteuid() == 0 ? 1 << 20 : std::min(1 << 20, allowed);
    for (const bool toOutput : {true, false}) {
        SCOPED_TRACE(toOutput ? "standard output" : "-o");
        const QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        const QString pipe = folder.filePath("pipe");
        // Stays open through the run. The size belongs to the pipe, which would vanish with its
        // last descriptor, and the new size could then not be read.
        const int reader = heldPipe(pipe);
        ASSERT_GE(reader, 0);
        ASSERT_EQ(::fcntl(reader, F_GETPIPE_SZ), 1 << 16) << "the usual buffer to start with";
        // As standard output the pipe is opened by the test's side and handed down; with -o the
        // program opens it by name.
        const Result r = toOutput ? runCli({"generate", "-n", "3"}, {}, pipe)
                                  : runCli({"generate", "-n", "3", "-o", pipe});
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
        EXPECT_EQ(::fcntl(reader, F_GETPIPE_SZ), wide);
        char buffer[4096];
        EXPECT_GT(::read(reader, buffer, sizeof buffer), 0) << "the passwords went through the pipe";
        ::close(reader);
    }
}

// Neither kind can take a list, and neither may be removed or replaced in the attempt: both must
// be of the same kind afterwards.
TEST(Cli, RefusesToSaveToAFolderOrASocket) {
    const QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString inner = folder.filePath("folder");
    ASSERT_TRUE(QDir(folder.path()).mkdir("folder"));
    const QString socketPath = folder.filePath("socket");
    const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(socket, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray socketName = QFile::encodeName(socketPath);
    // Leaves room for the zero byte at the end, which the cleared structure provides; a longer
    // name would overrun sun_path.
    ASSERT_LT(std::size_t(socketName.size()), sizeof address.sun_path);
    std::memcpy(address.sun_path, socketName.constData(), std::size_t(socketName.size()));
    // Binding is what creates the socket's entry in the folder. Nothing has to listen on it.
    ASSERT_EQ(::bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    struct Case {
        QString path;
        mode_t kind;
        QString reason;
    };
    const Case cases[] = {
        {inner, S_IFDIR, "Is a directory"},
        {socketPath, S_IFSOCK, "it is not a regular file, a named pipe or a character device"},
    };
    for (const Case& c : cases) {
        const Result r = runCli({"generate", "-o", c.path});
        EXPECT_EQ(r.exitCode, 1) << c.path.toStdString();
        EXPECT_EQ(r.err, "quillon-cli: Cannot save \"" + c.path + "\": " + c.reason + "\n");
        EXPECT_EQ(fileKind(c.path), c.kind) << c.path.toStdString();
    }
    EXPECT_TRUE(QDir(inner).isEmpty());
    // The names come sorted, hence "folder" before "socket"; System is needed to see the socket at
    // all.
    EXPECT_EQ(
        QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
        (QStringList{"folder", "socket"}));
    ::close(socket);
}

// -o through a symbolic link in a sticky folder that every user may write to (as /tmp is):
// followed only when the link is the user's own (or the folder owner's), as the kernel's
// rule for such links says; another user's link is refused, naming it, and the file it
// leads to keeps its bytes and its mode. Run as root and as nobody.
TEST(Cli, SavesThroughALinkInASharedStickyFolderOnlyWhenTheLinkIsTheUsers) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root can give files to other users";
    // The second id owns the links that belong to another user. It is neither of the two users the
    // program runs as, nor the owner of the shared folder, which is root.
    constexpr uid_t Nobody = 65534, Planter = 12345;
    for (const uid_t user : {uid_t(0), Nobody}) {
        for (const bool own : {false, true}) {
            SCOPED_TRACE((user == 0 ? "root, " : "nobody, ") +
                         std::string(own ? "own link" : "another's link"));
            QTemporaryDir root;
            ASSERT_TRUE(root.isValid());
            // A QTemporaryDir is open to its owner only, so the other user could not reach the
            // folders inside without this.
            ASSERT_EQ(::chmod(QFile::encodeName(root.path()).constData(), 0755), 0);
            const QString mine = root.filePath("mine"), shared = root.filePath("shared");
            const QString victim = mine + "/passwords.txt", link = shared + "/list.txt";
            ASSERT_TRUE(QDir(root.path()).mkdir("mine") && QDir(root.path()).mkdir("shared"));
            writeFile(victim, "kept\n");
            // A mode that saving would not give, so that the check at the end tells a list that
            // was replaced from one that was left alone.
            ASSERT_EQ(::chmod(QFile::encodeName(victim).constData(), 0640), 0);
            ASSERT_EQ(::chown(QFile::encodeName(victim).constData(), user, user), 0);
            ASSERT_EQ(::chown(QFile::encodeName(mine).constData(), user, user), 0);
            ASSERT_EQ(::chmod(QFile::encodeName(mine).constData(), 0700), 0);
            // 01777 is the sticky bit with write permission for all users, the combination that
            // makes links in this folder doubtful.
            ASSERT_EQ(::chmod(QFile::encodeName(shared).constData(), 01777), 0);
            ASSERT_EQ(::symlink(QFile::encodeName(victim).constData(), QFile::encodeName(link).constData()),
                      0);
            // lchown changes the owner of the link itself; chown would follow it and change the
            // file it leads to.
            ASSERT_EQ(
                ::lchown(QFile::encodeName(link).constData(), own ? user : Planter, own ? user : Planter), 0);
            const auto asUser = [user] {
                if (user == 0) return;
                // The order matters: once setuid has given up root, the groups could no longer be
                // changed. If a step fails the child ends with 126, so the program is not run as
                // root by mistake.
                if (::setgroups(0, nullptr) != 0 || ::setgid(Nobody) != 0 || ::setuid(Nobody) != 0)
                    ::_exit(126);
            };
            const Result r = runCli({"generate", "-n", "3", "-l", "10", "-o", link}, {}, {}, asUser);
            if (own) {
                EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
                // The new list went through the link into the target: three passwords, each ended
                // by CR LF, in place of the old text.
                EXPECT_EQ(readFile(victim).count("\r\n"), 3);
            } else {
                EXPECT_EQ(r.exitCode, 1);
                EXPECT_EQ(r.err, "quillon-cli: Cannot save \"" + link + "\": \"" + link +
                                     "\" is a symbolic link of another user in a folder that every user may "
                                     "write to; it is not followed\n");
                EXPECT_EQ(readFile(victim), "kept\n");
            }
            EXPECT_EQ(fileMode(victim), own ? 0600u : 0640u) << "a saved list is its owner's only";
            // No temporary file stays in the target's folder, which is where one would be if the
            // list is prepared beside the file it replaces.
            EXPECT_EQ(QDir(mine).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                      QStringList{"passwords.txt"});
            // Checked in both cases: the link must be neither replaced by the saved list nor
            // removed by the refusal.
            EXPECT_TRUE(QFileInfo(link).isSymLink());
        }
    }
}

// A text and the whole number of bits that 'estimate' prints for it, used for arguments and for
// standard input alike.
struct EstimateCase {
    QString text;
    int bits;
};

// For texts in small letters the figures agree with log2 26 = 4.70 bits for each different letter:
// "aaaa" 4.70 gives 5, "aab" 9.40 gives 9 and "abcdefgh" 37.60 gives 38.
const EstimateCase estimateCases[] = {
    {"", 0}, {"a", 5}, {"aaaa", 5}, {"aab", 9}, {" ", 7}, {"-a", 10}, {"é", 7}, {"😀", 13}, {"abcdefgh", 38},
};

TEST(Cli, EstimatesTextsGivenAsArguments) {
    // "--" ends the options; without it the text "-a" in the table would be read as one.
    QStringList args{"estimate", "--"};
    QString expected;
    for (const EstimateCase& c : estimateCases) {
        args.append(c.text);
        expected += QString::number(c.bits) + u'\n';
    }
    const Result r = runCli(args);
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    // One line for each text in the order given, an empty text included, which gets a 0.
    EXPECT_EQ(r.out, expected);
    // Every user of the machine can read them while the program runs: it says so.
    EXPECT_EQ(r.err,
              "quillon-cli: warning: a TEXT on the command line can be read by every user of this "
              "machine while the program runs (in /proc); give passwords on standard input instead.\n");
}

// The same table as lines of input. An empty line is a text and gets its 0, while no input at all
// gives no output.
TEST(Cli, EstimatesLinesOfStandardInput) {
    QByteArray lf, crlf;
    QString expected;
    for (const EstimateCase& c : estimateCases) {
        lf += c.text.toUtf8() + '\n';
        crlf += c.text.toUtf8() + "\r\n";
        expected += QString::number(c.bits) + u'\n';
    }
    struct Input {
        const char* name;
        QByteArray bytes;
        QString expected;
    };
    // In "a\r\r\n" one CR belongs to the line's end and the other is part of the text, so the
    // result is 11 and not the 5 of "a". A byte-order mark at the start adds nothing to the first
    // text.
    const Input inputs[] = {
        {"LF", lf, expected},
        {"CRLF with a byte-order mark", "\xEF\xBB\xBF" + crlf, expected},
        {"last line without LF", "aab\r\na", "9\n5\n"},
        {"only the last CR dropped", "a\r\r\n", "11\n"},
        {"nothing", "", ""},
    };
    for (const Input& input : inputs) {
        const Result r = runCli({"estimate"}, input.bytes);
        EXPECT_EQ(r.exitCode, 0) << input.name << ": " << r.err.toStdString();
        EXPECT_EQ(r.out, input.expected) << input.name;
        EXPECT_TRUE(r.err.isEmpty()) << input.name << ": no warning for what comes on standard input";
    }
}

// With --guesses each line has the guesser's bits after a tab, one decimal; the strength
// estimate before it stays what it was.
TEST(Cli, EstimatesTheGuessersBitsBesideTheStrength) {
    const QStringList texts = {"hunter2", "Tr0ub4dor&3", "correcthorsebatterystaple",
                               "",        "-a",          "\u00e9t\u00e9"};
    // The plain run gives the strengths to compare with, so this test holds no copy of those
    // numbers.
    const Result plain = runCli(QStringList{"estimate", "--"} + texts);
    const Result r = runCli(QStringList{"estimate", "--guesses", "--"} + texts);
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QStringList lines = r.out.split(u'\n');
    const QStringList strengths = plain.out.split(u'\n');
    // Splitting at LF leaves an empty piece after the last line, hence one more than the number of
    // texts.
    ASSERT_EQ(lines.size(), texts.size() + 1);
    EXPECT_EQ(lines.back(), "");
    std::vector<double> guesses;
    static const QRegularExpression oneDecimal(QStringLiteral("^[0-9]+\\.[0-9]$"));
    for (qsizetype i = 0; i < texts.size(); ++i) {
        const QStringList columns = lines[i].split(u'\t');
        ASSERT_EQ(columns.size(), 2) << lines[i].toStdString();
        // The first column must be the same text as without the option, compared line by line
        // through the shared index.
        EXPECT_EQ(columns[0], strengths[i]) << texts[i].toStdString();
        EXPECT_TRUE(oneDecimal.match(columns[1]).hasMatch()) << columns[1].toStdString();
        guesses.push_back(columns[1].toDouble());
    }
    // A word and a digit, a word with substitutions, four words; nothing to guess.
    EXPECT_LT(guesses[0], 16);
    // Checks the order and one upper bound and no exact figures, which leaves room for changes in
    // the guesser that keep weak texts below stronger ones.
    EXPECT_LT(guesses[0], guesses[1]);
    EXPECT_LT(guesses[1], guesses[2]);
    EXPECT_EQ(guesses[3], 0);
    // Standard input the same way.
    const Result piped = runCli({"estimate", "--guesses"}, texts.join(u'\n').toUtf8() + '\n');
    // The whole output is compared, the empty text in the middle included: on standard input it is
    // an empty line and still has its own result.
    EXPECT_EQ(piped.out, r.out);
}

// With --breach-list each line has the count found in the list after a tab, 0 when absent.
TEST(Cli, EstimatesCountTheTextsInABreachList) {
    const QTemporaryDir folder;
    const QString list = folder.filePath("breaches.txt");
    // Only these three texts are named in the list. The count of the second is large, which shows
    // that counts are printed in full.
    writeBreachList(list, {{"hunter2", 31046}, {"password", 9545824}, {"\u00e9t\u00e9", 3}}, 200'000);
    // "Hunter2" differs from a listed text in one letter's case and must be counted 0, so the
    // search is for the exact text.
    const QStringList texts = {"hunter2", "password", "letmein", "\u00e9t\u00e9", "Hunter2"};
    const QStringList counts = {"31046", "9545824", "0", "3", "0"};
    const Result plain = runCli(QStringList{"estimate", "--"} + texts);
    const QStringList strengths = plain.out.split(u'\n');
    QString expected;
    // Texts, strengths and counts belong together by index, so a text added to one list needs its
    // entry in the other.
    for (qsizetype i = 0; i < texts.size(); ++i)
        expected += strengths[i] + u'\t' + counts[i] + u'\n';
    const Result r = runCli(QStringList{"estimate", "--breach-list", list, "--"} + texts);
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, expected);
    // The joined input has no LF at the end; the last text must be counted all the same.
    const Result piped = runCli({"estimate", "--breach-list", list}, texts.join(u'\n').toUtf8());
    EXPECT_EQ(piped.exitCode, 0) << piped.err.toStdString();
    EXPECT_EQ(piped.out, expected);
    // Both: the guesser's bits, then the count.
    const Result both = runCli({"estimate", "--breach-list", list, "--guesses", "hunter2"});
    const QStringList columns = both.out.trimmed().split(u'\t');
    // Strength, guesser's bits and count, in that order whatever the order of the options: here
    // --breach-list was given first.
    ASSERT_EQ(columns.size(), 3) << both.out.toStdString();
    EXPECT_EQ(columns[0], strengths[0]);
    EXPECT_EQ(columns[2], "31046");
}

// A list that cannot be used stops the command before any estimate is printed, so a missing count
// is not mistaken for 0.
TEST(Cli, EstimatesRefuseABreachListThatCannotBeUsed) {
    const QTemporaryDir folder;
    const QString unsorted = folder.filePath("unsorted.txt");
    // Each line is a hash of 40 characters, a colon, one digit and CR LF, 44 bytes, so the third
    // line starts at byte 88, the place the message has to name. The first two are in order.
    writeFile(unsorted, breachHash("password") + ":3\r\n" + breachHash("hunter2") + ":4\r\n" +
                            breachHash("letmein") + ":5\r\n");
    const QString missing = folder.filePath("missing.txt");
    const struct {
        QString path;
        QString failure;
    } cases[] = {
        {unsorted, "quillon-cli: The breach list \"" + unsorted +
                       "\" cannot be used: the line at byte 88 (\"" +
                       QString::fromLatin1(breachHash("letmein")) +
                       ":5\") is out of order: the list must be sorted by hash.\n"},
        {missing,
         "quillon-cli: Cannot read the breach list \"" + missing + "\": No such file or directory\n"},
        {folder.path(), "quillon-cli: The breach list \"" + folder.path() + "\" is not a regular file.\n"},
    };
    for (const auto& c : cases) {
        const Result r = runCli({"estimate", "--breach-list", c.path, "hunter2"});
        EXPECT_EQ(r.exitCode, 1) << c.path.toStdString();
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, c.failure);
    }
}

// Looks for mistakes where one read ends and the next begins: lines cut in two, counted twice or
// lost.
TEST(Cli, EstimatesLargeInputsAndLongLines) {
    // Far more than one read's worth of lines, and a line longer than a read.
    QByteArray input;
    QString expected;
    // Short lines of 2 and 4 bytes in turn, 300000 bytes altogether, so that line ends fall at
    // varying places within the reads.
    for (int i = 0; i < 100000; ++i) {
        input += i % 2 ? "aab\n" : "a\n";
        expected += i % 2 ? "9\n" : "5\n";
    }
    // Repeating a letter adds nothing, so 300000 times "a" and a "b" is worth as much as "aab", 9
    // bits. The last line has no LF and still gets its estimate.
    input += QByteArray(300000, 'a') + "b\r\n" + QByteArray(200000, 'a');
    expected += "9\n5\n";
    const Result r = runCli({"estimate"}, input);
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    // Compared with == inside EXPECT_TRUE, because EXPECT_EQ would print both texts of about
    // 200000 characters on a failure.
    EXPECT_TRUE(r.out == expected) << "the estimates differ";
}

// Reads one line of the program's standard output, failing after a few seconds.
QByteArray readOutputLine(QProcess& process) {
    // Goes on waiting until a whole line is there, even if it arrives in pieces. The limit of 10
    // seconds applies to each wait for more data, and the text returned then appears in the failed
    // comparison.
    while (!process.canReadLine())
        if (!process.waitForReadyRead(10000)) return "(nothing within 10 s)";
    return process.readLine();
}

// Each answer is read before the next line is sent and while the input is still open. A program
// that kept its output until a buffer was full or the input ended would fail at the first line.
TEST(Cli, EstimatesEachLineAsItArrivesOnAPipe) {
    QProcess process;
    startCli(process, {"estimate"});
    for (const auto& [line, bits] :
         {std::pair{"abc\n", "14\n"}, std::pair{"a\n", "5\n"}, std::pair{"aab\n", "9\n"}}) {
        process.write(line);
        EXPECT_EQ(readOutputLine(process), bits) << line;
    }
    // The end of input must end the program without another line of output.
    process.closeWriteChannel();
    ASSERT_TRUE(process.waitForFinished(10000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    EXPECT_TRUE(process.readAllStandardOutput().isEmpty());
}

// Plays a user at a terminal through a pseudo-terminal: the test holds the master side and types,
// the program reads the other side as its standard input.
TEST(Cli, EstimatesTypedLinesUntilEndOfFileOnATerminal) {
    // O_NOCTTY keeps the new terminal from becoming the controlling terminal of the test process.
    const int terminal = ::posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(terminal, 0);
    ASSERT_EQ(::grantpt(terminal), 0);
    ASSERT_EQ(::unlockpt(terminal), 0);
    QProcess process;
    // Only standard input is the terminal. Output still comes through QProcess's pipe, so the
    // terminal's echo does not mix with the estimates.
    process.setStandardInputFile(QString::fromLocal8Bit(::ptsname(terminal)));
    startCli(process, {"estimate"});
    // Writes to the master side arrive as key presses and go through the terminal's line editing,
    // which is what gives Ctrl-D its meaning.
    const auto type = [&](const char* keys) { return ::write(terminal, keys, std::strlen(keys)); };
    type("abc\n");
    EXPECT_EQ(readOutputLine(process), "14\n");
    type("aab\n");
    EXPECT_EQ(readOutputLine(process), "9\n");
    // Ctrl-D after text hands the text over without LF; at the start of a line, it ends
    // the input, and the text before is the last line.
    type("a\x04");
    type("\x04");
    EXPECT_EQ(readOutputLine(process), "5\n");
    EXPECT_TRUE(process.waitForFinished(10000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    ::close(terminal);
}

// The first line that is not UTF-8 ends the command with exit code 1 and its line number.
// Estimates of the lines before it are still printed, and those after it are not.
TEST(Cli, EstimateInputIsUtf8Only) {
    struct Case {
        const char* name;
        QByteArray input;
        QString out;
        QString err;
    };
    const QString notUtf8 = "quillon-cli: Line %1 of the input is not valid UTF-8 text.\n";
    // The lengths are given where the bytes include zeros, which would end a plain string early.
    // ED A0 80 would be the surrogate U+D800, C0 AF a two-byte form of "/", and E2 82 lacks its
    // third byte.
    const Case cases[] = {
        {"UTF-16 little-endian mark",
         QByteArray("\xFF\xFE"
                    "a\0\n\0",
                    6),
         "", notUtf8.arg(1)},
        {"UTF-16 big-endian mark", QByteArray("\xFE\xFF\0a\0\n", 6), "", notUtf8.arg(1)},
        {"stray byte after good lines", "aab\na\nx\xFFy\nabc\n", "9\n5\n", notUtf8.arg(3)},
        {"surrogate in UTF-8 form", "a\n\xED\xA0\x80\n", "5\n", notUtf8.arg(2)},
        {"overlong form", "\xC0\xAF\n", "", notUtf8.arg(1)},
        {"cut-off sequence at the end", "a\n\xE2\x82", "5\n", notUtf8.arg(2)},
        {"only part of a byte-order mark", "\xEF\xBB", "", notUtf8.arg(1)},
        {"byte-order mark alone", "\xEF\xBB\xBF", "", ""},
    };
    for (const Case& c : cases) {
        const Result r = runCli({"estimate"}, c.input);
        // The expected code follows from the message: only the case with the whole byte-order mark
        // has none, and it prints nothing, as empty input does.
        EXPECT_EQ(r.exitCode, c.err.isEmpty() ? 0 : 1) << c.name;
        EXPECT_EQ(r.out, c.out) << c.name;
        EXPECT_EQ(r.err, c.err) << c.name;
    }
}

// The same rule for arguments, but with exit code 2, as a wrong argument is a matter of usage. The
// message does not repeat the value, which could not be shown properly.
TEST(Cli, TextsThatAreNotUtf8AreRefused) {
    const QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QByteArray list = QFile::encodeName(folder.filePath("list.txt"));
    struct Case {
        QList<QByteArray> args;
        const char* message;
    };
    // Each case breaks UTF-8 in its own way: FF never occurs, C3 lacks its second byte, ED B2 80
    // is the surrogate U+DC80, F4 90 80 80 lies above U+10FFFF, C1 BF is an overlong form, and F0
    // 9F 98 lacks its last byte.
    const Case cases[] = {
        {{"generate", "--others", "\xFF", "-o", list},
         "Invalid value for --others: it is not valid UTF-8 text."},
        {{"generate", "--others=ab\xC3", "-o", list},
         "Invalid value for --others: it is not valid UTF-8 text."},
        {{"generate", "-k", "x\xED\xB2\x80y", "-o", list},
         "Invalid value for --keyword: it is not valid UTF-8 text."},
        {{"generate", "--keyword", "\xF4\x90\x80\x80", "-o", list},
         "Invalid value for --keyword: it is not valid UTF-8 text."},
        {{"estimate", "--", "a", "\xC1\xBF"}, "Text 2 is not valid UTF-8 text."},
        {{"estimate", "\xF0\x9F\x98"}, "Text 1 is not valid UTF-8 text."},
    };
    for (const Case& c : cases) {
        // Goes round runCli on purpose: a QString could not hold these bytes unchanged.
        const Result r = runCliBytes(c.args);
        const std::string shown = c.args.join(' ').toStdString();
        EXPECT_EQ(r.exitCode, 2) << shown;
        EXPECT_TRUE(r.out.isEmpty()) << shown;
        EXPECT_TRUE(r.err.startsWith(QStringLiteral("quillon-cli: ") + QString::fromUtf8(c.message)))
            << shown << ": " << r.err.toStdString();
        EXPECT_TRUE(QDir(folder.path()).isEmpty()) << shown;
    }
    // Well-formed texts of every sequence length pass.
    const Result r = runCliBytes({"estimate", "a", "\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9F\x98\x80"});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    // Sequences of one, two, three and four bytes, so the strictness above does not turn away
    // proper text.
    EXPECT_EQ(r.out, "5\n7\n7\n13\n");
}

// On Linux a file name is a row of bytes and need not be UTF-8. Text options are refused for such
// bytes, but a path has to work with them.
TEST(Cli, FileNamesAreTakenAsTheBytesGiven) {
    const QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QByteArray name = "l\xFFst-\xC3(.txt";
    const Result r =
        runCliBytes({"generate", "-n", "3", "-o", QFile::encodeName(folder.path()) + '/' + name});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // Read through std::filesystem, whose native names are the raw bytes; QDir would decode them
    // and could hide a changed byte.
    std::vector<std::string> names;
    for (const auto& entry :
         std::filesystem::directory_iterator(QFile::encodeName(folder.path()).toStdString()))
        names.push_back(entry.path().filename().native());
    EXPECT_EQ(names, std::vector<std::string>{name.toStdString()});
}

TEST(Cli, RunsWithoutCoreDumpsAndIgnoresTheFileSizeSignal) {
    // Run by root, the program runs as another user: the files in the /proc folder of a
    // process that may not be dumped belong to root, which shows from outside.
    const bool root = ::geteuid() == 0;
    QProcess process;
    startCli(process, {"estimate"}, [root] {
        procfacts::allowCoreDumps();
        // Groups first and user last, since root's rights are needed for the first two. A failed
        // step ends the child with 126.
        if (root && (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0))
            ::_exit(126);
    });
    process.write("abc\n");
    // An answer also proves that the program has finished starting up, so what is read from /proc
    // below is its own state and not that of the child before exec.
    ASSERT_EQ(readOutputLine(process), "14\n"); // it runs, also when not dumpable
    const qint64 pid = process.processId();
    // The process is still waiting for input here and so has its folder in /proc; the input is
    // closed only after these checks.
    EXPECT_TRUE(procfacts::coreSizeIsZero(pid));
    EXPECT_TRUE(procfacts::ignoresSignal(pid, SIGXFSZ));
    if (root) {
        struct stat status {};
        ASSERT_EQ(::stat(QFile::encodeName(procfacts::folder(pid) + "/status").constData(), &status), 0);
        // The program runs as user 65534, so owner 0 can only come from the kernel's rule for
        // processes that may not be dumped. Without root the owner would prove nothing, hence the
        // condition.
        EXPECT_EQ(status.st_uid, 0u) << "the process may be dumped";
    }
    process.closeWriteChannel();
    EXPECT_TRUE(process.waitForFinished(10000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
}

// Help that was asked for is a normal result: exit code 0, text on standard output and nothing on
// standard error, unlike the hint after a wrong call.
TEST(Cli, HelpAndVersionGoToStandardOutput) {
    struct Case {
        QStringList args;
        QStringList mentions;
    };
    // Only key words and limits are looked for, so the wording may change while an option dropped
    // from the help is noticed.
    const Case cases[] = {
        {{"--help"},
         {"generate", "passphrase", "estimate", "wordlists", "--version", "Exit status:", "Examples:"}},
        {{"-h"}, {"generate", "estimate"}},
        {{"generate", "--help"},
         {"quillon-cli generate", "--length", "1 to 1000000", "--count", "--no-others", "--others",
          "--keyword", "--output", "no file is written"}},
        {{"estimate", "-h"}, {"quillon-cli estimate", "standard input"}},
        {{"generate", "-h"},
         {"--no-look-alikes", "0 O o D Q 1 I l | B 8 G 6 S 5 Z 2", "--each-class", "--entropy"}},
        {{"passphrase", "--help"},
         {"quillon-cli passphrase", "--words", "1 to 40", "--separator", "--capitalise", "--wordlist",
          "--count", "--output", "--entropy", "wordlist_en_eff.txt", "one line for all"}},
        {{"wordlists", "--help"}, {"quillon-cli wordlists", "--wordlist", "distinct words"}},
        {{"--version"}, {"quillon-cli 2."}},
    };
    for (const Case& c : cases) {
        const Result r = runCli(c.args);
        const std::string args = c.args.join(u' ').toStdString();
        EXPECT_EQ(r.exitCode, 0) << args;
        EXPECT_TRUE(r.err.isEmpty()) << args;
        for (const QString& mention : c.mentions)
            EXPECT_TRUE(r.out.contains(mention)) << args << " lacks " << mention.toStdString();
    }
}

// The manual page is made from the help, so its examples must work as shown.
TEST(Cli, TheExamplesOfTheHelpWork) {
    const Result help = runCli({"--help"});
    ASSERT_EQ(help.exitCode, 0);
    // Starts at the heading, so lines of the help further up that begin the same way are not taken
    // for examples.
    const qsizetype start = help.out.indexOf("\nExamples:\n");
    ASSERT_GE(start, 0) << help.out.toStdString();
    QStringList examples;
    for (const QString& line : help.out.mid(start).split(u'\n'))
        if (line.startsWith("  quillon-cli ")) // the command, two blanks or more, what it does
            examples.append(line.trimmed().section(QRegularExpression("\\s{2,}"), 0, 0));
    // Guards against an empty list: if the layout of the help changed and nothing was found, the
    // loop below would pass without running anything.
    EXPECT_GE(examples.size(), 4) << help.out.toStdString();
    for (const QString& example : examples) {
        const QTemporaryDir folder;
        // Splits the line into arguments and honours double quotes, but starts no shell, so an
        // example with a pipe or a redirection would not work here.
        QStringList args = QProcess::splitCommand(example);
        args.removeFirst();
        // Runs in the temporary folder, so a file that an example saves under a plain name lands
        // there and is found below. Standard input is empty.
        const Result r = runCli(args, {}, {}, {}, folder.path());
        EXPECT_EQ(r.exitCode, 0) << example.toStdString() << ": " << r.err.toStdString();
        const QStringList made = QDir(folder.path()).entryList(QDir::Files);
        // An example has to show something, either as output or as a file; exit code 0 alone would
        // not tell that.
        EXPECT_TRUE(!r.out.isEmpty() || !made.isEmpty()) << example.toStdString() << " made nothing";
    }
}

// Each wrong call must give exit code 2, nothing on standard output, a message that says what is
// wrong, and a pointer to the help.
TEST(Cli, UsageErrorsExitWithTwo) {
    struct Case {
        QStringList args;
        const char* message;
    };
    // Numbers too large for 64 bits are still reported as out of range, on the side they lie on:
    // 99999999999999999999 is above the most, and the same with a minus is below 1. "six" is no
    // number and has a message of its own.
    const Case cases[] = {
        {{}, "No command given."},
        {{"frobnicate"}, "Unknown command 'frobnicate'."},
        {{"--bogus"}, "Unknown option 'bogus'."},
        {{"generate", "--bogus"}, "Unknown option 'bogus'."},
        {{"generate", "-l"}, "Missing value after '-l'."},
        {{"generate", "-l", "abc"}, "Invalid value 'abc' for --length"},
        {{"generate", "-l", "99999999999"}, "Invalid value '99999999999' for --length"},
        {{"generate", "-n", "0"}, "Invalid value '0' for --count"},
        {{"generate", "-n", "-2"}, "Invalid value '-2' for --count"},
        {{"generate", "-k", "a\nb"}, "Invalid value for --keyword: it must not hold a line break."},
        {{"generate", "--keyword=ab\r"}, "Invalid value for --keyword: it must not hold a line break."},
        {{"generate", "16"}, "Unexpected argument '16'."},
        {{"estimate", "-x"}, "Unknown option 'x'."},
        {{"passphrase", "-w", "0"}, "Invalid value '0' for --words: it must be at least 1."},
        {{"passphrase", "--words=41"}, "Invalid value '41' for --words: it must be at most 40."},
        {{"passphrase", "-w", "six"}, "Invalid value 'six' for --words: expected a whole number."},
        {{"passphrase", "-s", "a\nb"}, "Invalid value for --separator: it must not hold a line break."},
        {{"passphrase", "--separator=\r"}, "Invalid value for --separator: it must not hold a line break."},
        {{"passphrase", "--wordlist"}, "Missing value after '--wordlist'."},
        {{"passphrase", "--wordlist", ""}, "Invalid value '' for --wordlist: it must name a file or a list."},
        {{"passphrase", "--words", "99999999999999999999"},
         "Invalid value '99999999999999999999' for --words: it must be at most 40."},
        {{"generate", "-n", "-99999999999999999999"},
         "Invalid value '-99999999999999999999' for --count: it must be at least 1."},
        {{"passphrase", "-l", "8"}, "Unknown option 'l'."},
        {{"passphrase", "words"}, "Unexpected argument 'words'."},
        {{"generate", "--capitalise"}, "Unknown option 'capitalise'."},
        {{"generate", "--qr", "-n", "3"}, "--qr shows one password: leave out --count."},
        {{"generate", "--qr", "-o", "x"}, "--qr and --output cannot be used together."},
        {{"passphrase", "-s", "-", "--separators", "_."},
         "--separator and --separators cannot be used together."},
        {{"passphrase", "-w", "3", "--min-bits", "30"}, "--words and --min-bits cannot be used together."},
        {{"passphrase", "--min-word-length", "5", "--max-word-length", "4"},
         "--min-word-length must not be above --max-word-length."},
        {{"passphrase", "--digits", " "},
         "Invalid value ' ' for --digits: it must hold a character that is not a blank."},
        {{"passphrase", "--separators", "a\nb"},
         "Invalid value for --separators: it must not hold a line break."},
        {{"passphrase", "--min-word-length", "0"},
         "Invalid value '0' for --min-word-length: it must be at least 1."},
        {{"passphrase", "--min-bits", "0"}, "Invalid value '0' for --min-bits: it must be at least 1."},
    };
    for (const Case& c : cases) {
        const Result r = runCli(c.args);
        const std::string args = c.args.join(u' ').toStdString();
        EXPECT_EQ(r.exitCode, 2) << args;
        EXPECT_TRUE(r.out.isEmpty()) << args;
        // Only the start is compared; the hint that follows is covered by the search for "--help".
        EXPECT_TRUE(r.err.startsWith(QStringLiteral("quillon-cli: ") + QString::fromUtf8(c.message)))
            << args << ": " << r.err.toStdString();
        EXPECT_TRUE(r.err.contains("--help")) << args;
    }
}

TEST(Cli, OutputBeyondTheFileSizeLimitIsARuntimeFailure) {
    const QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString out = folder.filePath("out.txt");
    // Standard output is a regular file here, because the size limit does not apply to pipes.
    // 100000 lines of 8 characters and LF are 900000 bytes, well over the 65536 allowed.
    const Result r = runCli({"generate", "-n", "100000"}, {}, out, smallFileLimit);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, "quillon-cli: Cannot write the output: File too large\n");
}

// Writing to /dev/full always fails for lack of space. The few bytes of 'estimate' may fail only
// when they are flushed at the end, so both a large and a tiny output are tried.
TEST(Cli, AFullOutputIsARuntimeFailure) {
    for (const QStringList& args : {QStringList{"generate", "-n", "100000"}, QStringList{"estimate"}}) {
        // The input is meant for 'estimate'; 'generate' gets it as well and gives the same kind of
        // failure.
        const Result r = runCli(args, "a\nb\n", "/dev/full");
        EXPECT_EQ(r.exitCode, 1) << args.join(u' ').toStdString();
        EXPECT_TRUE(r.err.startsWith("quillon-cli: Cannot write the output")) << r.err.toStdString();
    }
}

TEST(Cli, AFailingRandomGeneratorIsARuntimeFailureAndSavesNothing) {
    // OpenSSL reads this configuration at start; its generator then cannot start. The
    // programs started meanwhile inherit it.
    const struct BrokenGenerator {
        // Set up before the constructor's body runs, so it holds the value from before the change.
        const QByteArray before = qgetenv("OPENSSL_CONF");
        BrokenGenerator() { qputenv("OPENSSL_CONF", QUILLON_TEST_DATA "/openssl/broken-random.cnf"); }
        // A null array means that the variable was not set, which is not the same as set to
        // nothing, so it is removed again in that case. Being a destructor, this also runs when an
        // ASSERT leaves the test early.
        ~BrokenGenerator() { before.isNull() ? qunsetenv("OPENSSL_CONF") : qputenv("OPENSSL_CONF", before); }
    } brokenGenerator;
    const QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString list = folder.filePath("list.txt");
    // Once to standard output and once to a file: without random numbers there must be no password
    // on either.
    for (const QStringList& args :
         {QStringList{"generate", "-n", "5"}, QStringList{"generate", "-o", list}}) {
        SCOPED_TRACE(args.join(u' ').toStdString());
        const Result r = runCli(args);
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_EQ(r.out, "");
        EXPECT_TRUE(r.err.startsWith("quillon-cli: The secure random source failed: error:"))
            << r.err.toStdString();
        EXPECT_FALSE(QFile::exists(list));
    }
}

} // namespace

namespace {

// Rules for passwords of 8 to 16 characters from four sets, with no character more than twice in a
// row. The tests below use them wherever a full set of rules is needed.
const QString BankRules =
    QStringLiteral("minlength: 8; maxlength: 16; required: lower; required: upper; required: digit; "
                   "required: [-().&@?'#,/\"+]; max-consecutive: 2");

// Whether a password meets rules given as its characters, the sets of which it must hold
// one character each, and the longest run of one character.
bool meetsRules(const QString& password, const QString& characters, const QStringList& required, int maxRun) {
    // Counts how often the current character has occurred in a row; 1 at each change of character.
    int run = 0;
    for (qsizetype i = 0; i < password.size(); ++i) {
        if (!characters.contains(password[i])) return false;
        // With "aab" the count goes 1, 2, 1, so the password passes for maxRun 2 and fails for 1.
        // The test i > 0 keeps the first character from being compared with one before it.
        run = i > 0 && password[i] == password[i - 1] ? run + 1 : 1;
        if (run > maxRun) return false;
    }
    // Each required set needs at least one of its characters somewhere in the password. With no
    // required sets this holds for any password.
    return std::all_of(required.cbegin(), required.cend(), [&](const QString& set) {
        return std::any_of(set.cbegin(), set.cend(), [&](QChar c) { return password.contains(c); });
    });
}

// Runs quillon-cli with profiles.ini in folder.
Result runWithProfiles(const QString& folder, const QStringList& args) {
    // Set in the test process and inherited by the child, which then keeps its profiles in this
    // folder and not in the user's own.
    qputenv("QUILLON_DATA_FOLDER", QFile::encodeName(folder));
    Result r = runCli(args);
    // Taken away again, so a later plain runCli sees the ordinary place for profiles.
    qunsetenv("QUILLON_DATA_FOLDER");
    return r;
}

} // namespace

// Besides the characters, this fixes which length the program picks from the rules: 16 for a range
// of 8 to 16, 64 where up to 200 are allowed, the minimum of 20 where only that is given, and 8
// where no length is named.
TEST(CliRules, PasswordsMeetTheRulesAtTheLengthTheyGive) {
    const QString lower = "abcdefghijklmnopqrstuvwxyz", upper = "ABCDEFGHIJKLMNOPQRSTUVWXYZ",
                  digits = "0123456789";
    // The 33 printable ASCII characters that are neither letter nor digit, the blank included;
    // with 62 letters and digits they make the 95 of ascii-printable.
    const QString special = " !\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~";
    const QString bankSpecial = "-().&@?'#,/\"+";
    const struct {
        QStringList args;
        qsizetype length;
        QString characters;
        QStringList required;
        // Where the rules set no limit on runs this is the length itself, which no run can exceed.
        int maxRun;
        // 64 digits give 64 × log2 10 = 212.60. From a, b and c without a repeat, length 8 allows
        // 3 × 2^7 = 384 passwords, 8.58 bits. For 40 bits 12 digits fall short with 39.86, so 13
        // are used.
        const char* bits;
    } cases[] = {
        {{"--rules", BankRules},
         16,
         lower + upper + digits + bankSpecial,
         {lower, upper, digits, bankSpecial},
         2,
         "99.43 bits"},
        {{"--rules", BankRules, "-l", "8"},
         8,
         lower + upper + digits + bankSpecial,
         {lower, upper, digits, bankSpecial},
         2,
         "48.73 bits"},
        {{"--rules", "minlength: 30; MAXLENGTH: 200; Required: DIGIT"},
         64,
         digits,
         {digits},
         64,
         "212.60 bits"},
        {{"--rules", "maxlength: 64; required: digit; allowed: ascii-printable"},
         64,
         lower + upper + digits + special,
         {digits},
         64,
         "420.47 bits"},
        {{"--rules", "minlength: 20"}, 20, lower + upper + digits + special, {}, 20, "131.40 bits"},
        {{"--rules", "required: [ab]; allowed: [c]; max-consecutive: 1"}, 8, "abc", {"ab"}, 1, "8.58 bits"},
        {{"--rules", "allowed: digit", "--min-bits", "40"}, 13, digits, {}, 13, "43.19 bits"},
        {{"--rules", BankRules, "--min-bits", "80"},
         13,
         lower + upper + digits + bankSpecial,
         {lower, upper, digits, bankSpecial},
         2,
         "80.58 bits"},
    };
    for (const auto& c : cases) {
        const std::string args = c.args.join(u' ').toStdString();
        // The case's options come last; -n and --entropy are common to all cases and go with
        // either rules alone or rules and a length.
        const Result r = runCli(QStringList{"generate", "-n", "300", "--entropy"} + c.args);
        ASSERT_EQ(r.exitCode, 0) << args << ": " << r.err.toStdString();
        EXPECT_EQ(r.err, QString::fromUtf8(c.bits) + u'\n') << args;
        const QStringList lines = outputLines(r.out);
        ASSERT_EQ(lines.size(), 300) << args;
        for (const QString& line : lines) {
            ASSERT_EQ(line.size(), c.length) << args << ": " << line.toStdString();
            ASSERT_TRUE(meetsRules(line, c.characters, c.required, c.maxRun))
                << args << ": " << line.toStdString();
        }
    }
}

// --min-bits turns the question round: the program looks for the length and must stop at the first
// one that is enough.
TEST(CliRules, MinBitsGivesTheShortestLength) {
    // 86 characters by default: 86^12 falls short of 2^80, 86^13 does not.
    const Result plain = runCli({"generate", "--min-bits", "80", "--entropy"});
    ASSERT_EQ(plain.exitCode, 0) << plain.err.toStdString();
    EXPECT_EQ(outputLines(plain.out).constFirst().size(), 13);
    EXPECT_EQ(plain.err, "83.54 bits\n");
    // Every class: 86^13 less the passwords that lack one.
    const Result each = runCli({"generate", "--min-bits", "83", "--each-class", "--entropy"});
    ASSERT_EQ(each.exitCode, 0) << each.err.toStdString();
    EXPECT_EQ(outputLines(each.out).constFirst().size(), 13);
    // Requiring each class costs a little: 83.16 in place of 83.54 bits, still enough for the 83
    // asked for, so the length stays 13.
    EXPECT_EQ(each.err, "83.16 bits\n");

    // Ten digits are the most these rules allow and give 33.22 bits, so 34 cannot be reached and
    // the range that was tried is named.
    const Result none = runCli({"generate", "--rules", "maxlength: 10; allowed: digit", "--min-bits", "34"});
    EXPECT_EQ(none.exitCode, 1);
    EXPECT_EQ(none.err, "quillon-cli: No length from 1 to 10 gives 34 bits under these rules.\n");
    EXPECT_TRUE(none.out.isEmpty());
}

// Separates two kinds of refusal: malformed rules and options that exclude each other give 2,
// while well-formed rules that no password can meet give 1.
TEST(CliRules, RulesThatAllowNoPasswordOrAreMalformedAreRefused) {
    // With only "x" allowed and no character twice in a row, nothing longer than one character
    // exists, so a length of 4 fails although each rule makes sense by itself.
    const struct {
        QStringList args;
        int exitCode;
        const char* message;
    } cases[] = {
        {{"--rules", BankRules, "-l", "17"},
         2,
         "Invalid value '17' for --length: the rules allow 8 to 16 characters."},
        {{"--rules", "required: upperr"}, 2, "Invalid password rules: unknown character class 'upperr'."},
        {{"--rules", "allowed: [ab-c]"},
         2,
         "Invalid password rules: '-' may only come first in the set '[ab-c]'."},
        {{"--rules", "minlength: 9; maxlength: 8"}, 1, "No password can meet these rules"},
        {{"--rules", "allowed: [x]; max-consecutive: 1; minlength: 4"},
         1,
         "No password of 4 characters can meet these rules."},
        {{"--rules", "minlength: 8", "--profile", "Bank"},
         2,
         "--rules and --profile cannot be used together."},
        {{"--rules", "minlength: 8", "--no-digits"}, 2, "--no-digits cannot be used with rules."},
        {{"--rules", "minlength: 8", "-k", "word"}, 2, "--keyword cannot be used with rules."},
        {{"-l", "8", "--min-bits", "40"}, 2, "--length and --min-bits cannot be used together."},
        {{"-k", "word", "--min-bits", "40"}, 2, "--keyword and --min-bits cannot be used together."},
        {{"--min-bits", "0"}, 2, "Invalid value '0' for --min-bits"},
    };
    for (const auto& c : cases) {
        const std::string args = c.args.join(u' ').toStdString();
        const Result r = runCli(QStringList{"generate"} + c.args);
        EXPECT_EQ(r.exitCode, c.exitCode) << args;
        EXPECT_TRUE(r.out.isEmpty()) << args;
        EXPECT_TRUE(r.err.startsWith(QStringLiteral("quillon-cli: ") + QString::fromUtf8(c.message)))
            << args << ": " << r.err.toStdString();
    }
    // Rules that few passwords meet are not refused: 120 of 95^5 here.
    const Result rare = runCli({"generate", "--rules",
                                "required: [a]; required: [b]; required: [c]; required: [d]; required: [e]; "
                                "maxlength: 5; allowed: ascii-printable"});
    // Five required letters in five places leave 5! = 120 passwords among billions. Drawing at
    // random until one fits would take very long, so success here shows that the rules are met by
    // construction.
    EXPECT_EQ(rare.exitCode, 0) << rare.err.toStdString();
    QString letters = outputLines(rare.out).value(0);
    // The order of the letters is random, so they are sorted before the comparison.
    std::sort(letters.begin(), letters.end());
    EXPECT_EQ(letters, "abcde");
    // An unknown property is named and skipped, as browsers do.
    const Result skipped = runCli({"generate", "--rules", "passwordrules-version: 1; maxlength: 6"});
    EXPECT_EQ(skipped.exitCode, 0);
    EXPECT_EQ(skipped.err, "quillon-cli: unknown rules property 'passwordrules-version' skipped\n");
    // The rule after the unknown one still applies, as the length of 6 shows.
    EXPECT_EQ(outputLines(skipped.out).constFirst().size(), 6);
}

// One run through the life of a profile. The steps build on each other through the same
// profiles.ini, so their order matters.
TEST(CliRules, ProfilesAreAddedListedUsedAndRemoved) {
    const QTemporaryDir folder;
    const QString file = QDir(folder.path()).filePath("profiles.ini");
    // No profiles.ini exists yet; that counts as an empty list and not as an error.
    Result r = runWithProfiles(folder.path(), {"profiles"});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_TRUE(r.out.isEmpty());

    r = runWithProfiles(folder.path(), {"profiles", "add", "Bank", "--rules", BankRules});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, "Saved profile 'Bank': 99.43 bits at 16 characters.\n");
    r = runWithProfiles(folder.path(),
                        {"profiles", "add", "Mail", "--rules", "maxlength: 6; required: digit"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    r = runWithProfiles(folder.path(), {"profiles"});
    // Name, rules and figure, separated by tabs, in the order the profiles were added. With only
    // digits required and nothing else allowed, Mail draws from digits alone: 6 × log2 10 = 19.93.
    EXPECT_EQ(r.out, "Bank\t" + BankRules +
                         "\t99.43 bits at 16 characters\nMail\tmaxlength: 6; required: digit\t" +
                         "19.93 bits at 6 characters\n");

    // Saved as "Bank" and asked for as "bank": letter case does not matter in a profile's name.
    // The length of 16 shows that the saved rules are used.
    r = runWithProfiles(folder.path(), {"generate", "--profile", "bank", "-n", "5"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    for (const QString& line : outputLines(r.out))
        EXPECT_EQ(line.size(), 16);

    // The same name replaces the profile; removing leaves the other.
    r = runWithProfiles(folder.path(), {"profiles", "add", "MAIL", "--rules", "maxlength: 7"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    r = runWithProfiles(folder.path(), {"generate", "--profile", "mail"});
    // The new rules count and the old ones are gone: length 7, not 6.
    EXPECT_EQ(outputLines(r.out).constFirst().size(), 7);
    r = runWithProfiles(folder.path(), {"profiles", "remove", "bank"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    r = runWithProfiles(folder.path(), {"profiles"});
    // The name is now spelt as in the last 'add', and Bank has left no trace.
    EXPECT_EQ(r.out, "MAIL\tmaxlength: 7\t45.99 bits at 7 characters\n"); // 95^7

    const struct {
        QStringList args;
        const char* message;
    } refused[] = {
        {{"generate", "--profile", "Shop"},
         "Invalid value 'Shop' for --profile: there is no profile of that name."},
        {{"profiles", "remove", "Shop"}, "There is no profile named 'Shop'."},
        {{"profiles", "add", "Shop"}, "'add' needs --rules or --site."},
        {{"profiles", "add", "--rules", "minlength: 8"}, "'add' needs a profile name."},
        {{"profiles", "add", "Shop", "--rules", "required: Upper, digits"},
         "Invalid password rules: unknown character class 'digits'."},
        {{"profiles", "drop", "Shop"}, "Unknown action 'drop'."},
    };
    // Taken after all the changes above, so that the refused calls can be shown to leave the file
    // exactly as it was.
    const QByteArray before = readFile(file);
    for (const auto& c : refused) {
        r = runWithProfiles(folder.path(), c.args);
        EXPECT_EQ(r.exitCode, 2) << c.args.join(u' ').toStdString();
        EXPECT_TRUE(r.err.startsWith(QStringLiteral("quillon-cli: ") + QString::fromUtf8(c.message)))
            << r.err.toStdString();
    }
    EXPECT_EQ(readFile(file), before);
}

TEST(CliRules, ProfilesLiveInThePerUserDataFolderUnlessToldOtherwise) {
    // The place used when no data folder is given. XDG_CONFIG_HOME has to point to a folder kept
    // for the tests, because the profiles file in it is deleted before and after.
    const QString userFile =
        QDir(qEnvironmentVariable("XDG_CONFIG_HOME")).filePath("BRANTEL/Quillon/profiles.ini");
    QFile::remove(userFile);
    const Result r = runCli({"profiles", "add", "Shop", "--rules", "maxlength: 10"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // The bytes on disk are checked, since the section name and CR LF ends are part of the file's
    // format.
    EXPECT_TRUE(readFile(userFile).contains("[Shop]\r\nRules=maxlength: 10\r\n"));
    // A folder made for the profiles is open to its owner only.
    EXPECT_EQ(fileMode(QFileInfo(userFile).absolutePath()), 0700u);
    // A second process finds the profile by itself, so reading and writing agree on the place.
    EXPECT_EQ(runCli({"generate", "--profile", "shop"}).exitCode, 0);
    QFile::remove(userFile);
}

// A portable copy in use (a settings.ini beside the programs) keeps its profiles beside
// them, where the window of the copy finds them, and leaves the per-user file alone.
TEST(CliRules, APortableCopyKeepsItsProfilesBesideThePrograms) {
    // Not const, since this copy is set up step by step: the program first, then the settings file
    // that makes it count as portable.
    QTemporaryDir copy;
    const QString program = copy.filePath("quillon-cli");
    // QFile::copy keeps the permissions, so the copy can be run.
    ASSERT_TRUE(QFile::copy(QStringLiteral(QUILLON_CLI), program));
    writeFile(copy.filePath("settings.ini"), "[Settings]\r\n");
    const QString userFile =
        QDir(qEnvironmentVariable("XDG_CONFIG_HOME")).filePath("BRANTEL/Quillon/profiles.ini");
    // Removed first, so that its absence at the end can only mean that the copy did not write it.
    QFile::remove(userFile);
    QProcess process;
    // Started directly, because runCli always runs the program in its original place and the test
    // is about the folder the program lies in.
    process.start(program, {"profiles", "add", "Shop", "--rules", "maxlength: 10"});
    ASSERT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    EXPECT_TRUE(readFile(copy.filePath("profiles.ini")).contains("[Shop]\r\nRules=maxlength: 10\r\n"));
    EXPECT_FALSE(QFile::exists(userFile));
}

TEST(CliRules, AProfilesFileWithABadByteIsReportedAndKept) {
    const QTemporaryDir folder;
    const QString file = QDir(folder.path()).filePath("profiles.ini");
    // C0 never occurs in UTF-8. The rest of the file is well formed, so the bad byte is the only
    // reason for a refusal.
    const QByteArray bad = "[Bank]\r\nRules=maxlength: 8\xC0\r\n";
    writeFile(file, bad);
    // Reading, adding, removing and using a profile all have to refuse. Adding and removing matter
    // most, as they would write the file anew and lose what could not be read.
    for (const QStringList& args :
         {QStringList{"profiles"}, QStringList{"profiles", "add", "Mail", "--rules", "maxlength: 9"},
          QStringList{"profiles", "remove", "Bank"}, QStringList{"generate", "--profile", "Bank"}}) {
        const Result r = runWithProfiles(folder.path(), args);
        EXPECT_EQ(r.exitCode, 1) << args.join(u' ').toStdString();
        EXPECT_TRUE(r.err.contains("the file is not valid UTF-8 text")) << r.err.toStdString();
    }
    // Checked once after all four commands, to the byte.
    EXPECT_EQ(readFile(file), bad);
}

TEST(CliRules, BulkGenerationToAFileFollowsTheRules) {
    const QTemporaryDir folder;
    const QString file = QDir(folder.path()).filePath("list.txt");
    // Rules that allow few passwords and a large number of lines, so that the test can see all the
    // passwords there are and not only a sample.
    const Result r =
        runCli({"generate", "--rules", "required: [ab]; allowed: [cd]; max-consecutive: 1; maxlength: 5",
                "-n", "20000", "-o", file});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    QByteArray bytes = readFile(file);
    ASSERT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    // sliced(3) takes off the byte-order mark checked above. Empty parts are skipped because the
    // last CR LF leaves one.
    const QStringList lines = QString::fromUtf8(bytes.sliced(3)).split("\r\n", Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 20000);
    QSet<QString> distinct;
    for (const QString& line : lines) {
        ASSERT_TRUE(meetsRules(line, "abcd", {"ab"}, 1)) << line.toStdString();
        distinct.insert(line);
    }
    // 4 · 3^4 = 324 passwords without a run, less cdcdc and dcdcd.
    EXPECT_EQ(distinct.size(), 322);
}

namespace {
// The rules that 'sites' lists for domain, or empty.
QString listedRules(const QString& domain) {
    // 'sites' matches pieces of a domain, so it can list more than the one asked for; the loop
    // picks the line whose first field is exactly that domain.
    for (const QString& line : outputLines(runCli({"sites", domain}).out)) {
        const QStringList fields = line.split(u'\t');
        if (fields.size() == 3 && fields[0] == domain) return fields[1];
    }
    // Lets callers tell that the domain is not listed. If 'sites' prints nothing at all,
    // outputLines has also recorded a failure.
    return {};
}
} // namespace

// A site may be given as a domain in any letter case or as a web address. Its own rules come
// first, and if it has none those of the nearest domain above it.
TEST(CliSites, GenerateTakesTheRulesOfTheSiteOrOfTheNearestDomainAbove) {
    // The cases share a parent on purpose: one subdomain has rules of its own with length 16,
    // while another has none and takes the parent's with length 20.
    const struct {
        const char* asked;
        const char* owner; // whose rules apply
        int length;        // the length they give
    } cases[] = {
        {"bankofamerica.com", "bankofamerica.com", 20},
        {"Login.BankOfAmerica.COM", "bankofamerica.com", 20},
        {"prepaid.bankofamerica.com", "prepaid.bankofamerica.com", 16}, // its own rules
        {"a.prepaid.bankofamerica.com", "prepaid.bankofamerica.com", 16},
        {"https://signin.ea.com/login", "signin.ea.com", 64},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.asked);
        // Looked up in the program's own list, so the test does not repeat the rules, only whose
        // they are and what length they lead to.
        const QString rules = listedRules(c.owner);
        ASSERT_FALSE(rules.isEmpty());
        const Result bySite = runCli({"generate", "--site", c.asked, "-n", "20", "--entropy"});
        ASSERT_EQ(bySite.exitCode, 0) << bySite.err.toStdString();
        const QStringList passwords = outputLines(bySite.out);
        ASSERT_EQ(passwords.size(), 20);
        for (const QString& p : passwords)
            EXPECT_EQ(p.size(), c.length) << p.toStdString();
        // The same passwords as the rules give, written out.
        const Result byRules = runCli({"generate", "--rules", rules, "--entropy"});
        // The passwords themselves are random, so the messages are compared: the same bits and the
        // same notes mean that the same rules were applied.
        EXPECT_EQ(bySite.err, byRules.err);
        EXPECT_TRUE(bySite.err.endsWith(" bits\n")) << bySite.err.toStdString();
    }
    // A site with characters outside printable ASCII in its sets: they are named and left out.
    const Result dropped = runCli({"generate", "--site", "dkb.de"});
    EXPECT_EQ(dropped.exitCode, 0);
    EXPECT_TRUE(dropped.err.startsWith("quillon-cli: left out of the rules' sets, as not printable ASCII: "
                                       "U+00E4 \u00e4, U+00FC \u00fc"))
        << dropped.err.toStdString();
    // Naming the characters is not enough; they must be missing from the password as well.
    // value(0) gives an empty string if there is no line.
    EXPECT_FALSE(outputLines(dropped.out).value(0).contains(QChar(0xE4)));
}

// Rules can come from one source only, and a site without known rules is an error and not a reason
// to fall back on the ordinary characters.
TEST(CliSites, UnknownSitesAndMixedSourcesOfRulesAreRefused) {
    const QTemporaryDir folder;
    const struct {
        QStringList args;
        int exitCode;
        const char* message;
    } cases[] = {
        {{"generate", "--site", "no-such-site.invalid"},
         2,
         "Invalid value 'no-such-site.invalid' for --site: no rules are known for that site or a domain "
         "above "
         "it"},
        {{"generate", "--site", "ea.com", "--rules", "minlength: 8"}, 2, "--site and --rules cannot be used"},
        {{"generate", "--site", "ea.com", "--profile", "Bank"}, 2, "--site and --profile cannot be used"},
        {{"generate", "--site", "ea.com", "--no-digits"}, 2, "--no-digits cannot be used with rules."},
        {{"profiles", "add", "X", "--site", "no-such-site.invalid"},
         2,
         "Invalid value 'no-such-site.invalid'"},
        {{"profiles", "add", "X", "--site", "ea.com", "--rules", "minlength: 8"},
         2,
         "--rules and --site cannot be used together."},
        {{"profiles", "--site", "ea.com"}, 2, "--site belongs to 'add'."},
        {{"sites", "no-such-site"}, 1, "no known site matches 'no-such-site'."},
        {{"sites", "a", "b"}, 2, "Unexpected argument 'b'."},
    };
    for (const auto& c : cases) {
        const std::string args = c.args.join(u' ').toStdString();
        // Run with a data folder of its own, since some of the cases try to add a profile; the
        // check after the loop shows that none of them wrote a file.
        const Result r = runWithProfiles(folder.path(), c.args);
        EXPECT_EQ(r.exitCode, c.exitCode) << args;
        EXPECT_TRUE(r.out.isEmpty()) << args;
        EXPECT_TRUE(r.err.startsWith("quillon-cli: " + QString::fromUtf8(c.message)))
            << args << ": " << r.err.toStdString();
    }
    EXPECT_FALSE(QFile::exists(QDir(folder.path()).filePath("profiles.ini")));
}

// Checks the list as a whole and not single entries, so it holds when sites are added: the form of
// each line, a lower bound on their number, and the filters.
TEST(CliSites, SitesListsTheKnownSitesTheirRulesAndBits) {
    const Result all = runCli({"sites"});
    ASSERT_EQ(all.exitCode, 0) << all.err.toStdString();
    const QStringList lines = outputLines(all.out);
    ASSERT_GE(lines.size(), 400);
    // Rules that cannot be used would have no such figure, so this also shows that the program can
    // work with each listed set of rules.
    const QRegularExpression figure("^\\d+\\.\\d\\d bits at \\d+ characters$");
    for (const QString& line : lines) {
        const QStringList fields = line.split(u'\t');
        ASSERT_EQ(fields.size(), 3) << line.toStdString();
        EXPECT_TRUE(figure.match(fields[2]).hasMatch()) << line.toStdString();
    }
    const Result domains = runCli({"sites", "--domains"});
    EXPECT_EQ(outputLines(domains.out).size(), lines.size());
    // --domains gives the first column alone, in the same order.
    EXPECT_EQ(outputLines(domains.out).constFirst(), lines.constFirst().section(u'\t', 0, 0));
    // A piece of the domain in any letter case, or a pattern with wildcards for the whole.
    const struct {
        const char* pattern;
        // The same filter written as a plain condition. Applied to the full list of domains, it
        // gives the expected answer whatever that list holds.
        std::function<bool(const QString&)> keeps;
    } patterns[] = {
        {"BANK", [](const QString& d) { return d.contains("bank"); }},
        {"*.de", [](const QString& d) { return d.endsWith(".de"); }},
        {"?a*", [](const QString& d) { return d.size() > 1 && d[1] == u'a'; }},
    };
    for (const auto& p : patterns) {
        SCOPED_TRACE(p.pattern);
        QStringList expected;
        for (const QString& d : outputLines(domains.out))
            if (p.keeps(d)) expected.append(d);
        // A pattern that matches nothing would compare two empty lists and prove nothing, so each
        // must find at least one site.
        ASSERT_FALSE(expected.isEmpty());
        EXPECT_EQ(outputLines(runCli({"sites", "--domains", p.pattern}).out), expected);
    }
}

// 'add --site' stores the rules that apply to the site at that moment as an ordinary profile,
// which is then listed and used like one made with --rules.
TEST(CliSites, ProfilesAddTakesASitesRules) {
    const QTemporaryDir folder;
    const QString rules = listedRules("bankofamerica.com");
    Result r =
        runWithProfiles(folder.path(), {"profiles", "add", "Bank", "--site", "login.bankofamerica.com"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.startsWith("Saved profile 'Bank': ")) << r.out.toStdString();
    r = runWithProfiles(folder.path(), {"profiles"});
    // The first two of the three columns: the name given and the rules of the parent domain, since
    // the subdomain asked for has none of its own.
    EXPECT_EQ(outputLines(r.out).value(0).section(u'\t', 0, 1), "Bank\t" + rules);
    r = runWithProfiles(folder.path(), {"generate", "--profile", "bank", "-n", "5"});
    EXPECT_EQ(r.exitCode, 0);
    for (const QString& p : outputLines(r.out))
        EXPECT_EQ(p.size(), 20);
}

// Adding a profile means reading the file, changing it and writing it back. If two processes did
// that at the same time without waiting for each other, the later one would wipe out the other's
// profile.
TEST(CliRules, ManyAddingProfilesAtOnceLoseNoneAndEveryFileIsWhole) {
    const QTemporaryDir folder;
    constexpr int Writers = 10;
    constexpr int Rounds = 3;
    // Given to each process by itself and not set in the test process, as ten of them run side by
    // side.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QUILLON_DATA_FOLDER", folder.path());
    for (int round = 0; round < Rounds; ++round) {
        // Pointers, because a QProcess can be neither copied nor moved when the vector grows.
        std::vector<std::unique_ptr<QProcess>> writers;
        for (int w = 0; w < Writers; ++w) {
            auto& process = writers.emplace_back(std::make_unique<QProcess>());
            process->setProcessEnvironment(environment);
            // Only starts the process; waiting comes in a second loop, so that all writers of a
            // round overlap. The rules differ, minlength 4 to 13, so that mixed-up entries can be
            // told apart.
            process->start(QUILLON_CLI, {"profiles", "add", QStringLiteral("site-%1-%2").arg(round).arg(w),
                                         "--rules", QStringLiteral("minlength: %1").arg(w + 4)});
        }
        for (const auto& process : writers) {
            ASSERT_TRUE(process->waitForFinished(20000)) << "quillon-cli did not finish";
            EXPECT_EQ(process->exitCode(), 0) << process->readAllStandardError().toStdString();
            EXPECT_TRUE(process->readAllStandardOutput().startsWith("Saved profile 'site-"));
        }
        // Whole after each round: every profile of this round and the ones before.
        const Result listed = runWithProfiles(folder.path(), {"profiles"});
        ASSERT_EQ(listed.exitCode, 0) << listed.err.toStdString();
        // 10, 20 and 30 profiles after the three rounds.
        EXPECT_EQ(outputLines(listed.out).size(), (round + 1) * Writers);
    }
    const Result listed = runWithProfiles(folder.path(), {"profiles"});
    for (int round = 0; round < Rounds; ++round)
        for (int w = 0; w < Writers; ++w)
            EXPECT_TRUE(listed.out.contains(
                QStringLiteral("site-%1-%2\tminlength: %3\t").arg(round).arg(w).arg(w + 4)))
                << round << " " << w;
}

TEST(CliRules, AReplacedProfileAndANameThatIsNotUsedAreSaidOnStandardError) {
    const QTemporaryDir folder;
    const QString file = QDir(folder.path()).filePath("profiles.ini");
    Result r = runWithProfiles(folder.path(), {"profiles", "add", "Bank", "--rules", "minlength: 8"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // Adding a new name is silent; only replacing one is worth a message.
    EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
    r = runWithProfiles(folder.path(), {"profiles", "add", "BANK", "--rules", "minlength: 9"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // Shows the old rules in full, so that a user who replaced a profile by mistake can add it
    // again.
    EXPECT_EQ(r.err, "quillon-cli: replaced profile 'Bank', whose rules were: minlength: 8\n");

    // A section of the user's in another letter case is kept and said to be unused.
    writeFile(file, readFile(file) + "; by hand\r\n[bank]\r\nRules=allowed: digit\r\n");
    const QByteArray mine = readFile(file);
    r = runWithProfiles(folder.path(), {"profiles"});
    EXPECT_EQ(r.exitCode, 0);
    // The bits, 9 × log2 95 = 59.13, belong to the first section; the one written by hand would
    // allow digits only.
    EXPECT_EQ(r.out, "BANK\tminlength: 9\t59.13 bits at 9 characters\n");
    EXPECT_TRUE(r.err.startsWith("quillon-cli: \"bank\" in \"" + file + "\" is not used"))
        << r.err.toStdString();
    EXPECT_TRUE(r.err.contains("\"BANK\" comes first")) << r.err.toStdString();
    r = runWithProfiles(folder.path(), {"profiles", "add", "Mail", "--rules", "minlength: 12"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // Adding a profile appends to the bytes that are there, so comments and unused sections
    // written by hand survive.
    EXPECT_EQ(readFile(file), mine + "\r\n[Mail]\r\nRules=minlength: 12\r\n\r\n") << "the user's lines kept";
}

// Something other than a regular file under the name profiles.ini must be refused by its kind,
// before an open or a read that might never return.
TEST(CliRules, AProfilesFileThatIsNoFileIsRefusedAtOnce) {
    const QTemporaryDir folder;
    const QString file = QDir(folder.path()).filePath("profiles.ini");
    for (const NotAFile& c : notAFiles()) {
        SCOPED_TRACE(c.name);
        // Puts the object of this case under the name of the profiles file; it is taken away at
        // the end of the round to make room for the next one.
        c.make(file);
        for (const QStringList& args : {QStringList{"profiles"}, QStringList{"generate", "--profile", "Bank"},
                                        QStringList{"profiles", "add", "Mail", "--rules", "maxlength: 9"}}) {
            // Driven directly, because runCli would wait up to 60 seconds for a program that
            // hangs, and this test needs to stop it after 5.
            QProcess process;
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.insert("QUILLON_DATA_FOLDER", folder.path());
            process.setProcessEnvironment(environment);
            process.start(QUILLON_CLI, args);
            // Refused at once; one that waits in the open or reads without end is stopped here.
            if (!process.waitForFinished(5000)) {
                // The second wait lets the killed process be collected before its object goes out
                // of scope. The test then goes on with the next command.
                process.kill();
                process.waitForFinished();
                ADD_FAILURE() << args.join(' ').toStdString() << " did not finish";
                continue;
            }
            EXPECT_EQ(process.exitCode(), 1) << args.join(' ').toStdString();
            EXPECT_EQ(QString::fromUtf8(process.readAllStandardError()),
                      "quillon-cli: The file \"" + file + "\" is not a regular file.\n");
        }
        // 'add' must not have put a regular file in the place of what was there.
        EXPECT_FALSE(QFileInfo(file).isFile());
        QFile::remove(file);
    }
}

TEST(CliLanguage, HelpAndMessagesSpeakTheLanguageTheEnvironmentAsksFor) {
    // The variables as the windows read them: LANGUAGE first, then LC_ALL, LC_MESSAGES
    // and LANG; English for C or a language without a translation.
    const struct {
        // An empty string stands for a variable that is not set. "sv:en" has no Swedish text and
        // goes on to English, which ends the search, so the German of LANG is not used. In the
        // Spanish case LC_ALL wins over LC_MESSAGES.
        const char* language;
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        const char* usage;
        const char* unknownCommand;
    } cases[] = {
        {"", "", "", "C.UTF-8", "Usage: quillon-cli", "quillon-cli: Unknown command 'x'."},
        {"de", "", "", "C.UTF-8", "Aufruf: quillon-cli", "quillon-cli: Unbekannter Befehl 'x'."},
        {"", "", "fr_FR.UTF-8", "C.UTF-8", "Utilisation : quillon-cli",
         "quillon-cli : Commande « x » inconnue."},
        {"", "es_ES.UTF-8", "de_DE.UTF-8", "", "Uso: quillon-cli", "quillon-cli: Orden desconocida «x»."},
        {"pt_BR:de", "", "", "C.UTF-8", "Uso: quillon-cli", "quillon-cli: Comando desconhecido \"x\"."},
        {"sv:en", "", "", "de_DE.UTF-8", "Usage: quillon-cli", "quillon-cli: Unknown command 'x'."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "LANGUAGE=" << c.language << " LC_ALL=" << c.lcAll
                                        << " LC_MESSAGES=" << c.lcMessages << " LANG=" << c.lang);
        // Runs in the child, so the language of the test process and of the other tests is
        // untouched. The 1 makes setenv replace values that are already there.
        const auto environment = [&] {
            ::setenv("LANGUAGE", c.language, 1);
            ::setenv("LC_ALL", c.lcAll, 1);
            ::setenv("LC_MESSAGES", c.lcMessages, 1);
            ::setenv("LANG", c.lang, 1);
        };
        const Result help = runCli({"--help"}, {}, {}, environment);
        EXPECT_EQ(help.exitCode, 0);
        EXPECT_TRUE(help.out.startsWith(c.usage)) << help.out.left(200).toStdString();
        // A wrong command checks the messages on standard error, which could be in another
        // language than the help if only one of the two were translated.
        const Result wrong = runCli({"x"}, {}, {}, environment);
        EXPECT_EQ(wrong.exitCode, 2);
        EXPECT_TRUE(wrong.err.startsWith(QString::fromUtf8(c.unknownCommand))) << wrong.err.toStdString();
        // The passwords are the same in every language.
        const Result made = runCli({"generate", "-l", "12", "-n", "2"}, {}, {}, environment);
        EXPECT_EQ(made.exitCode, 0);
        // Two lines of 12 characters and LF are 26, so no translated text has found its way into
        // standard output.
        EXPECT_EQ(made.out.size(), 26) << made.out.toStdString();
    }
}
