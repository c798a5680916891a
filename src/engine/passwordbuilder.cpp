#include "engine/passwordbuilder.h"

#include "engine/charsets.h"
#include "engine/entropy.h"
#include "engine/wordlist.h"
#include "platform/textrules.h"

#include <QSet>
#include <QStringList>

#include <algorithm>
#include <climits>

PasswordOptions defaultPasswordOptions() {
    PasswordOptions options;
    options.othersText = QString::fromUtf16(charsets::DefaultOthers);
    options.keyword = QString::fromUtf16(charsets::DefaultKeyword);
    options.separator = QString::fromUtf16(charsets::DefaultSeparator);
    return options;
}

QString lookAlikesText() {
    QStringList characters;
    for (const QChar c : QStringView(charsets::LookAlikes))
        characters.append(c);
    return characters.join(u' ');
}

namespace {
// At most this many units are drawn, on average, for each password that holds every
// chosen class: a few hundredths of a second, so that no Generate seems to hang.
constexpr double MaxDrawsPerPassword = 1 << 24;

bool isLineBreak(QChar c) {
    return c == u'\n' || c == u'\r';
}

bool isAsciiText(QStringView text) {
    return std::ranges::all_of(text, [](QChar c) { return c.unicode() < 0x80; });
}

// A class's characters as the pool takes them: never a line break, and no look-alike
// when they are left out.
QString poolPart(QStringView members, bool noLookAlikes) {
    const QStringView lookAlikes(charsets::LookAlikes);
    QString part;
    for (const QChar c : members)
        if (!isLineBreak(c) && !(noLookAlikes && lookAlikes.contains(c))) part += c;
    return part;
}

QString capitalised(const QString& word) {
    QString w = word;
    if (!w.isEmpty()) w[0] = QChar(asciiUpper(w[0].unicode()));
    return w;
}
} // namespace

QString PasswordBuilder::normaliseKeyword(const QString& keyword) {
    return capitalised(asciiLower(keyword));
}

PasswordBuilder::PasswordBuilder(const PasswordOptions& o) {
    const qsizetype length = std::max(o.length, 0);
    if (o.mode == PasswordMode::Passphrase) {
        buildPhrase(o);
        return;
    }
    if (o.mode == PasswordMode::Random) {
        buildRandom(o, length);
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
        bits = memorableEntropy(drawn);
    }
    passwordLength = fixed.size() + drawn;
    isAscii = isAsciiText(fixed) && isAsciiText(pool);
    longestUtf8 = isAscii ? passwordLength : 3 * passwordLength;
    if (isAscii) {
        asciiFixed = fixed.toLatin1();
        asciiPool = pool.toLatin1();
    }
    if (!pool.isEmpty()) draws = UniformDraws<>(static_cast<std::uint64_t>(pool.size()));
}

void PasswordBuilder::buildRandom(const PasswordOptions& o, qsizetype length) {
    if (o.rules) {
        ruled = std::make_shared<const RuledDraw>(*o.rules, int(std::min<qsizetype>(length, INT_MAX)));
        pool = QString::fromLatin1(ruled->characters());
        drawn = length;
        bits = ruled->entropy();
        return;
    }
    const struct {
        bool ticked;
        QString members;
    } classes[] = {
        {o.digits, poolPart(charsets::Digits, o.noLookAlikes)},
        {o.lower, poolPart(charsets::Lower, o.noLookAlikes)},
        {o.upper, poolPart(charsets::Upper, o.noLookAlikes)},
        {o.others, poolPart(o.othersText, o.noLookAlikes)},
    };
    for (const auto& c : classes)
        if (c.ticked) pool += c.members;
    if (isAllBlank(pool)) {
        pool.clear();
        return;
    }
    drawn = length;
    if (o.eachClass && length > 0) {
        // A class is a ticked class's characters (Others only when not blank); a unit may
        // belong to several, as Others may hold letters and digits.
        std::vector<std::uint8_t> classOfUnit(65536);
        int count = 0;
        for (const auto& c : classes) {
            if (!c.ticked || isAllBlank(c.members)) continue;
            for (const QChar unit : c.members)
                classOfUnit[unit.unicode()] |= std::uint8_t(1u << count);
            ++count;
        }
        if (length < count)
            throw OptionsRefused(
                QStringLiteral("The length must be at least %1 to use each of the %1 chosen classes.")
                    .arg(count)
                    .toStdString());
        classesOf.reserve(std::size_t(pool.size()));
        for (const QChar unit : std::as_const(pool))
            classesOf.push_back(classOfUnit[unit.unicode()]);
        allClasses = (1u << count) - 1;
        const PoolDraw draw{pool, classesOf, count, length};
        const double share = coverageShare(draw);
        if (share <= 0 || double(length) / share > MaxDrawsPerPassword)
            throw OptionsRefused(
                QStringLiteral("Passwords of %1 characters hold every chosen class too "
                               "rarely to be found: choose a greater length, or fewer classes.")
                    .arg(length)
                    .toStdString());
        bits = randomEntropy(draw);
    } else {
        bits = randomEntropy({pool, {}, 0, length});
    }
}

void PasswordBuilder::buildPhrase(const PasswordOptions& o) {
    if (!o.wordList || o.words < 1) return;
    auto p = std::make_shared<Phrase>();
    QString separator = o.separator;
    separator.removeIf(isLineBreak); // one passphrase a line
    p->unitSeparator = separator.toStdU16String();
    p->byteSeparator = separator.toStdString();
    // Capitals can make two words one: each distinct word once, so that all are equally likely.
    QSet<QString> seen;
    qsizetype longestUnits = 0, longestWordBytes = 0;
    isAscii = isAsciiText(separator);
    for (const QString& listed : o.wordList->words()) {
        const QString word = o.capitalise ? capitalised(listed) : listed;
        if (o.capitalise) {
            if (seen.contains(word)) continue;
            seen.insert(word);
        }
        const QByteArray bytes = word.toUtf8();
        p->unitStarts.push_back(p->units.size());
        p->byteStarts.push_back(p->bytes.size());
        p->units.append(reinterpret_cast<const char16_t*>(word.constData()), std::size_t(word.size()));
        p->bytes.append(bytes.constData(), std::size_t(bytes.size()));
        longestUnits = std::max(longestUnits, word.size());
        longestWordBytes = std::max(longestWordBytes, bytes.size());
        isAscii = isAscii && bytes.size() == word.size();
    }
    const auto distinct = qsizetype(p->unitStarts.size());
    p->unitStarts.push_back(p->units.size());
    p->byteStarts.push_back(p->bytes.size());
    drawn = o.words;
    passwordLength = drawn * longestUnits + (drawn - 1) * separator.size();
    longestUtf8 = drawn * longestWordBytes + (drawn - 1) * qsizetype(p->byteSeparator.size());
    bits = passphraseEntropy(o.words, distinct);
    draws = UniformDraws<>(std::uint64_t(distinct));
    phrase = std::move(p);
}

QString PasswordBuilder::next(RandomSource& source) {
    QString password(passwordLength, Qt::Uninitialized);
    auto* start = reinterpret_cast<char16_t*>(password.data());
    password.truncate(write(source, start) - start);
    return password;
}
