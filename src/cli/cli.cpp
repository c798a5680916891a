#include "cli/cli.h"

#include "base/identity.h"
#include "engine/bulk.h"
#include "engine/listformat.h"
#include "engine/messages.h"
#include "engine/strength.h"
#include "platform/atomicfile.h"
#include "platform/folders.h"
#include "platform/oserror.h"

#include <QCommandLineParser>
#include <QIODevice>
#include <QTextStream>

#include <cerrno>
#include <climits>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

using namespace Qt::StringLiterals;

namespace {
constexpr auto ToolName = "quillon-cli"_L1;
constexpr QLatin1StringView EmptyResultMessage(messages::EmptyCharacterSet);
// Estimates are gathered into blocks of about this many bytes before they are written.
constexpr qsizetype BlockBytes = 64 * 1024;
constexpr std::string_view StreamLineEnd = "\n";

// A mistake in the command line; command is the command line whose help explains it.
class UsageError : public std::runtime_error {
public:
    UsageError(const QString& message, const QString& command)
        : std::runtime_error(message.toStdString()), command(command) {}
    QString command;
};

// Bytes that hold passwords; wiped when they go.
class SecretBytes {
public:
    explicit SecretBytes(qsizetype capacity) { bytes.reserve(capacity); }
    SecretBytes(const SecretBytes&) = delete;
    SecretBytes& operator=(const SecretBytes&) = delete;
    ~SecretBytes() {
        bytes.resize(bytes.capacity());
        wipeMemory(bytes.data(), static_cast<std::size_t>(bytes.size()));
    }
    QByteArray bytes;
};

void writeBytes(std::FILE* out, const char* data, std::size_t size) {
    if (size != 0 && std::fwrite(data, 1, size, out) != size) throw OsError(errno, "Cannot write the output");
}

void writeText(std::FILE* out, const QString& text) {
    const QByteArray bytes = text.toUtf8();
    writeBytes(out, bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

void finishOutput(std::FILE* out) {
    if (std::fflush(out) != 0) throw OsError(errno, "Cannot write the output");
}

// A message on the error stream; a failure to show it cannot be reported anywhere.
void report(std::FILE* err, const QString& message) {
    std::fputs((message + u'\n').toUtf8().constData(), err);
    std::fflush(err);
}

// Makes count passwords and hands them to write as UTF-8 lines, each followed by
// lineEnd: one block of lines for each chunk of the generator.
void writeLines(const BulkGenerator& bulk, quint64 count, std::string_view lineEnd,
                const std::function<void(QByteArrayView)>& write) {
    const qsizetype length = bulk.passwordLength();
    // A UTF-16 unit takes at most three bytes in UTF-8.
    SecretBytes lines(static_cast<qsizetype>(bulk.chunkPasswords()) *
                      (3 * length + qsizetype(lineEnd.size())));
    bulk.run(count, [&](std::u16string_view passwords) {
        lines.bytes.resize(0);
        appendLines(passwords, length, lineEnd, lines.bytes);
        write(lines.bytes);
    });
}

QCommandLineOption addHelpOption(QCommandLineParser& parser) {
    const QCommandLineOption help({u"h"_s, u"help"_s}, u"Displays this help."_s);
    parser.addOption(help);
    return help;
}

// The parser's help text under our own usage line.
QString helpText(const QCommandLineParser& parser, const QString& usage) {
    QString text = parser.helpText();
    return text.replace(0, text.indexOf(u'\n'), u"Usage: "_s + usage);
}

// The value of a number option; a usage error unless it is a whole number from low to high.
qint64 numberValue(const QCommandLineParser& parser, const QCommandLineOption& option, qint64 low,
                   qint64 high, const QString& command) {
    const QString text = parser.value(option);
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    QString problem;
    if (!ok)
        problem = u"expected a whole number"_s;
    else if (value < low)
        problem = u"it must be at least %1"_s.arg(low);
    else if (value > high)
        problem = u"it must be at most %1"_s.arg(high);
    else
        return value;
    throw UsageError(u"Invalid value '%1' for --%2: %3."_s.arg(text, option.names().constLast(), problem),
                     command);
}

int generate(const QStringList& args, std::FILE* out, std::FILE* err) {
    const QString& command = args.constFirst();
    PasswordOptions options = defaultPasswordOptions();

    QCommandLineParser parser;
    parser.setApplicationDescription(
        u"Builds passwords, one per line, from the digits, the lower-case and upper-case letters\n"
        "and the other characters; with a keyword, memorable passwords: the keyword repeated,\n"
        "padded with digits 1 to 9.\n"
        "With --output, the passwords go to FILE instead: UTF-8 with a byte-order mark, every\n"
        "password followed by CR LF, readable by its owner only. FILE is replaced whole, or left\n"
        "as it was when writing fails; when the options allow no password, no file is written."_s);
    const QCommandLineOption help = addHelpOption(parser);
    const QCommandLineOption length({u"l"_s, u"length"_s},
                                    u"Length of each password (default %1)."_s.arg(options.length), u"N"_s);
    const QCommandLineOption count({u"n"_s, u"count"_s}, u"Number of passwords (default 1)."_s, u"N"_s);
    const QCommandLineOption noDigits(u"no-digits"_s, u"Leaves the digits out."_s);
    const QCommandLineOption noLower(u"no-lower"_s, u"Leaves the lower-case letters out."_s);
    const QCommandLineOption noUpper(u"no-upper"_s, u"Leaves the upper-case letters out."_s);
    const QCommandLineOption noOthers(u"no-others"_s, u"Leaves the other characters out."_s);
    const QCommandLineOption others(
        u"others"_s, u"The other characters (default %1)."_s.arg(options.othersText), u"TEXT"_s);
    const QCommandLineOption keyword({u"k"_s, u"keyword"_s}, u"Builds memorable passwords from WORD."_s,
                                     u"WORD"_s);
    const QCommandLineOption output({u"o"_s, u"output"_s}, u"Saves the passwords to FILE."_s, u"FILE"_s);
    parser.addOptions({length, count, noDigits, noLower, noUpper, noOthers, others, keyword, output});

    if (!parser.parse(args)) throw UsageError(parser.errorText(), command);
    if (parser.isSet(help)) {
        writeText(out, helpText(parser, command + u" [options]"_s));
        finishOutput(out);
        return 0;
    }
    if (!parser.positionalArguments().isEmpty())
        throw UsageError(u"Unexpected argument '%1'."_s.arg(parser.positionalArguments().constFirst()),
                         command);

    if (parser.isSet(length))
        options.length = static_cast<int>(numberValue(parser, length, INT_MIN, INT_MAX, command));
    const qint64 passwords = parser.isSet(count) ? numberValue(parser, count, 1, LLONG_MAX, command) : 1;
    options.digits = !parser.isSet(noDigits);
    options.lower = !parser.isSet(noLower);
    options.upper = !parser.isSet(noUpper);
    options.others = !parser.isSet(noOthers);
    if (parser.isSet(others)) options.othersText = parser.value(others);
    if (parser.isSet(keyword)) {
        options.mode = PasswordMode::Memorable;
        options.keyword = parser.value(keyword);
    }

    const BulkGenerator bulk(options);
    if (bulk.passwordLength() == 0) {
        report(err, EmptyResultMessage);
        return 1;
    }
    if (parser.isSet(output)) {
        AtomicFileWriter file(parser.value(output), FileAccess::OwnerOnly);
        file.write(listformat::ByteOrderMark);
        writeLines(bulk, quint64(passwords), listformat::LineEnd,
                   [&](QByteArrayView lines) { file.write(lines); });
        file.commit();
    } else {
        writeLines(bulk, quint64(passwords), StreamLineEnd, [&](QByteArrayView lines) {
            writeBytes(out, lines.data(), static_cast<std::size_t>(lines.size()));
        });
        finishOutput(out);
    }
    return 0;
}

int estimate(const QStringList& args, std::FILE* in, std::FILE* out) {
    const QString& command = args.constFirst();
    QCommandLineParser parser;
    parser.setApplicationDescription(u"Prints the strength of each TEXT in whole bits, one number per line.\n"
                                     "Without a TEXT, estimates each line of standard input."_s);
    const QCommandLineOption help = addHelpOption(parser);
    parser.addPositionalArgument(u"TEXT"_s, u"A text to estimate; put -- before texts that start with -."_s,
                                 u"[TEXT...]"_s);

    if (!parser.parse(args)) throw UsageError(parser.errorText(), command);
    if (parser.isSet(help)) {
        writeText(out, helpText(parser, command + u" [options] [TEXT...]"_s));
        finishOutput(out);
        return 0;
    }

    std::string results;
    const auto add = [&](QStringView text) {
        results += std::to_string(ToplamBit(text));
        results += '\n';
        if (qsizetype(results.size()) >= BlockBytes) {
            writeBytes(out, results.data(), results.size());
            results.clear();
        }
    };
    const QStringList texts = parser.positionalArguments();
    if (!texts.isEmpty()) {
        for (const QString& text : texts)
            add(text);
    } else {
        // Lines end with LF; a CR before it is dropped, and a byte-order mark at the start is skipped.
        QTextStream input(in, QIODevice::ReadOnly);
        QString line;
        while (input.readLineInto(&line))
            add(line);
        if (std::ferror(in)) throw OsError(errno, "Cannot read the input");
    }
    writeBytes(out, results.data(), results.size());
    finishOutput(out);
    return 0;
}

// The end of the main help, which quillon-cli's manual page shows too.
QString exitStatusAndExamples() {
    return u"\nExit status:\n"
           "  0  Success.\n"
           "  1  Failure: the options allow no password, or reading or writing failed.\n"
           "  2  Usage error: an unknown command or option, or a wrong value.\n"
           "\nExamples:\n"
           "  %1 generate -l 16 -n 5              Five passwords of 16 characters.\n"
           "  %1 generate --no-others -l 12       Digits and letters only.\n"
           "  %1 generate -k brantel -l 16        BrantelBrantel and two digits.\n"
           "  %1 generate -n 1000000 -o list.txt  A million, readable by you only.\n"
           "  %1 estimate \"correct horse\"         The strength in whole bits.\n"_s.arg(ToolName);
}

int dispatch(const QStringList& args, std::FILE* in, std::FILE* out, std::FILE* err) {
    QCommandLineParser parser;
    parser.setApplicationDescription(u"Builds passwords and estimates their strength."_s);
    // Everything after the command belongs to the command.
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsPositionalArguments);
    const QCommandLineOption help = addHelpOption(parser);
    const QCommandLineOption version(u"version"_s, u"Displays version information."_s);
    parser.addOption(version);

    if (!parser.parse(args)) throw UsageError(parser.errorText(), ToolName);
    if (parser.isSet(help)) {
        writeText(out, helpText(parser, ToolName + u" [options] <command> [command options]"_s) +
                           u"\nCommands:\n"
                           "  generate  Builds passwords.\n"
                           "  estimate  Estimates the strength of passwords in bits.\n"
                           "\nRun '%1 <command> --help' for the options of a command.\n"_s.arg(ToolName));
        writeText(out, exitStatusAndExamples());
        finishOutput(out);
        return 0;
    }
    if (parser.isSet(version)) {
        loadIdentity(executablePath());
        writeText(out, ToolName + u' ' + AppVersion + u'\n');
        finishOutput(out);
        return 0;
    }

    QStringList rest = parser.positionalArguments();
    if (rest.isEmpty()) throw UsageError(u"No command given."_s, ToolName);
    const QString command = rest.takeFirst();
    rest.prepend(ToolName + u' ' + command);
    if (command == "generate"_L1) return generate(rest, out, err);
    if (command == "estimate"_L1) return estimate(rest, in, out);
    throw UsageError(u"Unknown command '%1'."_s.arg(command), ToolName);
}
} // namespace

int runCli(const QStringList& args, std::FILE* in, std::FILE* out, std::FILE* err) {
    try {
        return dispatch(args, in, out, err);
    } catch (const UsageError& e) {
        report(err, u"%1: %2\nTry '%3 --help' for more information."_s.arg(
                        ToolName, QString::fromUtf8(e.what()), e.command));
        return 2;
    } catch (const std::exception& e) {
        report(err, ToolName + u": "_s + QString::fromUtf8(e.what()));
        return 1;
    }
}
