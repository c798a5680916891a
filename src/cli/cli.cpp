/*
 * Takes one command line from raw bytes to an exit status. runCli() decodes the arguments and
 * hands them to dispatch(), which answers --help and --version itself and passes the rest to the
 * function of the named command, whose return value becomes the status. Mistakes and failures come
 * up as exceptions, which runCli() turns into a message on err and status 2 or 1.
 */
#include "cli/cli.h"

#include "base/identity.h"
#include "cli/arguments.h"
#include "cli/commands.h"
#include "cli/output.h"
#include "platform/folders.h"

#include <QCommandLineParser>

#include <exception>

using namespace Qt::StringLiterals;
using namespace cli;

namespace {
// The end of the main help, which quillon-cli's manual page shows too.
QString exitStatusAndExamples() {
    // The status list has to agree with what runCli() returns. One arg() call fills in each %1; a
    // %2 added to the text would be left standing.
    return u"\nExit status:\n"
           "  0  Success.\n"
           "  1  Failure: the options allow no password (no character to draw from, or a length\n"
           "     below the number of classes that --each-class must use), the rules allow none,\n"
           "     no known site matches the pattern of 'sites', no length gives the bits of --min-bits, "
           "profiles.ini\n"
           "     cannot be read, or reading or writing failed.\n"
           "  2  Usage error: an unknown command or option, or a wrong value.\n"
           "\nExamples:\n"
           "  %1 generate -l 16 -n 5              Five passwords of 16 characters.\n"
           "  %1 generate --no-others -l 12       Digits and letters only.\n"
           "  %1 generate -k brantel -l 16        BrantelBrantel and two digits.\n"
           "  %1 generate -n 1000000 -o list.txt  A million, readable by you only.\n"
           "  %1 generate -l 12 --each-class      Each class at least once.\n"
           "  %1 generate -l 12 --no-look-alikes  Nothing that is easily misread.\n"
           "  %1 passphrase -w 7 --entropy        Seven words, and their bits.\n"
           "  %1 passphrase -s \" \" --capitalise   Capitalised words between spaces.\n"
           "  %1 passphrase --wordlist de         Words of the German list.\n"
           "  %1 estimate \"correct horse\"         The strength in whole bits.\n"
           "  %1 estimate --guesses hunter2       And what a guesser would need.\n"

           "  %1 generate --min-bits 80           The shortest password of 80 bits.\n"
           "  %1 generate --rules \"maxlength: 12; required: digit; max-consecutive: 2\"\n"
           "                                       12 characters under a site's rules.\n"
           "  %1 profiles add Bank --rules \"minlength: 8; maxlength: 16; required: digit\"\n"
           "                                       Keeps a site's rules as a profile.\n"
           "  %1 generate --profile Bank -n 3     Three passwords under its rules.\n"
           "  %1 generate --site login.ea.com     A password under a known site's rules.\n"
           "  %1 sites bank                       The known sites whose domain holds 'bank'.\n"_s.arg(
               ToolName);
}

int dispatch(const QStringList& args, std::FILE* in, std::FILE* out, std::FILE* err) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        u"Builds passwords and passphrases, and estimates the strength of passwords."_s);
    // Everything after the command belongs to the command.
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsPositionalArguments);
    const QCommandLineOption help = addHelpOption(parser);
    const QCommandLineOption version(u"version"_s, u"Displays version information."_s);
    parser.addOption(version);

    // This parser knows only --help and --version, and only ahead of the command: 'quillon-cli -l
    // 16 generate' fails here, while 'quillon-cli generate --help' leaves --help to generate.
    if (!parser.parse(args)) throw UsageError(parser.errorText(), ToolName);
    if (parser.isSet(help)) {
        writeText(out, helpText(parser, ToolName + u" [options] <command> [command options]"_s) +
                           u"\nCommands:\n"
                           "  generate    Builds passwords.\n"
                           "  passphrase  Builds passphrases of random words.\n"
                           "  wordlists   Lists the word lists that the system offers.\n"
                           "  estimate    Estimates the strength of passwords in bits.\n"
                           "  profiles    Lists, adds and removes profiles of password rules.\n"
                           "  sites       Lists the sites whose password rules Quillon knows.\n"
                           "\nRun '%1 <command> --help' for the options of a command.\n"_s.arg(ToolName));
        writeText(out, exitStatusAndExamples());
        finishOutput(out);
        return 0;
    }
    // Reached only without --help, which wins when both are given.
    if (parser.isSet(version)) {
        // Only this branch of dispatch() loads the identity, and it does so before it uses
        // AppVersion.
        loadIdentity(executablePath());
        writeText(out, ToolName + u' ' + AppVersion + u'\n');
        finishOutput(out);
        return 0;
    }

    QStringList rest = parser.positionalArguments();
    // ToolName as the command sends the user to the main help.
    if (rest.isEmpty()) throw UsageError(u"No command given."_s, ToolName);
    const QString command = rest.takeFirst();
    // For 'quillon-cli generate -l 16', rest becomes 'quillon-cli generate', '-l', '16'. The first
    // element stands where a parser expects the program name, and the command uses it in its help
    // and usage errors.
    rest.prepend(ToolName + u' ' + command);
    if (command == "generate"_L1) return generate(rest, out, err);
    if (command == "passphrase"_L1) return passphrase(rest, out, err);
    if (command == "estimate"_L1) return estimate(rest, in, out);
    if (command == "wordlists"_L1) return wordLists(rest, out, err);
    if (command == "profiles"_L1) return profiles(rest, out, err);
    if (command == "sites"_L1) return sites(rest, out, err);
    throw UsageError(u"Unknown command '%1'."_s.arg(command), ToolName);
}
} // namespace

int runCli(const QList<QByteArray>& args, std::FILE* in, std::FILE* out, std::FILE* err) {
    try {
        QStringList texts;
        // Bytes that are not UTF-8 are not refused here; decodeArgument() marks them, and the code
        // that reads a value decides.
        for (const QByteArray& arg : args)
            texts.append(decodeArgument(arg));
        return dispatch(texts, in, out, err);
    } catch (const UsageError& e) {
        // UsageError derives from std::runtime_error, so its handler must come before the one for
        // std::exception, or a usage error would end with status 1 and no hint. e.command picks
        // the help to name, such as 'quillon-cli generate --help'.
        report(err, u"%1: %2\nTry '%3 --help' for more information."_s.arg(
                        ToolName, QString::fromUtf8(e.what()), e.command));
        return 2;
    } catch (const std::exception& e) {
        // Other failures get their message alone, without the hint. An exception that does not
        // derive from std::exception is not caught and leaves runCli().
        report(err, ToolName + u": "_s + QString::fromUtf8(e.what()));
        return 1;
    }
}
