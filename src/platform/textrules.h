#pragma once

#include <QByteArray>
#include <QString>
#include <QStringDecoder>
#include <QStringView>

#include <algorithm>
#include <optional>
#include <string_view>

// The program's small rules for text, one place each.

// The UTF-8 byte-order mark, which starts every text file the program writes.
inline constexpr std::string_view Utf8ByteOrderMark = "\xEF\xBB\xBF";

// Text as UTF-8 after the byte-order mark: the bytes of such a file.
inline QByteArray utf8WithByteOrderMark(const QString& text) {
    return QByteArray(Utf8ByteOrderMark.data(), qsizetype(Utf8ByteOrderMark.size())) + text.toUtf8();
}

// The text of bytes that are UTF-8 through and through (a leading byte-order mark is
// skipped); nothing when any byte is not, a sequence cut off at the end included.
inline std::optional<QString> decodeUtf8(QByteArrayView bytes) {
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (decoder.hasError()) return std::nullopt;
    return text;
}

// Blanks are the characters of codes 0 to 32: the controls and the space.
constexpr bool isBlank(QChar c) {
    return c.unicode() <= 32;
}

// The value of a hexadecimal digit (0-9, A-F in either case), or -1 for any other character.
constexpr int hexDigitValue(QChar c) {
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9') return u - u'0';
    if (u >= u'A' && u <= u'F') return u - u'A' + 10;
    if (u >= u'a' && u <= u'f') return u - u'a' + 10;
    return -1;
}

// True when text holds nothing but blanks; the empty text too.
inline bool isAllBlank(QStringView text) {
    return std::ranges::all_of(text, isBlank);
}

// Text without the blanks at its start, at its end, or at both.
inline QStringView trimLeading(QStringView text) {
    while (!text.isEmpty() && isBlank(text.front()))
        text = text.sliced(1);
    return text;
}
inline QStringView trimTrailing(QStringView text) {
    while (!text.isEmpty() && isBlank(text.back()))
        text.chop(1);
    return text;
}
inline QStringView trimBlanks(QStringView text) {
    return trimTrailing(trimLeading(text));
}

// Case changes touch the ASCII letters only; every other character stays.
constexpr char16_t asciiLower(char16_t c) {
    return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c;
}
constexpr char16_t asciiUpper(char16_t c) {
    return c >= u'a' && c <= u'z' ? char16_t(c - 32) : c;
}
inline QString asciiLower(QString text) {
    for (QChar& c : text)
        c = QChar(asciiLower(c.unicode()));
    return text;
}
