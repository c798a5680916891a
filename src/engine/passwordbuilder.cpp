#include "engine/passwordbuilder.h"

#include "engine/charsets.h"
#include "platform/textrules.h"

#include <algorithm>

PasswordOptions defaultPasswordOptions() {
    PasswordOptions options;
    options.othersText = QString::fromUtf16(charsets::DefaultOthers);
    options.keyword = QString::fromUtf16(charsets::DefaultKeyword);
    return options;
}

namespace {
QString randomPool(const PasswordOptions& o) {
    QString pool;
    if (o.digits) pool += QString::fromUtf16(charsets::Digits);
    if (o.lower) pool += QString::fromUtf16(charsets::Lower);
    if (o.upper) pool += QString::fromUtf16(charsets::Upper);
    if (o.others) {
        for (const QChar c : o.othersText)
            if (c != u'\n' && c != u'\r') pool += c;
    }
    return isAllBlank(pool) ? QString() : pool;
}
} // namespace

QString PasswordBuilder::normaliseKeyword(const QString& keyword) {
    QString w = asciiLower(keyword);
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
    const auto asciiText = [](const QString& text) {
        return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x80; });
    };
    isAscii = asciiText(fixed) && asciiText(pool);
    if (isAscii) {
        asciiFixed = fixed.toLatin1();
        asciiPool = pool.toLatin1();
    }
    if (!pool.isEmpty()) draws = UniformDraws<>(static_cast<std::uint64_t>(pool.size()));
}

QString PasswordBuilder::next(RandomSource& source) {
    QString password(passwordLength, Qt::Uninitialized);
    write(source, reinterpret_cast<char16_t*>(password.data()));
    return password;
}
