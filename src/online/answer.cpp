#include "online/answer.h"

#include "platform/textrules.h"

namespace {

// The scrambler's running key: initial value, multiplier and addend (modulo 65536).
constexpr quint32 ScrambleKey = 0x5C3E;
constexpr quint32 ScrambleMultiplier = 0xB6D5;
constexpr quint32 ScrambleAddend = 0x3A1F;

quint16 nextKey(quint32 key, quint8 scrambled) {
    return quint16((key + scrambled) * ScrambleMultiplier + ScrambleAddend);
}

// The value of a hexadecimal digit (either case), or -1.
int hexValue(QChar c) {
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9') return u - u'0';
    if (u >= u'A' && u <= u'F') return u - u'A' + 10;
    if (u >= u'a' && u <= u'f') return u - u'a' + 10;
    return -1;
}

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
    const quint64 limit = base == 16 ? 0xFFFFFFFFu : negative ? 0x80000000u : 0x7FFFFFFFu;
    quint64 value = 0;
    for (const QChar c : text) {
        const int digit = hexValue(c);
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
    r.valid = !r.errorAnswer && (status == u"0" || status == u"1") && version.size() <= MaxVersionLength;
    if (!r.valid) return r;
    r.dayCount = day.lastDate == day.today ? int(quint32(day.dayCount) + 1) : 1;
    r.ServerVersion = version;
    r.DownloadURL = ExtractTag(lines[1], QStringLiteral("url"));
    r.UpdateAvailable = r.ServerVersion != day.appVersion &&
                        readsAsInteger(QString(r.ServerVersion).remove(u'.')) && day.ShowUpdateSetting == 1 &&
                        (day.lastDate != day.today || r.dayCount < 5);
    return r;
}

QString ScrambleText(const QString& Text) {
    QByteArray scrambled;
    quint16 key = ScrambleKey;
    for (const char ch : Text.toUtf8()) {
        const auto c = quint8(quint8(ch) ^ (key >> 8));
        scrambled += char(c);
        key = nextKey(key, c);
    }
    return QString::fromLatin1(scrambled.toHex().toUpper());
}

QString UnscrambleText(const QString& Hex) {
    QByteArray plain;
    quint16 key = ScrambleKey;
    for (qsizetype i = 0; i + 1 < Hex.size(); i += 2) {
        const int high = hexValue(Hex[i]);
        const int low = hexValue(Hex[i + 1]);
        if (high < 0 || low < 0) return {};
        const auto c = quint8(high << 4 | low);
        plain += char(c ^ (key >> 8));
        key = nextKey(key, c);
    }
    return QString::fromUtf8(plain);
}
