// quillon-cli's command line, arguments separated by NUL bytes: every run ends with
// status 0 and no message, or 1 or 2 and one message under the program's name (2 with
// a pointer to the help); what it prints is UTF-8, and passwords of one run have one
// length. Runs that could write a file or take long are left out: the fuzzer runs as
// whoever starts it, and -o with a device or a path of its own choosing would write there.

#include "fuzzsupport.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>

namespace {

// Whether the parser could take an argument for -o (--output): nothing may be written.
// Long options match their names exactly ("--o", "--output", either with "=VALUE"); a
// single dash starts short options run together ("-no" is -n -o; "-nVALUE" gives -n
// the rest), so any such argument with an o counts.
bool mayNameAFile(const QByteArray& arg) {
    if (arg.startsWith("--")) {
        const QByteArray name = arg.sliced(2).split('=').constFirst();
        return name == "o" || name == "output";
    }
    return arg.startsWith('-') && arg.contains('o');
}

// Whether an argument holds a number that could ask for a long run.
bool hasLargeNumber(const QByteArray& arg) {
    static const QRegularExpression longNumber(QStringLiteral("[0-9]{4}"));
    return longNumber.match(QString::fromLatin1(arg)).hasMatch();
}

// Runs in a folder of its own, so that a file written by mistake shows below; profiles
// that 'profiles add' saves go to a folder of their own too, never the user's.
const QDir& emptyFolder() {
    static const QTemporaryDir folder;
    static const QTemporaryDir profiles;
    static const QDir dir = [] {
        if (!folder.isValid() || !profiles.isValid() || !QDir::setCurrent(folder.path())) std::abort();
        qputenv("QUILLON_DATA_FOLDER", QFile::encodeName(profiles.path()));
        return QDir(folder.path());
    }();
    return dir;
}

// What a successful run may say on the error stream: the bits, a note under the program's
// name (a rules property it skipped, a warning, a profile it replaced), and the lines of a
// QR code: block characters and spaces between terminal colour codes.
bool isNote(const QByteArray& line) {
    static const QRegularExpression bits(QStringLiteral("^[0-9]+\\.[0-9]{2} bits$"));
    static const QRegularExpression qrLine(
        QStringLiteral("^(\\x1b\\[[0-9;]*m|[ \\x{2580}\\x{2584}\\x{2588}])+$"));
    const QString text = QString::fromUtf8(line);
    return line.startsWith("quillon-cli: ") || bits.match(text).hasMatch() || qrLine.match(text).hasMatch();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::startApplication(); // for --version
    const QDir& folder = emptyFolder();
    const QList<QByteArray> given = fuzz::bytes(data, size).split('\0');
    for (const QByteArray& arg : given)
        if (mayNameAFile(arg) || hasLargeNumber(arg)) return 0;
    const fuzz::CliRun run = fuzz::runCliWith(QList<QByteArray>{"quillon-cli"} + given, {});
    FUZZ_CHECK(folder.isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot));

    FUZZ_CHECK(run.exitCode >= 0 && run.exitCode <= 2);
    if (run.exitCode == 0) {
        QList<QByteArray> notes = run.err.split('\n');
        FUZZ_CHECK(notes.takeLast().isEmpty()); // every line ends with LF
        FUZZ_CHECK(std::all_of(notes.cbegin(), notes.cend(), isNote));
    } else {
        FUZZ_CHECK(!run.err.isEmpty() && run.err.startsWith("quillon-cli: "));
    }
    FUZZ_CHECK(run.exitCode != 2 || run.err.contains("--help"));
    FUZZ_CHECK(run.exitCode == 0 || run.out.isEmpty());
    FUZZ_CHECK(fuzz::isUtf8(run.out));
    FUZZ_CHECK(fuzz::isUtf8(run.err));
    // Help and version texts are no passwords: any option that may ask for them ("--h" is
    // "--help", "-lh" is "-l -h") skips the check of the lines below.
    const bool help = std::any_of(given.cbegin(), given.cend(), [](const QByteArray& arg) {
        return arg.startsWith('-') && (arg.contains('h') || arg.contains("version"));
    });
    if (run.exitCode == 0 && given.constFirst() == "generate" && !help) {
        QList<QByteArray> passwords = run.out.split('\n');
        FUZZ_CHECK(passwords.takeLast().isEmpty()); // every line ends with LF
        for (const QByteArray& password : passwords)
            FUZZ_CHECK(QString::fromUtf8(password).size() ==
                       QString::fromUtf8(passwords.constFirst()).size());
    }
    return 0;
}
