/*
 * Turns command-line arguments from bytes into QString and back, and reads checked option values
 * from a QCommandLineParser. decodeArgument() marks the bytes outside well-formed UTF-8,
 * isUtf8Text() finds the marks and nativeArgument() undoes them. textValue(), oneLineValue() and
 * numberValue() need a parser that has already parsed; a bad value ends in a UsageError that
 * carries the command for the help hint. parseCommand() adds the help option, parses, and then
 * answers --help or refuses positional arguments.
 */
#include "cli/arguments.h"

#include "cli/output.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace cli {
namespace {
// The length of the well-formed UTF-8 sequence that bytes start with; 0 when they
// start with none (a stray byte, a cut-off sequence, an overlong form, a surrogate).
qsizetype utf8SequenceLength(QByteArrayView bytes) {
    // bytes must not be empty, as the lead byte is read before any size check. The cast keeps
    // bytes from 0x80 up from comparing as negative where char is signed.
    const auto byte = [&](qsizetype i) { return static_cast<unsigned char>(bytes[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) return 1;
    qsizetype length = 0;
    unsigned char low = 0x80, high = 0xBF; // the range of the second byte
    // C0 and C1 could only start overlong forms and F5 upwards only values past U+10FFFF, so they
    // get no length. The second byte's range does the rest: ED A0 80 would be the surrogate
    // U+D800, and fails because A0 is above 9F.
    if (lead >= 0xC2 && lead <= 0xDF)
        length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF)
        length = 3, low = lead == 0xE0 ? 0xA0 : 0x80, high = lead == 0xED ? 0x9F : 0xBF;
    else if (lead >= 0xF0 && lead <= 0xF4)
        length = 4, low = lead == 0xF0 ? 0x90 : 0x80, high = lead == 0xF4 ? 0x8F : 0xBF;
    if (length == 0 || bytes.size() < length || byte(1) < low || byte(1) > high) return 0;
    for (qsizetype i = 2; i < length; ++i)
        if ((byte(i) & 0xC0) != 0x80) return 0;
    return length;
}

bool isStrayByte(QStringView text, qsizetype i) {
    // A low surrogate in this range can also be half of a real character: U+1F4A9 is D83D DCA9.
    // The unit before it tells the two apart.
    const char16_t unit = text[i].unicode();
    return unit >= 0xDC80 && unit <= 0xDCFF && (i == 0 || !text[i - 1].isHighSurrogate());
}
} // namespace

QString decodeArgument(QByteArrayView bytes) {
    QString text;
    for (qsizetype from = 0; from < bytes.size();) {
        qsizetype end = from;
        // Gathers the longest run of whole sequences, so that fromUtf8() sees no malformed byte
        // and has nothing to replace.
        for (qsizetype length; end < bytes.size() && (length = utf8SequenceLength(bytes.sliced(end))) > 0;)
            end += length;
        text += QString::fromUtf8(bytes.sliced(from, end - from));
        // Marks one byte and starts again behind it: the cut-off sequence E2 82 becomes U+DCE2 and
        // U+DC82.
        if (end < bytes.size()) text += QChar(0xDC00 + static_cast<unsigned char>(bytes[end++]));
        from = end;
    }
    return text;
}

bool isUtf8Text(QStringView text) {
    for (qsizetype i = 0; i < text.size(); ++i)
        if (isStrayByte(text, i)) return false;
    return true;
}

QByteArray nativeArgument(QStringView text) {
    QByteArray bytes;
    for (qsizetype from = 0; from < text.size();) {
        qsizetype end = from;
        while (end < text.size() && !isStrayByte(text, end))
            ++end;
        // The marks stay out of the run because toUtf8() cannot encode a lone surrogate and would
        // replace it.
        bytes += text.sliced(from, end - from).toUtf8();
        if (end < text.size()) bytes += static_cast<char>(text[end++].unicode() - 0xDC00);
        from = end;
    }
    return bytes;
}

QString textValue(const QCommandLineParser& parser, const QCommandLineOption& option,
                  const QString& command) {
    QString text = parser.value(option);
    if (!isUtf8Text(text))
        throw UsageError(
            QCoreApplication::translate("quillon-cli", "Invalid value for --%1: it is not valid UTF-8 text.")
                .arg(option.names().constLast()),
            command);
    return text;
}

QString oneLineValue(const QCommandLineParser& parser, const QCommandLineOption& option,
                     const QString& command) {
    QString text = textValue(parser, option, command);
    if (text.contains(u'\n') || text.contains(u'\r'))
        throw UsageError(QCoreApplication::translate("quillon-cli",
                                                     "Invalid value for --%1: it must not hold a line break.")
                             .arg(option.names().constLast()),
                         command);
    return text;
}

qint64 numberValue(const QCommandLineParser& parser, const QCommandLineOption& option, qint64 low,
                   qint64 high, const QString& command) {
    const QString text = parser.value(option);
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    // Digits too many for any count are out of range, not something else than a number.
    static const QRegularExpression wholeNumber(u"^[+-]?[0-9]+$"_s);
    QString problem;
    // toLongLong() fails on overflow too: 99999999999999999999 is told the upper limit,
    // -99999999999999999999 the lower one, and 12x that a whole number is expected.
    if (!ok && wholeNumber.match(text).hasMatch())
        problem = text.startsWith(u'-')
                      ? QCoreApplication::translate("quillon-cli", "it must be at least %1").arg(low)
                      : QCoreApplication::translate("quillon-cli", "it must be at most %1").arg(high);
    else if (!ok)
        problem = QCoreApplication::translate("quillon-cli", "expected a whole number");
    else if (value < low)
        problem = QCoreApplication::translate("quillon-cli", "it must be at least %1").arg(low);
    else if (value > high)
        problem = QCoreApplication::translate("quillon-cli", "it must be at most %1").arg(high);
    else
        return value;
    // One arg() call with three texts replaces in a single pass, so a %2 typed by the user stays
    // as it is.
    throw UsageError(QCoreApplication::translate("quillon-cli", "Invalid value '%1' for --%2: %3.")
                         .arg(text, option.names().constLast(), problem),
                     command);
}

QCommandLineOption addHelpOption(QCommandLineParser& parser) {
    const QCommandLineOption help({u"h"_s, u"help"_s},
                                  QCoreApplication::translate("quillon-cli", "Displays this help."));
    parser.addOption(help);
    return help;
}

QString helpText(const QCommandLineParser& parser, const QString& usage) {
    QString text = parser.helpText();
    return text.replace(0, text.indexOf(u'\n'),
                        QCoreApplication::translate("quillon-cli", "Usage: %1").arg(usage));
}

bool parseCommand(QCommandLineParser& parser, const QStringList& args, const QString& usage, std::FILE* out) {
    const QString& command = args.constFirst();
    // The command's own options must be in the parser by now, as parse() fails on unknown ones.
    // args[0] is skipped as the program name.
    const QCommandLineOption help = addHelpOption(parser);
    if (!parser.parse(args)) throw UsageError(parser.errorText(), command);
    // Help comes before the check for stray arguments, so 'generate x --help' still shows it.
    if (parser.isSet(help)) {
        writeText(out, helpText(parser, command + u' ' + usage));
        finishOutput(out);
        return true;
    }
    if (!parser.positionalArguments().isEmpty())
        throw UsageError(QCoreApplication::translate("quillon-cli", "Unexpected argument '%1'.")
                             .arg(parser.positionalArguments().constFirst()),
                         command);
    return false;
}
} // namespace cli
