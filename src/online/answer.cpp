/*
 * Turns the text of an answer into an AnswerReading. readAnswer splits it with answerLines, takes
 * tagged values from fixed lines with ExtractTag, and fills in the remaining fields only once the
 * answer proves valid. Nothing is remembered between calls: the day's count comes in through
 * CheckDay and leaves in the result.
 */
#include "online/answer.h"

#include "platform/textrules.h"

namespace {

// True when text reads as a signed 32-bit integer: leading spaces, an optional sign,
// then decimal digits, or "$" or "0x" and hexadecimal digits, and nothing after them.
bool readsAsInteger(QStringView text) {
    while (!text.isEmpty() && text.front() == u' ')
        text = text.sliced(1);
    bool negative = false;
    if (!text.isEmpty() && (text.front() == u'+' || text.front() == u'-')) {
        negative = text.front() == u'-';
        text = text.sliced(1);
    }
    int base = 10;
    if (text.startsWith(u'$')) {
        base = 16;
        text = text.sliced(1);
    } else if (text.startsWith(u"0x", Qt::CaseInsensitive)) {
        base = 16;
        text = text.sliced(2);
    }
    if (text.isEmpty()) return false;
    // A minus sign admits one value more, 2147483648; hexadecimal may fill all 32 bits. Testing
    // after each digit keeps value within 64 bits however long the text is.
    const quint64 limit = base == 16 ? 0xFFFFFFFFu : negative ? 0x80000000u : 0x7FFFFFFFu;
    quint64 value = 0;
    for (const QChar c : text) {
        const int digit = hexDigitValue(c);
        if (digit < 0 || digit >= base) return false;
        value = value * base + digit;
        if (value > limit) return false;
    }
    return true;
}

} // namespace

QStringList answerLines(const QString& answer) {
    if (answer.isEmpty()) return {};
    QString text = answer;
    // Pairs go first, or each CR LF would become two breaks and shift the lines readAnswer
    // indexes.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    if (text.endsWith(u'\n')) text.chop(1); // a line break alone is one empty line
    return text.split(u'\n');
}

QString ExtractTag(const QString& Line, const QString& Tag) {
    if (Line.isEmpty() || Tag.isEmpty()) return {};
    const QString tag = asciiLower(Tag);
    const QString open = u'<' + tag + u'>';
    const QString close = QStringLiteral("</") + tag + u'>';
    if (Line.size() < open.size() + close.size() || !Line.startsWith(open) || !Line.endsWith(close))
        return {};
    return Line.sliced(open.size(), Line.size() - open.size() - close.size());
}

AnswerReading readAnswer(const QString& answer, const CheckDay& day) {
    AnswerReading r;
    const QStringList lines = answerLines(answer);
    r.errorAnswer = answer.startsWith(u"ERROR");
    const QString status = lines.size() >= 4 ? ExtractTag(lines[3], QStringLiteral("result")) : QString();
    const QString version = lines.size() >= 4 ? ExtractTag(lines[0], QStringLiteral("version")) : QString();
    // With fewer than four lines status is empty, so a valid answer has the lines[1] read below.
    r.valid = !r.errorAnswer && (status == u"0" || status == u"1") && version.size() <= MaxVersionLength;
    if (!r.valid) return r;
    r.dayCount = day.lastDate == day.today ? int(quint32(day.dayCount) + 1) : 1;
    r.ServerVersion = version;
    r.DownloadURL = ExtractTag(lines[1], QStringLiteral("url"));
    // Version 2.10.1 is tested as 2101; an empty one, from a missing tag, fails. With dayCount 3
    // stored for today this answer is the fourth and can announce; with 4 it cannot.
    r.UpdateAvailable = r.ServerVersion != day.appVersion &&
                        readsAsInteger(QString(r.ServerVersion).remove(u'.')) && day.ShowUpdateSetting == 1 &&
                        (day.lastDate != day.today || r.dayCount < 5);
    return r;
}
