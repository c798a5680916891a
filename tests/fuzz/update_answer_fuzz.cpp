// The update check's reading of the service's answer: its lines, ExtractTag, and the
// decision. The lines are those of a plain reading at CR LF, CR and LF; ExtractTag
// gives a value only for a line that is exactly that value in the tag; an answer that
// begins with "ERROR" is never processed, nor one whose version on line 1 is longer
// than 32 characters; an update is announced exactly when line 4 is the result 0 or 1,
// the version on line 1 (at most 32 characters) differs from the running one and reads
// as a number once its full stops are gone, notices are on and fewer than five
// answers were processed today.
//
// Input: a byte of state (bits 0-1: the notice setting - 1, bit 2: the last processed
// answer was today), a byte that is the day's count so far (as a signed byte, 0x7F
// for the largest integer), the running version up to a line feed, then the answer
// as UTF-8.

#include "fuzzsupport.h"
#include "online/answer.h"

#include <QRegularExpression>

#include <algorithm>
#include <climits>

namespace {

// The lines, read one character at a time.
QStringList plainLines(const QString& text) {
    QStringList lines;
    qsizetype start = 0; // of the line being read
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != u'\r' && text[i] != u'\n') continue;
        lines << text.sliced(start, i - start);
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
        start = i + 1;
    }
    if (start < text.size()) lines << text.sliced(start);
    return lines;
}

void checkExtractTag(const QString& line, const QString& tag) {
    const QString value = ExtractTag(line, tag);
    const QString open = u'<' + fuzz::asciiCase(tag, false) + u'>';
    const QString close = QStringLiteral("</") + fuzz::asciiCase(tag, false) + u'>';
    const bool tagged = !tag.isEmpty() && line.size() >= open.size() + close.size() &&
                        line.startsWith(open) && line.endsWith(close);
    if (tagged)
        FUZZ_CHECK(value == line.sliced(open.size(), line.size() - open.size() - close.size()));
    else
        FUZZ_CHECK(value.isEmpty());
    FUZZ_CHECK(ExtractTag(line, fuzz::asciiCase(tag, true)) == value);
    if (!tag.isEmpty()) FUZZ_CHECK(ExtractTag(open + line + close, tag) == line);
}

// Whether text reads as a signed 32-bit integer: blanks first, a sign, then decimal
// digits, or "$" or "0x" and hexadecimal digits, nothing after them.
bool readsAsNumber(const QString& text) {
    static const QRegularExpression form(QRegularExpression::anchoredPattern(
        QStringLiteral(" *([+-]?)(?:([0-9]+)|(?:\\$|0[xX])([0-9A-Fa-f]+))")));
    const QRegularExpressionMatch match = form.match(text);
    if (!match.hasMatch()) return false;
    QString digits = match.captured(2).isEmpty() ? match.captured(3) : match.captured(2);
    while (digits.size() > 1 && digits.front() == u'0')
        digits.remove(0, 1);
    if (!match.captured(3).isEmpty()) return digits.size() <= 8;
    const qint64 limit = match.captured(1) == u"-" ? qint64(INT_MAX) + 1 : INT_MAX;
    return digits.size() <= 10 && digits.toLongLong() <= limit;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    const QByteArray rest = fuzz::bytes(data + 2, size - 2);
    const qsizetype lineFeed = rest.indexOf('\n');
    if (lineFeed < 0) return 0;
    CheckDay day;
    day.ShowUpdateSetting = (data[0] & 3) - 1;
    day.today = QStringLiteral("01.05.2024");
    day.lastDate = data[0] & 4 ? day.today : QStringLiteral("30.04.2024");
    day.dayCount = data[1] == 0x7F ? INT_MAX : int(qint8(data[1]));
    day.appVersion = QString::fromUtf8(rest.first(lineFeed));
    const QString answer = QString::fromUtf8(rest.sliced(lineFeed + 1));

    const QStringList lines = answerLines(answer);
    FUZZ_CHECK(lines == plainLines(answer));
    // Each of the first four lines with the tag that the check reads there; the third,
    // which the check does not read, with a tag of any text.
    const QString tags[] = {QStringLiteral("version"), QStringLiteral("url"), day.appVersion,
                            QStringLiteral("result")};
    for (qsizetype i = 0; i < std::min<qsizetype>(lines.size(), 4); ++i)
        checkExtractTag(lines[i], tags[i]);

    const AnswerReading error = readAnswer(QStringLiteral("ERROR") + answer, day);
    FUZZ_CHECK(error.errorAnswer && !error.valid && !error.UpdateAvailable);

    const AnswerReading r = readAnswer(answer, day);
    FUZZ_CHECK(r.errorAnswer == answer.startsWith(u"ERROR"));
    const bool valid = !r.errorAnswer && lines.size() >= 4 &&
                       (lines[3] == u"<result>0</result>" || lines[3] == u"<result>1</result>") &&
                       ExtractTag(lines[0], QStringLiteral("version")).size() <= 32;
    FUZZ_CHECK(r.valid == valid);
    if (!valid) {
        FUZZ_CHECK(!r.UpdateAvailable && r.ServerVersion.isEmpty() && r.DownloadURL.isEmpty());
        return 0;
    }
    FUZZ_CHECK(r.ServerVersion == ExtractTag(lines[0], QStringLiteral("version")));
    FUZZ_CHECK(r.DownloadURL == ExtractTag(lines[1], QStringLiteral("url")));
    const bool sameDay = day.lastDate == day.today;
    // A count that can grow no further starts again from the smallest (never so in a
    // check: five answers a day end the asking).
    FUZZ_CHECK(r.dayCount == (!sameDay ? 1 : day.dayCount == INT_MAX ? INT_MIN : day.dayCount + 1));
    const bool notice = r.ServerVersion != day.appVersion &&
                        readsAsNumber(QString(r.ServerVersion).remove(u'.')) && day.ShowUpdateSetting == 1 &&
                        (!sameDay || r.dayCount < 5);
    FUZZ_CHECK(r.UpdateAvailable == notice);
    return 0;
}
