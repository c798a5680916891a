#include "engine/passwordbuilder.h"

#include "engine/charsets.h"

#include <algorithm>

PasswordOptions defaultPasswordOptions() {
    PasswordOptions options;
    options.othersText = QString::fromUtf16(charsets::DefaultOthers);
    options.keyword = QString::fromUtf16(charsets::DefaultKeyword);
    return options;
}

namespace {
char16_t asciiLower(char16_t c) {
    return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c;
}
char16_t asciiUpper(char16_t c) {
    return c >= u'a' && c <= u'z' ? char16_t(c - 32) : c;
}

QString randomPool(const PasswordOptions& o) {
    QString pool;
    if (o.digits) pool += QString::fromUtf16(charsets::Digits);
    if (o.lower) pool += QString::fromUtf16(charsets::Lower);
    if (o.upper) pool += QString::fromUtf16(charsets::Upper);
    if (o.others) {
        for (const QChar c : o.othersText)
            if (c != u'\n' && c != u'\r') pool += c;
    }
    const bool blank = std::all_of(pool.cbegin(), pool.cend(), [](QChar c) { return c.unicode() <= 32; });
    return blank ? QString() : pool;
}
} // namespace

QString PasswordBuilder::normaliseKeyword(const QString& keyword) {
    QString w = keyword;
    for (QChar& c : w)
        c = QChar(asciiLower(c.unicode()));
    if (!w.isEmpty()) w[0] = QChar(asciiUpper(w[0].unicode()));
    return w;
}

PasswordBuilder::PasswordBuilder(const PasswordOptions& o) {
    const qsizetype length = std::max(o.length, 0);
    if (o.mode == PasswordMode::Random) {
        pool = randomPool(o);
        drawn = pool.isEmpty() ? 0 : length;
    } else if (!o.keyword.isEmpty()) {
        const QString word = normaliseKeyword(o.keyword);
        const qsizetype repeats = length / word.size();
        if (repeats > 0) {
            fixed = word.repeated(repeats);
            pool = QString::fromUtf16(charsets::MemorableDigits);
            drawn = length - fixed.size();
        } else {
            fixed = word.left(length);
        }
    }
    passwordLength = fixed.size() + drawn;
    if (!pool.isEmpty()) draws = UniformDraws<>(static_cast<std::uint64_t>(pool.size()));
}

QString PasswordBuilder::next(RandomSource& source) {
    QString password(passwordLength, Qt::Uninitialized);
    write(source, reinterpret_cast<char16_t*>(password.data()));
    return password;
}
