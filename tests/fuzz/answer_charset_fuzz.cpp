// The decoding of an answer body by the charset its content type declares, as the
// form post does it. Any content type and body decode without fault; with no charset
// declared the secure path reads UTF-8 and the plain path Latin-1 (one character per
// byte); a declared "utf-8" or "iso-8859-1", in any case, quoted or not, among other
// parameters, reads as that charset on either path, and an unknown one as if none
// were declared.
//
// Input: a byte (bit 0: the secure path; the others: which letters of the names below
// are in upper case), the content type up to a line feed, then the body.

#include "fuzzsupport.h"
#include "platform/webpost.h"

namespace {

// name with its letters in upper case where the bits of mask are set (cycling).
QByteArray mixedCase(QByteArray name, unsigned mask) {
    for (qsizetype i = 0; i < name.size(); ++i)
        if (mask >> (i % 7) & 1) name[i] = char(QChar::toUpper(uchar(name[i])));
    return name;
}

QString decoded(const QByteArray& body, QByteArrayView contentType, QStringConverter::Encoding fallback) {
    return answerText({body, contentTypeCharset(contentType)}, fallback);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const bool secure = data[0] & 1;
    const unsigned mask = data[0] >> 1;
    const QStringConverter::Encoding fallback = secure ? QStringConverter::Utf8 : QStringConverter::Latin1;
    const QByteArray rest = fuzz::bytes(data + 1, size - 1);
    const qsizetype lineFeed = rest.indexOf('\n');
    const QByteArray contentType = lineFeed < 0 ? rest : rest.first(lineFeed);
    const QByteArray body = lineFeed < 0 ? QByteArray() : rest.sliced(lineFeed + 1);
    const QString asUtf8 = QString::fromUtf8(body);
    const QString asLatin1 = QString::fromLatin1(body);

    // The content type as given: any charset, known or not.
    const QByteArray charset = contentTypeCharset(contentType);
    FUZZ_CHECK(charset == charset.toLower());
    FUZZ_CHECK(contentType.contains(';') || charset.isEmpty());
    const QString text = answerText({body, charset}, fallback);
    if (charset.isEmpty()) FUZZ_CHECK(text == (secure ? asUtf8 : asLatin1));
    FUZZ_CHECK(asLatin1.size() == body.size());

    // The line as a charset's name, declared in the ways a server may write it.
    const QByteArray name = contentType;
    if (!name.isEmpty() && name == name.trimmed() && !name.contains(';') &&
        !(name.size() >= 2 && name.startsWith('"') && name.endsWith('"'))) {
        const QByteArray charsetWord = mixedCase("charset", mask);
        for (const QByteArray& declared :
             {"text/plain; " + charsetWord + "=" + name, "text/plain;" + charsetWord + " = \"" + name + "\"",
              "text/html; format=flowed ;  " + charsetWord + "=" + name + " ; q=1"})
            FUZZ_CHECK(contentTypeCharset(declared) == name.toLower());
    }

    // Known and unknown names on either path.
    for (const QByteArray& utf8 : {QByteArray("utf-8"), QByteArray("\"utf-8\"")})
        FUZZ_CHECK(decoded(body, "text/plain; charset=" + mixedCase(utf8, mask), fallback) == asUtf8);
    FUZZ_CHECK(decoded(body, "text/plain; charset=" + mixedCase("iso-8859-1", mask), fallback) == asLatin1);
    FUZZ_CHECK(decoded(body, "text/plain; charset=x-no-such-charset", fallback) ==
               (secure ? asUtf8 : asLatin1));
    return 0;
}
