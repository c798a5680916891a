// quillon-cli's command line, arguments separated by NUL bytes: every run ends with
// status 0 and no message, or 1 or 2 and one message under the program's name (2 with
// a pointer to the help); what it prints is UTF-8, and passwords of one run have one
// length. Runs that could write a file or take long are left out.

#include "fuzzsupport.h"

#include <QRegularExpression>

#include <algorithm>

namespace {

// An argument that could name an output file (-o, --output) or a large number.
bool leftOut(const QByteArray& arg) {
    static const QRegularExpression longNumber(QStringLiteral("[0-9]{4}"));
    if (arg.startsWith("--output")) return true;
    if (arg.startsWith('-') && !arg.startsWith("--") && arg.contains('o')) return true;
    return longNumber.match(QString::fromLatin1(arg)).hasMatch();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::startApplication(); // for --version
    const QList<QByteArray> given = fuzz::bytes(data, size).split('\0');
    for (const QByteArray& arg : given)
        if (leftOut(arg)) return 0;
    const fuzz::CliRun run = fuzz::runCliWith(QList<QByteArray>{"quillon-cli"} + given, {});

    FUZZ_CHECK(run.exitCode >= 0 && run.exitCode <= 2);
    FUZZ_CHECK((run.exitCode == 0) == run.err.isEmpty());
    FUZZ_CHECK(run.exitCode == 0 || run.err.startsWith("quillon-cli: "));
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
