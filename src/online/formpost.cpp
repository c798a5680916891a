/*
 * Encodes "name=value" strings as a form body and posts them, over https first and over http when
 * that fails. PostForm makes one attempt and throws on failure; postToService turns the exceptions
 * into the texts of a ServiceAnswer, so its callers look at the fields instead of catching
 * transport errors.
 */
#include "online/formpost.h"

namespace {

void appendEncoded(QByteArray& body, const QString& text) {
    static const char Hex[] = "0123456789ABCDEF";
    for (const char ch : text.toUtf8()) {
        // Unsigned, because a negative char would give a negative index into Hex below. "é" is the
        // bytes C3 A9 and becomes "%C3%A9".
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

} // namespace

QByteArray encodeFormBody(const QStringList& Fields) {
    QByteArray body;
    for (const QString& field : Fields) {
        const qsizetype equals = field.indexOf(u'=');
        // Covers both a missing "=" (-1) and a leading one (0).
        if (equals <= 0) continue;
        if (!body.isEmpty()) body += '&';
        // Split at the first "=" only; a later one belongs to the value, so "a=b=c" becomes
        // "a=b%3Dc".
        appendEncoded(body, field.first(equals));
        body += '=';
        appendEncoded(body, field.sliced(equals + 1));
    }
    return body;
}

QString PostForm(const QString& URL, const QStringList& Fields, int TimeoutMs, const WebAccess& access) {
    const bool secure = URL.startsWith(u"https://", Qt::CaseInsensitive);
    WebPost post{URL, encodeFormBody(Fields), {}, !secure, TimeoutMs};
    if (secure) {
        post.headers << "Content-Type: application/x-www-form-urlencoded; charset=utf-8"
                     << "Connection: close";
    } else {
        post.headers << "Content-Type: application/x-www-form-urlencoded";
    }
    return answerText(webPost(post, access), secure ? QStringConverter::Utf8 : QStringConverter::Latin1);
}

ServiceAnswer postToService(const Environment& environment, const QString& path, const QStringList& fields,
                            int timeoutMs, std::stop_token stop) {
    ServiceAnswer answer;
    if (environment.serviceHost.isEmpty()) {
        // No service to ask (a build or test without one): nothing is sent anywhere.
        answer.secureError = answer.plainError = QStringLiteral("The web service has no host");
        return answer;
    }
    // Both posts share the stop token, so a stop during the https post also applies to the http
    // one; each gets the full timeoutMs anew.
    const WebAccess access{environment.caBundle, stop};
    try {
        answer.text = PostForm(serviceAddress(environment, u"https", path), fields, timeoutMs, access);
        return answer;
    } catch (const std::exception& e) {
        // Kept even when the http post is then answered: askService tells from it that the plain
        // post had to step in.
        answer.secureError = QString::fromUtf8(e.what());
    }
    try {
        answer.text = PostForm(serviceAddress(environment, u"http", path), fields, timeoutMs, access);
    } catch (const std::exception& e) {
        answer.plainError = QString::fromUtf8(e.what());
    }
    return answer;
}
