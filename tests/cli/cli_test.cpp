// quillon-cli run as a process, the way users and scripts run it.

#include "support/expected.h"
#include "support/files.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <QTemporaryDir>

#include <csignal>
#include <functional>
#include <sys/resource.h>
#include <sys/stat.h>

namespace {

struct Result {
    int exitCode = -1;
    QString out;
    QString err;
};

// Runs quillon-cli; inChild, when given, runs in the child process before the program starts.
Result runCli(const QStringList& args, const QByteArray& input = {}, const QString& outputFile = {},
              const std::function<void()>& inChild = {}, const QString& workingFolder = {}) {
    QProcess process;
    process.setWorkingDirectory(workingFolder);
    if (!outputFile.isEmpty()) process.setStandardOutputFile(outputFile);
    if (inChild) process.setChildProcessModifier(inChild);
    process.start(QStringLiteral(QUILLON_CLI), args);
    EXPECT_TRUE(process.waitForStarted()) << process.errorString().toStdString();
    process.write(input);
    process.closeWriteChannel();
    EXPECT_TRUE(process.waitForFinished(60000)) << "quillon-cli did not finish";
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit) << "quillon-cli crashed";
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

// The lines of a command's output, each of which must end with LF.
QStringList outputLines(const QString& out) {
    EXPECT_TRUE(out.endsWith(u'\n')) << out.toStdString();
    EXPECT_FALSE(out.contains(u'\r'));
    QStringList lines = out.split(u'\n');
    lines.removeLast();
    return lines;
}

struct RandomCase {
    const char* name;
    QStringList args;
    qsizetype lines;
    qsizetype length; // UTF-16 units of each password
    QString pool;
    bool coversPool; // long enough output that every pool unit must occur
};

void PrintTo(const RandomCase& c, std::ostream* os) {
    *os << c.name;
}

class GenerateRandom : public testing::TestWithParam<RandomCase> {};

TEST_P(GenerateRandom, GivesPasswordsFromThePool) {
    const RandomCase& c = GetParam();
    const Result r = runCli(QStringList{"generate"} + c.args);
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
        EXPECT_EQ(seen.size(), QSet<QChar>(c.pool.cbegin(), c.pool.cend()).size());
    }
}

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
        RandomCase{"ManyPasswordsAcrossChunks",
                   {"-n", "100000", "-l", "16"},
                   100000,
                   16,
                   expected::DefaultPool,
                   true}),
    [](const auto& info) { return std::string(info.param.name); });

struct MemorableCase {
    const char* name;
    QStringList args;
    qsizetype lines;
    const char* pattern;
};

void PrintTo(const MemorableCase& c, std::ostream* os) {
    *os << c.name;
}

class GenerateMemorable : public testing::TestWithParam<MemorableCase> {};

TEST_P(GenerateMemorable, RepeatsTheNormalisedKeyword) {
    const MemorableCase& c = GetParam();
    const Result r = runCli(QStringList{"generate"} + c.args);
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QStringList lines = outputLines(r.out);
    ASSERT_EQ(lines.size(), c.lines);
    const QRegularExpression pattern(QRegularExpression::anchoredPattern(QString::fromUtf8(c.pattern)));
    for (const QString& line : lines)
        EXPECT_TRUE(pattern.match(line).hasMatch()) << line.toStdString();
}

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

TEST(Cli, AnEmptyResultIsReportedAsAnEmptyCharacterSetAndSavesNothing) {
    const QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString list = folder.filePath("list.txt");
    const QStringList cases[] = {
        {"--others", " ", "--no-digits", "--no-lower", "--no-upper"},
        {"--no-digits", "--no-lower", "--no-upper", "--no-others"},
        {"--keyword", ""},
        {"-l", "0"},
        {"-l", "-3", "-n", "4"},
    };
    for (const QStringList& args : cases) {
        for (const QStringList& output : {QStringList{}, QStringList{"-o", list}}) {
            const Result r = runCli(QStringList{"generate"} + args + output);
            const std::string shown = (args + output).join(u' ').toStdString();
            EXPECT_EQ(r.exitCode, 1) << shown;
            EXPECT_EQ(r.err, "Character set cannot be empty!\n") << shown;
            EXPECT_TRUE(r.out.isEmpty()) << shown;
            EXPECT_TRUE(QDir(folder.path()).isEmpty()) << shown;
        }
    }
}

const QByteArray OldList = expected::Bom + "an old list\r\nof two lines\r\n";

struct SaveCase {
    const char* name;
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

TEST_P(GenerateToFile, SavesTheMarkAndCrLfLinesForTheOwnerOnly) {
    const SaveCase& c = GetParam();
    const QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString list = folder.filePath("list.txt");
    if (c.replacesAnOldList) {
        writeFile(list, OldList);
        ASSERT_TRUE(QFile::setPermissions(list, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                                    QFile::ReadOther));
    }
    const Result r = runCli(QStringList{"generate"} + c.args + QStringList{list});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.isEmpty());
    EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
    EXPECT_EQ(fileMode(list), mode_t(0600));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"list.txt"});

    const QByteArray bytes = readFile(list);
    ASSERT_TRUE(bytes.startsWith(expected::Bom));
    ASSERT_TRUE(bytes.endsWith("\r\n"));
    QList<QByteArray> lines = bytes.mid(expected::Bom.size()).split('\n');
    lines.removeLast();
    ASSERT_EQ(lines.size(), c.lines);
    for (const QByteArray& line : lines) {
        ASSERT_TRUE(line.endsWith('\r'));
        const QString password = QString::fromUtf8(line.chopped(1));
        ASSERT_EQ(password.size(), c.length) << line.toStdString();
        for (const QChar unit : password)
            ASSERT_TRUE(c.pool.contains(unit))
                << "unit U+" << std::hex << int(unit.unicode()) << " outside the pool";
    }
}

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

TEST(Cli, AFailedSaveLeavesNoFileOrTheOldOneUnchanged) {
    // A file size limit makes write() fail with EFBIG once the list outgrows it, even for root.
    const auto smallFileLimit = [] {
        const rlimit limit{64 * 1024, 64 * 1024};
        setrlimit(RLIMIT_FSIZE, &limit);
        std::signal(SIGXFSZ, SIG_IGN);
    };
    for (const bool oldListThere : {false, true}) {
        SCOPED_TRACE(oldListThere ? "over an old list" : "new file");
        const QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        const QString list = folder.filePath("list.txt");
        if (oldListThere) writeFile(list, OldList);
        const Result r = runCli({"generate", "-n", "100000", "-l", "16", "-o", list}, {}, {}, smallFileLimit);
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_TRUE(r.out.isEmpty());
        EXPECT_TRUE(r.err.startsWith("quillon-cli: Cannot save")) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains("File too large")) << r.err.toStdString();
        const QStringList left =
            QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        if (oldListThere) {
            EXPECT_EQ(left, QStringList{"list.txt"});
            EXPECT_EQ(readFile(list), OldList);
        } else {
            EXPECT_TRUE(left.isEmpty()) << left.join(u' ').toStdString();
        }
    }
    const QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const Result r = runCli({"generate", "-o", folder.filePath("no-such-folder/list.txt")});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.startsWith("quillon-cli: Cannot save")) << r.err.toStdString();
}

struct EstimateCase {
    QString text;
    int bits;
};

const EstimateCase estimateCases[] = {
    {"", 0}, {"a", 5}, {"aaaa", 5}, {"aab", 9}, {" ", 7}, {"-a", 10}, {"é", 7}, {"😀", 13}, {"abcdefgh", 38},
};

TEST(Cli, EstimatesTextsGivenAsArguments) {
    QStringList args{"estimate", "--"};
    QString expected;
    for (const EstimateCase& c : estimateCases) {
        args.append(c.text);
        expected += QString::number(c.bits) + u'\n';
    }
    const Result r = runCli(args);
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, expected);
}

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
    }
}

TEST(Cli, HelpAndVersionGoToStandardOutput) {
    struct Case {
        QStringList args;
        QStringList mentions;
    };
    const Case cases[] = {
        {{"--help"}, {"generate", "estimate", "--version", "Exit status:", "Examples:"}},
        {{"-h"}, {"generate", "estimate"}},
        {{"generate", "--help"},
         {"quillon-cli generate", "--length", "--count", "--no-others", "--others", "--keyword", "--output",
          "no file is written"}},
        {{"estimate", "-h"}, {"quillon-cli estimate", "standard input"}},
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
    const qsizetype start = help.out.indexOf("\nExamples:\n");
    ASSERT_GE(start, 0) << help.out.toStdString();
    QStringList examples;
    for (const QString& line : help.out.mid(start).split(u'\n'))
        if (line.startsWith("  quillon-cli ")) // the command, two blanks or more, what it does
            examples.append(line.trimmed().section(QRegularExpression("\\s{2,}"), 0, 0));
    EXPECT_GE(examples.size(), 4) << help.out.toStdString();
    for (const QString& example : examples) {
        const QTemporaryDir folder;
        QStringList args = QProcess::splitCommand(example);
        args.removeFirst();
        const Result r = runCli(args, {}, {}, {}, folder.path());
        EXPECT_EQ(r.exitCode, 0) << example.toStdString() << ": " << r.err.toStdString();
        const QStringList made = QDir(folder.path()).entryList(QDir::Files);
        EXPECT_TRUE(!r.out.isEmpty() || !made.isEmpty()) << example.toStdString() << " made nothing";
    }
}

TEST(Cli, UsageErrorsExitWithTwo) {
    struct Case {
        QStringList args;
        const char* message;
    };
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
        {{"generate", "16"}, "Unexpected argument '16'."},
        {{"estimate", "-x"}, "Unknown option 'x'."},
    };
    for (const Case& c : cases) {
        const Result r = runCli(c.args);
        const std::string args = c.args.join(u' ').toStdString();
        EXPECT_EQ(r.exitCode, 2) << args;
        EXPECT_TRUE(r.out.isEmpty()) << args;
        EXPECT_TRUE(r.err.startsWith(QStringLiteral("quillon-cli: ") + QString::fromUtf8(c.message)))
            << args << ": " << r.err.toStdString();
        EXPECT_TRUE(r.err.contains("--help")) << args;
    }
}

TEST(Cli, AFullOutputIsARuntimeFailure) {
    for (const QStringList& args : {QStringList{"generate", "-n", "100000"}, QStringList{"estimate", "a"}}) {
        const Result r = runCli(args, {}, "/dev/full");
        EXPECT_EQ(r.exitCode, 1) << args.join(u' ').toStdString();
        EXPECT_TRUE(r.err.startsWith("quillon-cli: Cannot write the output")) << r.err.toStdString();
    }
}

} // namespace
