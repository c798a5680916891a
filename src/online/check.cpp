#include "online/check.h"

#include <cstdlib>
#include <cxxabi.h>
#include <typeinfo>

namespace {

const QString CheckPath = QStringLiteral("/php/check2.php");
const char16_t GuidProblem[] = u"Error: GUID generate problem!";
const char16_t RegistryProblem[] = u"Error: Registry open problem!";
const char16_t LocaleProblem[] = u"Error: LocaleName2 problem!";
const char16_t InvalidAnswer[] = u"INVALIDSERVERRESPONSE";

// The scrambler's running key: initial value, multiplier and addend (modulo 65536).
constexpr quint32 ScrambleKey = 0x5C3E;
constexpr quint32 ScrambleMultiplier = 0xB6D5;
constexpr quint32 ScrambleAddend = 0x3A1F;

quint16 nextKey(quint32 key, quint8 scrambled) {
    return quint16((key + scrambled) * ScrambleMultiplier + ScrambleAddend);
}

bool isBlank(QChar c) {
    return c.unicode() <= 32;
}

// The value of a hexadecimal digit (either case), or -1.
int hexValue(QChar c) {
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9') return u - u'0';
    if (u >= u'A' && u <= u'F') return u - u'A' + 10;
    if (u >= u'a' && u <= u'f') return u - u'a' + 10;
    return -1;
}

QString asciiLower(QString text) {
    for (QChar& c : text)
        if (c >= u'A' && c <= u'Z') c = QChar(c.unicode() + 32);
    return text;
}

void appendEncoded(QByteArray& body, const QString& text) {
    static const char Hex[] = "0123456789ABCDEF";
    for (const char ch : text.toUtf8()) {
        const auto b = static_cast<unsigned char>(ch);
        if ((b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') || (b >= '0' && b <= '9') || b == '*' ||
            b == '-' || b == '.' || b == '_') {
            body += char(b);
        } else if (b == ' ') {
            body += '+';
        } else {
            body += '%';
            body += Hex[b >> 4];
            body += Hex[b & 15];
        }
    }
}

// True when text reads as a signed 32-bit integer: leading blanks, an optional sign,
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

// The class of an error, as its type is named in the source.
QString className(const std::exception& e) {
    int status = 0;
    char* name = abi::__cxa_demangle(typeid(e).name(), nullptr, nullptr, &status);
    const QString result = QString::fromLatin1(status == 0 && name ? name : typeid(e).name());
    std::free(name);
    return result;
}

QString store(const char16_t* name) {
    return QString::fromUtf16(name);
}

// Steps 8 to 10: ask the service, check its answer, store it and decide.
void askService(const CheckSetup& setup, CheckOutcome& o, const QString& id, int howMany,
                const QString& lastDate, int dayCount, std::stop_token stop) {
    using namespace updatestore;
    UserStore& registry = *o.UpdateRegistry;
    const QString today = setup.today();
    if (o.ShowUpdateSetting == 0) return;
    if (lastDate == today && dayCount >= 5) return;

    QStringList fields{QStringLiteral("cmd=check"), QStringLiteral("appname=") + setup.appTitle,
                       QStringLiteral("version=") + setup.appVersion, QStringLiteral("os=") + setup.osText()};
    try {
        fields << QStringLiteral("local=") + setup.localeName();
    } catch (const std::exception&) {
        o.NoteCheckError(QString::fromUtf16(LocaleProblem));
    }
    fields << QStringLiteral("guid=") + id << QStringLiteral("howmany=") + QString::number(howMany);

    const ServiceAnswer answer =
        PostToService(setup.serviceHost, CheckPath, fields, setup.timeoutMs, {setup.caBundle, stop});
    if (!answer.secureError.isEmpty()) {
        o.NoteCheckError(QStringLiteral("HTTPS Response:\r") + answer.secureError);
        if (answer.text) o.ClearCheckErrors(); // the plain post was answered
    }
    if (!answer.text) o.NoteCheckError(QStringLiteral("HTTP Response:\r") + answer.plainError);
    const AnswerReading reading = readAnswer(
        answer.text.value_or(QString()), {setup.appVersion, o.ShowUpdateSetting, lastDate, dayCount, today});
    if (reading.errorAnswer) o.NoteCheckError(QString::fromUtf16(InvalidAnswer));
    if (!o.CheckErrorFlag && !reading.valid) o.NoteCheckError(QString::fromUtf16(InvalidAnswer));
    if (o.CheckErrorFlag) return;

    // The steps below are optional each: a failed write leaves the rest to run.
    try {
        registry.writeString(store(Section), store(LastUpdateCheck), today);
        registry.writeInteger(store(Section), store(LastUpdateCheckCount), reading.dayCount);
    } catch (const std::exception&) {
    }
    try {
        o.ServerVersion = reading.ServerVersion;
        registry.writeString(store(Section), store(CurrentVersion), o.ServerVersion);
    } catch (const std::exception&) {
    }
    try {
        o.DownloadURL = reading.DownloadURL;
        registry.writeString(store(Section), store(CurrentURL), ScrambleText(o.DownloadURL));
    } catch (const std::exception&) {
    }
    if (reading.UpdateAvailable) o.UpdateAvailable = true;
}

} // namespace

QByteArray EncodeFormBody(const QStringList& Fields) {
    QByteArray body;
    for (const QString& field : Fields) {
        const qsizetype equals = field.indexOf(u'=');
        if (equals <= 0) continue;
        if (!body.isEmpty()) body += '&';
        appendEncoded(body, field.first(equals));
        body += '=';
        appendEncoded(body, field.sliced(equals + 1));
    }
    return body;
}

QString PostForm(const QString& URL, const QStringList& Fields, int TimeoutMs, const WebAccess& access) {
    const bool secure = URL.startsWith(u"https://", Qt::CaseInsensitive);
    WebPost post{URL, EncodeFormBody(Fields), {}, !secure, TimeoutMs};
    if (secure) {
        post.headers << "Content-Type: application/x-www-form-urlencoded; charset=utf-8"
                     << "Connection: close";
    } else {
        post.headers << "Content-Type: application/x-www-form-urlencoded";
    }
    return answerText(webPost(post, access), secure ? QStringConverter::Utf8 : QStringConverter::Latin1);
}

ServiceAnswer PostToService(const QString& host, const QString& path, const QStringList& fields,
                            int timeoutMs, const WebAccess& access) {
    ServiceAnswer answer;
    if (host.isEmpty()) {
        // No service to ask (a build or test without one): nothing is sent anywhere.
        answer.secureError = answer.plainError = QStringLiteral("The web service has no host");
        return answer;
    }
    try {
        answer.text = PostForm(QStringLiteral("https://") + host + path, fields, timeoutMs, access);
        return answer;
    } catch (const std::exception& e) {
        answer.secureError = QString::fromUtf8(e.what());
    }
    try {
        answer.text = PostForm(QStringLiteral("http://") + host + path, fields, timeoutMs, access);
    } catch (const std::exception& e) {
        answer.plainError = QString::fromUtf8(e.what());
    }
    return answer;
}

QString TrimBlanks(const QString& text) {
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && isBlank(text[first]))
        ++first;
    while (last > first && isBlank(text[last - 1]))
        --last;
    return text.sliced(first, last - first);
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

QStringList answerLines(const QString& answer) {
    if (answer.isEmpty()) return {};
    QString text = answer;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    if (text.endsWith(u'\n')) text.chop(1); // a line break alone is one empty line
    return text.split(u'\n');
}

AnswerReading readAnswer(const QString& answer, const CheckDay& day) {
    AnswerReading r;
    const QStringList lines = answerLines(answer);
    r.errorAnswer = answer.startsWith(u"ERROR");
    const QString status = lines.size() >= 4 ? ExtractTag(lines[3], QStringLiteral("result")) : QString();
    r.valid = !r.errorAnswer && (status == u"0" || status == u"1");
    if (!r.valid) return r;
    r.dayCount = day.lastDate == day.today ? int(quint32(day.dayCount) + 1) : 1;
    r.ServerVersion = ExtractTag(lines[0], QStringLiteral("version"));
    r.DownloadURL = ExtractTag(lines[1], QStringLiteral("url"));
    r.UpdateAvailable = r.ServerVersion != day.appVersion &&
                        readsAsInteger(QString(r.ServerVersion).remove(u'.')) && day.ShowUpdateSetting == 1 &&
                        (day.lastDate != day.today || r.dayCount < 5);
    return r;
}

QString updateStorePath(const QString& roamingFolder, const QString& company, const QString& product) {
    if (roamingFolder.isEmpty()) return {};
    return roamingFolder + u'/' + company + u'/' + product + QStringLiteral(".conf");
}

void CheckOutcome::NoteCheckError(const QString& Text) {
    if (TrimBlanks(Text).isEmpty()) return;
    CheckErrorFlag = true;
    if (!CheckErrors.isEmpty()) CheckErrors += QStringLiteral("\r\r");
    CheckErrors += Text;
}

void CheckOutcome::ClearCheckErrors() {
    CheckErrors.clear();
    CheckErrorFlag = false;
}

void RunCheck(const CheckSetup& setup, CheckOutcome& o, std::stop_token stop) {
    using namespace updatestore;
    o.ClearCheckErrors();
    QString id;
    try {
        id = setup.machineId();
    } catch (const std::exception&) {
        o.NoteCheckError(QString::fromUtf16(GuidProblem));
    }
    try {
        o.UpdateRegistry = UserStore::open(setup.storePath);
    } catch (const std::exception&) {
        o.NoteCheckError(QString::fromUtf16(RegistryProblem));
        o.UpdateRegistry = UserStore::inMemory(); // this run's values live in memory
    }
    UserStore& registry = *o.UpdateRegistry;
    const QString lastDate = registry.readString(store(Section), store(LastUpdateCheck), {});
    const int dayCount = registry.readInteger(store(Section), store(LastUpdateCheckCount), 0);
    const QString installed = registry.readString(store(Section), store(InstalledVersion), {});

    // Count this start; a failure here ends the check unfinished.
    int howMany = registry.readInteger(store(Section), store(HowMany), 0);
    if (howMany < 0 || installed != setup.appVersion) howMany = 0;
    howMany = int(quint32(howMany) + 1);
    registry.writeInteger(store(Section), store(HowMany), howMany);
    registry.writeString(store(Section), store(InstalledVersion), setup.appVersion);

    const QString url = registry.readString(store(Section), store(CurrentURL), {});
    o.DownloadURL = url.isEmpty() ? url : UnscrambleText(url);
    o.ShowUpdateSetting = registry.readInteger(store(Section), store(ShowUpdate), 1);

    try {
        askService(setup, o, id, howMany, lastDate, dayCount, stop);
    } catch (const std::exception& e) {
        o.NoteCheckError(className(e) + QStringLiteral(" Error:\r") + QString::fromUtf8(e.what()));
    }
    o.CheckFinished.store(true, std::memory_order_release);
}

TChecker::TChecker(CheckSetup setup, std::shared_ptr<CheckOutcome> outcome)
    : setup(std::move(setup)), outcome(std::move(outcome)) {}

void TChecker::Execute(std::stop_token stop) {
    outcome->CheckFinished.store(false, std::memory_order_relaxed);
    try {
        RunCheck(setup, *outcome, stop);
    } catch (const std::exception&) {
        // The start could not be counted: the check ends unfinished, and the window
        // goes on waiting.
    }
}

std::jthread StartChecker(CheckSetup setup, std::shared_ptr<CheckOutcome> outcome) {
    return std::jthread([checker = TChecker(std::move(setup), std::move(outcome))](
                            std::stop_token stop) mutable { checker.Execute(stop); });
}

void SetShowUpdate(CheckOutcome& outcome, int Value) {
    using namespace updatestore;
    outcome.UpdateRegistry->writeInteger(store(Section), store(ShowUpdate), Value);
}
