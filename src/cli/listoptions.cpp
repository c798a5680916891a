/*
 * Defines the options shared by the commands that print passwords, and carries them out once the
 * arguments are parsed. A command builds a ListOptions, adds it to its parser before parsing, and
 * later hands the same object to writePasswords, which looks the options up in that parser.
 * Conflicting options are refused there before anything is written. The passwords then take one of
 * three paths: standard output with a QR code on the error stream, a file, or standard output
 * alone.
 */
#include "cli/listoptions.h"

#include "cli/arguments.h"
#include "cli/output.h"
#include "engine/messages.h"
#include "engine/passwordlist.h"
#include "engine/qrcode.h"
#include "platform/stream.h"
#include "platform/wipe.h"

#include <climits>
#include <string_view>

using namespace Qt::StringLiterals;

namespace cli {
namespace {
// The QR branch cuts this many bytes off the line to get the bare password back, so it must be the
// same line end that writeLines is given.
constexpr std::string_view StreamLineEnd = "\n";
} // namespace

ListOptions::ListOptions(const QString& what)
    : count({u"n"_s, u"count"_s}, u"Number of %1 (default 1)."_s.arg(what), u"N"_s),
      output({u"o"_s, u"output"_s}, u"Saves the %1 to FILE."_s.arg(what), u"FILE"_s),
      entropy(u"entropy"_s, u"Prints the bits of each of the %1 to standard error, one line for all\n"
                            "of them (see above)."_s.arg(what)),
      qr(u"qr"_s, u"Draws the one password as a QR code on standard error, in block characters; the\n"
                  "password itself goes to standard output as ever."_s) {}

void ListOptions::addTo(QCommandLineParser& parser) const {
    parser.addOptions({count, output, entropy, qr});
}

QString ListOptions::description(const QString& what) {
    return u"With --output, the %1 go to FILE instead: UTF-8 with a byte-order mark, each\n"
           "followed by CR LF, readable by its owner only. FILE is replaced whole, or left as\n"
           "it was when writing fails; a named pipe or a device is written to as it is, and a\n"
           "folder or anything else is refused.\n"
           "--entropy prints, with two decimals, log2 of the number of equally likely results\n"
           "(their Shannon entropy when some are likelier than others), as in \"51.41 bits\"."_s.arg(what);
}

// Returns the exit status: 0 when the passwords are written, 1 when the options leave none to
// make. Wrong usage and failed writes leave as exceptions instead.
int writePasswords(const BulkGenerator& bulk, const QCommandLineParser& parser, const ListOptions& list,
                   const QString& command, std::FILE* out, std::FILE* err, const QString& emptyReason) {
    const qint64 passwords =
        parser.isSet(list.count) ? numberValue(parser, list.count, 1, LLONG_MAX, command) : 1;
    const bool qr = parser.isSet(list.qr);
    // The number decides, not the presence of the option, so --qr with --count 1 is accepted.
    if (qr && passwords > 1) throw UsageError(u"--qr shows one password: leave out --count."_s, command);
    if (qr && parser.isSet(list.output))
        throw UsageError(u"--qr and --output cannot be used together."_s, command);
    // Checked before the bits are printed or the output file is opened, so an empty character set
    // leaves an existing file alone.
    if (bulk.passwordLength() == 0) { // the classes chosen hold nothing but blanks
        report(err, ToolName + u": "_s + QLatin1StringView(messages::EmptyCharacterSet) + emptyReason);
        return 1;
    }
    if (parser.isSet(list.entropy)) report(err, u"%1 bits"_s.arg(bulk.entropy(), 0, 'f', 2));
    if (qr) {
        // The password first, so that it is on standard output even where the terminal
        // cannot show the code.
        QByteArray line;
        writeLines(bulk, 1, StreamLineEnd, [&](QByteArrayView lines) { line.append(lines); });
        // The line end is cut from the bytes before they are decoded: the 4 bytes "abc\n" become
        // "abc".
        QString password = QString::fromUtf8(line.chopped(int(StreamLineEnd.size())));
        // Built before the password is written, so if this throws, standard output is still empty.
        const QrCode code(password);
        // QString counts UTF-16 units of two bytes, so 20 units are 40 bytes to wipe.
        wipeMemory(password.data(), std::size_t(password.size()) * sizeof(QChar));
        writeBytes(out, line.constData(), std::size_t(line.size()));
        wipeCapacity(line);
        // Flushed before the code is drawn, which keeps the password above it when both streams
        // show on one terminal.
        finishOutput(out);
        writeText(err, terminalBlocks(code));
        finishOutput(err);
        return 0;
    }
    if (parser.isSet(list.output)) {
        OutputFile file(nativeArgument(parser.value(list.output)), FileAccess::OwnerOnly);
        writeSavedList(bulk, quint64(passwords), [&](QByteArrayView bytes) { file.write(bytes); });
        // Reached only when the whole list has been written; an exception on the way skips the
        // commit.
        file.commit();
    } else {
        widenPipe(out);
        writeLines(bulk, quint64(passwords), StreamLineEnd, [&](QByteArrayView lines) {
            writeBytes(out, lines.data(), static_cast<std::size_t>(lines.size()));
        });
        finishOutput(out);
    }
    return 0;
}
} // namespace cli
