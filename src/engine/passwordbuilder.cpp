/*
 * Turns one set of options into a plan for drawing passwords, then draws from that plan on
 * request. The constructor settles everything: it takes the memorable path itself or hands over to
 * buildRandom or buildPhrase, and it throws OptionsRefused for options they cannot meet. The plan
 * is a fixed part with a pool, a table of pieces made by drawPieces, a RuledDraw or a PhraseDraw,
 * and write() picks whichever is set. The number of draws has to be settled before the lengths,
 * because next() sizes its buffer by passwordLength and cuts off what was not used.
 */
#include "engine/passwordbuilder.h"

#include "engine/charsets.h"
#include "engine/entropy.h"
#include "engine/wordlist.h"
#include "platform/textrules.h"

#include <QHash>
#include <QSet>
#include <QStringList>

#include <algorithm>
#include <climits>

PasswordOptions defaultPasswordOptions() {
    PasswordOptions options;
    options.othersText = QString::fromUtf16(charsets::DefaultOthers);
    options.keyword = QString::fromUtf16(charsets::DefaultKeyword);
    options.separator = QString::fromUtf16(charsets::DefaultSeparator);
    options.phraseDigits = QString::fromUtf16(charsets::PhraseDigits);
    options.phraseSymbols = QString::fromUtf16(charsets::PhraseSymbols);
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

// A class's characters as the pool takes them: never a line break, never half of a
// surrogate pair, and no look-alike when they are left out.
QString poolPart(QStringView members, bool noLookAlikes) {
    // An unpaired surrogate matches neither branch below and is dropped, so that converting the
    // pool to code points gives whole characters.
    const QStringView lookAlikes(charsets::LookAlikes);
    QString part;
    for (qsizetype i = 0; i < members.size(); ++i) {
        const QChar c = members[i];
        if (c.isHighSurrogate() && i + 1 < members.size() && members[i + 1].isLowSurrogate()) {
            // The whole pair is taken from its first half, and i++ together with the loop's own
            // step passes the second half, which would otherwise be looked at again.
            part += members.sliced(i++, 2);
        } else if (!c.isSurrogate() && !isLineBreak(c) && !(noLookAlikes && lookAlikes.contains(c))) {
            part += c;
        }
    }
    return part;
}

// The characters of text, each whole and once.
QStringList charactersOf(QStringView text) {
    // A repeated character gives an entry for each time it occurs, in text order. Pieces made from
    // the pool thus keep the same indices as classesOf, which is filled from the same conversion.
    QStringList characters;
    for (const char32_t c : text.toUcs4())
        characters.append(QString::fromUcs4(&c, 1));
    return characters;
}

QStringList distinctCharacters(QStringView text) {
    QStringList characters = charactersOf(text);
    characters.removeDuplicates();
    return characters;
}

// Counts a surrogate pair as one: a letter followed by one emoji of two units is 3 units with 1
// pair, so 2 characters.
qsizetype characterCount(QStringView text) {
    qsizetype pairs = 0;
    for (qsizetype i = 1; i < text.size(); ++i)
        if (text[i].isLowSurrogate() && text[i - 1].isHighSurrogate()) ++pairs;
    return text.size() - pairs;
}

// The first count characters of text.
QString firstCharacters(const QString& text, qsizetype count) {
    // Counts in characters but cuts in units, stepping over a pair as a whole. A text with fewer
    // than count characters comes back complete.
    qsizetype units = 0;
    for (; count > 0 && units < text.size(); --count)
        units += text[units].isHighSurrogate() && units + 1 < text.size() ? 2 : 1;
    return text.left(units);
}

QString capitalised(const QString& word) {
    QString w = word;
    if (!w.isEmpty()) w[0] = QChar(asciiUpper(w[0].unicode()));
    return w;
}
} // namespace

// Lower-casing has to come first, or it would undo the capital: "hELLO" becomes "hello", then
// "Hello".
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
        // drawPieces has already set the lengths and draws for pieces; the code below would
        // replace them with values counted in pool units.
        if (phrase) return;
    } else if (!o.keyword.isEmpty()) {
        const QString word = normaliseKeyword(o.keyword);
        // The keyword is not empty here, so the divisor is at least 1. With length 8 and "Key", 2
        // repeats give "KeyKey" and leave 8 - 2 * 3 = 2 digits to draw. With length 2 there is no
        // whole repeat, so the password is just "Ke" and nothing is drawn.
        const qsizetype repeats = length / characterCount(word);
        if (repeats > 0) {
            fixed = word.repeated(repeats);
            pool = QString::fromUtf16(charsets::MemorableDigits);
            drawn = length - repeats * characterCount(word);
        } else {
            fixed = firstCharacters(word, length);
        }
        bits = memorableEntropy(drawn);
    }
    // Adding drawn to a number of units is right only because each pool character here is a single
    // unit; pools with pairs have returned above.
    passwordLength = fixed.size() + drawn;
    isAscii = isAsciiText(fixed) && isAsciiText(pool);
    // A UTF-16 unit needs at most three bytes in UTF-8, which makes this an upper bound for text
    // beyond ASCII.
    longestUtf8 = isAscii ? passwordLength : 3 * passwordLength;
    if (isAscii) {
        asciiFixed = fixed.toLatin1();
        asciiPool = pool.toLatin1();
    }
    if (!pool.isEmpty()) draws = UniformDraws<>(static_cast<std::uint64_t>(pool.size()));
}

// Callers must set drawn first, since both longest lengths are computed from it. Piece i lies
// between starts i and i + 1 of the joined text: "to" and "sea" are stored as "tosea" with starts
// 0, 2 and 5.
void PasswordBuilder::drawPieces(const QStringList& pieces, const QString& separator) {
    auto p = std::make_shared<Phrase>();
    p->unitSeparator = separator.toStdU16String();
    p->byteSeparator = separator.toStdString();
    qsizetype longestUnits = 0, longestBytes = 0;
    isAscii = isAsciiText(separator);
    for (const QString& piece : pieces) {
        const QByteArray bytes = piece.toUtf8();
        p->unitStarts.push_back(p->units.size());
        p->byteStarts.push_back(p->bytes.size());
        p->units.append(reinterpret_cast<const char16_t*>(piece.constData()), std::size_t(piece.size()));
        p->bytes.append(bytes.constData(), std::size_t(bytes.size()));
        longestUnits = std::max(longestUnits, piece.size());
        longestBytes = std::max(longestBytes, bytes.size());
        // A character beyond ASCII takes more bytes in UTF-8 than units in UTF-16, so equal sizes
        // mean that the piece is ASCII.
        isAscii = isAscii && bytes.size() == piece.size();
    }
    const auto distinct = qsizetype(p->unitStarts.size());
    // The closing entry gives the last piece its end, so writePhrase can read starts[i + 1] for it
    // too. The number of pieces is taken before this entry is added.
    p->unitStarts.push_back(p->units.size());
    p->byteStarts.push_back(p->bytes.size());
    // Sized for the longest piece in every place: six words of up to 8 units with a separator of
    // one unit need 6 * 8 + 5 = 53.
    passwordLength = drawn * longestUnits + (drawn - 1) * separator.size();
    longestUtf8 = drawn * longestBytes + (drawn - 1) * qsizetype(p->byteSeparator.size());
    draws = UniformDraws<>(std::uint64_t(distinct));
    phrase = std::move(p);
}

void PasswordBuilder::buildRandom(const PasswordOptions& o, qsizetype length) {
    if (o.rules) {
        ruled = std::make_shared<const RuledDraw>(*o.rules, int(std::min<qsizetype>(length, INT_MAX)));
        // The constructor takes the range of draws from the size of this pool, and ruled->write is
        // handed those draws.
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
    // With drawn still 0 the password length comes out as 0, which is how empty() tells that these
    // options give no password.
    if (isAllBlank(pool)) {
        pool.clear();
        return;
    }
    drawn = length;
    const QList<uint> characters = pool.toUcs4();
    // Length 0 skips the demand for each class, so it gives an empty password rather than a
    // refusal for being too short.
    if (o.eachClass && length > 0) {
        // A class is a ticked class's characters (Others only when not blank); a character
        // may belong to several, as Others may hold letters and digits.
        QHash<uint, std::uint8_t> classOfCharacter;
        // Numbers the classes that count, one bit each. With digits, lower case and an Others text
        // holding 7 ticked, "7" gets 1 + 4 = 5, a lower-case letter gets 2, and allClasses is 7.
        int count = 0;
        for (const auto& c : classes) {
            if (!c.ticked || isAllBlank(c.members)) continue;
            for (const uint character : c.members.toUcs4())
                classOfCharacter[character] |= std::uint8_t(1u << count);
            ++count;
        }
        if (length < count) throw OptionsRefused(OptionsRefused::Reason::EachClassTooShort, {double(count)});
        classesOf.reserve(std::size_t(characters.size()));
        // One entry for each pool character, in pool order: drawInto looks up the classes by the
        // index it has drawn. A character that stands in the pool twice has the same bits both
        // times.
        for (const uint character : characters)
            classesOf.push_back(classOfCharacter.value(character));
        allClasses = (1u << count) - 1;
        const PoolDraw draw{pool, classesOf, count, length};
        const double share = coverageShare(draw);
        // The expected cost is length draws for each try and 1 / share tries: length 20 with a
        // share of 0.5 costs 40 draws. Testing for a share of 0 first keeps it out of the
        // division.
        if (share <= 0 || double(length) / share > MaxDrawsPerPassword)
            throw OptionsRefused(OptionsRefused::Reason::EachClassTooRare, {double(length)});
        bits = randomEntropy(draw);
    } else {
        bits = randomEntropy({pool, {}, 0, length});
    }
    // Characters of two units make passwords of different lengths in units: each
    // character is drawn as a piece of its own.
    if (characters.size() < pool.size()) drawPieces(charactersOf(pool), {});
}

// Needs options with a wordList; countsAtOnce and buildPhrase both test for it before calling.
PhraseParts PasswordBuilder::phraseParts(const PasswordOptions& o) {
    QString separator = o.separator;
    separator.removeIf(isLineBreak); // one passphrase a line
    // Capitals can make two words one: each distinct word once, so that all are equally likely.
    QStringList words;
    QSet<QString> seen;
    const bool bounded = o.minWordLength > 0 || o.maxWordLength > 0;
    for (const QString& listed : o.wordList->words()) {
        const qsizetype characters = characterCount(listed);
        if ((o.minWordLength > 0 && characters < o.minWordLength) ||
            (o.maxWordLength > 0 && characters > o.maxWordLength))
            continue;
        const QString word = o.capitalise ? capitalised(listed) : listed;
        if (o.capitalise) {
            if (seen.contains(word)) continue;
            seen.insert(word);
        }
        words.append(word);
    }
    // Tested only when a length bound is set.
    if (bounded && words.size() < 2)
        throw OptionsRefused(
            QStringLiteral("The word list holds %1 words of %2 to %3 characters; a passphrase "
                           "needs two or more.")
                .arg(words.size())
                .arg(std::max(o.minWordLength, 1))
                .arg(o.maxWordLength > 0 ? QString::number(o.maxWordLength) : QStringLiteral("any"))
                .toStdString());
    PhraseParts parts;
    parts.words = words;
    // The characters of separators are alternatives, one for each gap, so "-_-" offers "-" and
    // "_". Only when none is left does the single separator apply, which may be several characters
    // or empty.
    QString separators = o.separators;
    separators.removeIf([](QChar c) { return c.unicode() < 0x20; });
    parts.separators = separators.isEmpty() ? QStringList{separator} : distinctCharacters(separators);
    if (o.phraseDigit) parts.digits = distinctCharacters(o.phraseDigits);
    if (o.phraseSymbol) parts.symbols = distinctCharacters(o.phraseSymbols);
    for (QStringList* set : {&parts.digits, &parts.symbols})
        set->removeIf([](const QString& c) { return isAllBlank(c); });
    // PhraseDraw takes an empty set to mean that nothing is added, so an extra that was asked for
    // but has no characters left is refused here instead of being silently omitted.
    if ((o.phraseDigit && parts.digits.isEmpty()) || (o.phraseSymbol && parts.symbols.isEmpty()))
        throw OptionsRefused(parts.digits.isEmpty() && o.phraseDigit
                                 ? "The digits to put into a passphrase are not chosen: name at least one."
                                 : "The symbols to put into a passphrase are not chosen: name at least one.");
    return parts;
}

bool PasswordBuilder::countsAtOnce(const PasswordOptions& o) {
    if (o.mode != PasswordMode::Passphrase || !o.wordList) return true;
    try {
        // With phraseBits the number of words is not known yet, so 0 asks about any number.
        return PhraseDraw::countedAtOnce(phraseParts(o), o.phraseBits > 0 ? 0 : o.words);
    } catch (const OptionsRefused&) { // refused at once
        return true;
    }
}

void PasswordBuilder::buildPhrase(const PasswordOptions& o) {
    // Returning here leaves passwordLength at 0, so the builder counts as empty.
    if (!o.wordList || (o.words < 1 && o.phraseBits <= 0)) return;
    const PhraseParts parts = phraseParts(o);
    const QStringList& words = parts.words;
    int count = o.words;
    if (o.phraseBits > 0) {
        const std::optional<int> fewest = PhraseDraw::fewestWords(parts, o.phraseBits, MaxWords);
        if (!fewest)
            throw OptionsRefused(
                QStringLiteral("No passphrase of up to %1 words has %2 bits: choose fewer bits, "
                               "a longer list or more extras.")
                    .arg(MaxWords)
                    .arg(o.phraseBits)
                    .toStdString());
        count = *fewest;
    }
    this->words = count;
    // Set ahead of drawPieces, which needs the number of words for its lengths.
    drawn = count;
    PhraseDraw draw(parts, count);
    bits = draw.bits();
    // When each choice of words gives its own text and nothing else varies, drawing word indices
    // is already uniform. The PhraseDraw is then used only for its bits and dropped.
    if (draw.unambiguous() && parts.separators.size() == 1 && parts.digits.isEmpty() &&
        parts.symbols.isEmpty()) {
        drawPieces(words, parts.separators.constFirst()); // the plain draw: every word list position a word
        return;
    }
    isAscii = std::ranges::all_of(words, isAsciiText) && std::ranges::all_of(parts.separators, isAsciiText) &&
              std::ranges::all_of(parts.digits, isAsciiText) &&
              std::ranges::all_of(parts.symbols, isAsciiText);
    passwordLength = draw.longestUnits();
    longestUtf8 = draw.longestBytes();
    phraseDraw = std::move(draw);
}

// Makes room for the longest password and cuts the text to the end that write() returns, as
// passphrases may come out shorter.
QString PasswordBuilder::next(RandomSource& source) {
    QString password(passwordLength, Qt::Uninitialized);
    auto* start = reinterpret_cast<char16_t*>(password.data());
    password.truncate(write(source, start) - start);
    return password;
}
