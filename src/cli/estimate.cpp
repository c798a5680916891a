#include "cli/arguments.h"
#include "cli/commands.h"
#include "cli/output.h"
#include "engine/breachlist.h"
#include "engine/guesses.h"
#include "engine/strength.h"
#include "platform/stream.h"
#include "platform/textrules.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

using namespace Qt::StringLiterals;

namespace cli {
namespace {
// Estimates are gathered into blocks of about this many bytes before they are written;
// standard input is read in blocks of the same size.
constexpr qsizetype BlockBytes = qsizetype{64} * 1024;

// What each line says besides the strength estimate: the guesser's bits, one decimal,
// and the count of the breach list, each after a tab.
struct EstimateColumns {
    bool guesses = false;
    std::unique_ptr<const BreachList> breaches;
};

// Estimates gathered for out: written a block at a time, and whenever the input is
// about to be waited for, so that each estimate shows as soon as its line is in.
class EstimateWriter {
public:
    EstimateWriter(std::FILE* out, EstimateColumns columns) : out(out), columns(std::move(columns)) {}
    void add(QStringView text) {
        results += std::to_string(ToplamBit(text));
        if (columns.guesses) {
            results += '\t';
            results += QString::number(estimateGuesses(text).bits, 'f', 1).toStdString();
        }
        if (columns.breaches) {
            std::uint64_t count = 0;
            try {
                count = columns.breaches->count(text);
            } catch (const std::exception&) {
                flush(); // the lines before keep their estimates
                throw;
            }
            results += '\t';
            results += std::to_string(count);
        }
        results += '\n';
        if (qsizetype(results.size()) >= BlockBytes) write();
    }
    void flush() {
        write();
        finishOutput(out);
    }

private:
    void write() {
        writeBytes(out, results.data(), results.size());
        results.clear();
    }
    std::FILE* out;
    EstimateColumns columns;
    std::string results;
};

// Estimates each line of in as it arrives. Lines end with LF; a CR before it is
// dropped, and a UTF-8 byte-order mark at the start is skipped. The input is UTF-8:
// a line that is not stops the run with an error, after the estimates of the lines
// before it, so that no later estimate can be taken for another line's.
void estimateLines(std::FILE* in, EstimateWriter& writer) {
    std::vector<char> buffer(BlockBytes);
    QByteArray pending;     // the bytes of lines not yet estimated
    qsizetype searched = 0; // the bytes of pending known to hold no LF
    quint64 lineNumber = 0;
    bool started = false; // whether the byte-order mark has been looked for
    const auto estimateLine = [&](QByteArrayView line) {
        ++lineNumber;
        if (line.endsWith('\r')) line.chop(1);
        const QString text = decodeArgument(line);
        if (!isUtf8Text(text)) {
            writer.flush();
            throw std::runtime_error("Line " + std::to_string(lineNumber) +
                                     " of the input is not valid UTF-8 text.");
        }
        writer.add(text);
    };
    for (;;) {
        writer.flush();
        const qsizetype got = readSome(in, buffer.data(), qsizetype(buffer.size()));
        if (got == 0) break;
        pending.append(buffer.data(), got);
        if (!started && !QByteArrayView(Utf8ByteOrderMark).startsWith(pending)) {
            started = true;
            if (pending.startsWith(Utf8ByteOrderMark)) pending.remove(0, qsizetype(Utf8ByteOrderMark.size()));
        }
        if (!started) continue; // maybe the start of a byte-order mark
        qsizetype from = 0;
        for (qsizetype end; (end = pending.indexOf('\n', std::max(from, searched))) >= 0; from = end + 1)
            estimateLine(QByteArrayView(pending).sliced(from, end - from));
        pending.remove(0, from);
        searched = pending.size(); // what is left holds no LF
    }
    if (pending.startsWith(Utf8ByteOrderMark) && !started)
        pending.remove(0, qsizetype(Utf8ByteOrderMark.size()));
    if (!pending.isEmpty()) estimateLine(pending); // the last line, without LF
}
} // namespace

int estimate(const QStringList& args, std::FILE* in, std::FILE* out, std::FILE* err) {
    const QString& command = args.constFirst();
    QCommandLineParser parser;
    parser.setApplicationDescription(
        u"Prints the strength of each TEXT in whole bits, one number per line.\n"
        "Without a TEXT, estimates each line of standard input as it arrives:\n"
        "give passwords that way, for a TEXT on the command line can be read by\n"
        "every user of this machine while the program runs.\n"
        "Texts and input are UTF-8. With --guesses or --breach-list, each line has\n"
        "further columns after a tab: the guesser's bits, then the breach count."_s);
    const QCommandLineOption help = addHelpOption(parser);
    const QCommandLineOption guesses(
        u"guesses"_s,
        u"Adds the bits of a guesser that knows common passwords, words and patterns (one decimal)."_s);
    const QCommandLineOption breachList(
        u"breach-list"_s,
        u"Adds how often each text was found in FILE, a list of breached passwords' SHA-1 hashes sorted by "
        "hash (0 when absent)."_s,
        u"FILE"_s);
    parser.addOption(guesses);
    parser.addOption(breachList);
    parser.addPositionalArgument(u"TEXT"_s, u"A text to estimate; put -- before texts that start with -."_s,
                                 u"[TEXT...]"_s);

    if (!parser.parse(args)) throw UsageError(parser.errorText(), command);
    if (parser.isSet(help)) {
        writeText(out, helpText(parser, command + u" [options] [TEXT...]"_s));
        finishOutput(out);
        return 0;
    }

    const QStringList texts = parser.positionalArguments();
    for (qsizetype i = 0; i < texts.size(); ++i)
        if (!isUtf8Text(texts[i]))
            throw UsageError(u"Text %1 is not valid UTF-8 text."_s.arg(i + 1), command);
    EstimateColumns columns;
    columns.guesses = parser.isSet(guesses);
    // Opened before any line is read: a list that cannot be used stops the run at once.
    if (parser.isSet(breachList))
        columns.breaches = std::make_unique<const BreachList>(parser.value(breachList));
    EstimateWriter writer(out, std::move(columns));
    if (!texts.isEmpty())
        report(err, ToolName + u": warning: a TEXT on the command line can be read by every user of this "
                               "machine while the program runs (in /proc); give passwords on standard "
                               "input instead."_s);
    for (const QString& text : texts)
        writer.add(text);
    if (texts.isEmpty()) estimateLines(in, writer);
    writer.flush();
    return 0;
}
} // namespace cli
