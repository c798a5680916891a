#pragma once

#include "engine/optionsrefused.h"
#include "engine/passphrase.h"
#include "engine/rules.h"
#include "engine/uniformdraw.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

class WordList;

enum class PasswordMode { Random, Memorable, Passphrase };

// The number of words a passphrase may have.
inline constexpr int MinWords = 1;
inline constexpr int MaxWords = 40;

// The options of one password, as the main window holds them.
struct PasswordOptions {
    PasswordMode mode = PasswordMode::Random;
    int length = 8;
    bool digits = true;
    bool lower = true;
    bool upper = true;
    bool others = true;
    QString othersText; // the Others lines; line breaks never enter the pool
    QString keyword;
    // Random mode: leave out charsets::LookAlikes, from the classes and the Others text.
    bool noLookAlikes = false;
    // Random mode: every chosen class appears at least once in each password.
    bool eachClass = false;
    // Passphrases: words drawn from wordList (none: no passphrase), joined by separator,
    // whose line breaks are left out, each word capitalised when capitalise is set.
    int words = 6;
    QString separator;
    bool capitalise = false;
    std::shared_ptr<const WordList> wordList;
    // Passphrases: each gap one character of separators, drawn, when it holds any (else
    // separator); only the words of minWordLength to maxWordLength characters (0: no
    // bound); a digit of phraseDigits and a symbol of phraseSymbols, each put into a word at
    // a random place, when asked; with phraseBits above 0, the fewest words (up to
    // MaxWords) whose passphrases reach that many bits, in place of words.
    QString separators;
    int minWordLength = 0;
    int maxWordLength = 0;
    bool phraseDigit = false;
    QString phraseDigits;
    bool phraseSymbol = false;
    QString phraseSymbols;
    int phraseBits = 0;
    // Random mode: passwords that meet these rules, in place of the classes and options above.
    std::shared_ptr<const PasswordRules> rules;
};

PasswordOptions defaultPasswordOptions();

// The characters that noLookAlikes leaves out, a space between each two, as the help and
// the window name them.
QString lookAlikesText();

// Builds passwords of one set of options. In random and memorable mode every password
// is a fixed part followed by characters (code points, never half of a surrogate pair)
// drawn uniformly from a pool: in random mode the
// whole password is drawn from the character classes (whole passwords again until one
// holds every class, when that is asked); in memorable mode the fixed part is the
// normalised keyword and the drawn tail holds digits 1 to 9. A passphrase is words drawn
// uniformly from the distinct words of its list, so passphrases differ in length.
class PasswordBuilder {
public:
    // Throws OptionsRefused when every class is asked for and the passwords cannot hold
    // them all, or hold them all too rarely to be found in reasonable time.
    explicit PasswordBuilder(const PasswordOptions& options);

    // True when the options allow no password: every result is the empty text.
    bool empty() const { return passwordLength == 0; }
    // Units in each password; for passphrases, in the longest one.
    qsizetype length() const { return passwordLength; }
    // True unless passwords differ in length: passphrases, and random passwords of a pool
    // that holds characters of two units.
    bool sameLength() const { return !phrase && !phraseDraw; }
    // The UTF-8 bytes of the longest password.
    qsizetype longestBytes() const { return longestUtf8; }

    // The next password, or the empty text when empty().
    QString next(RandomSource& source);
    // Writes the next password, at most length() units, to out; returns its end.
    template <class Source> char16_t* write(Source& source, char16_t* out) {
        if (phraseDraw) return phraseDraw->write(source, out);
        if (phrase) return writePhrase(source, out, phrase->units, phrase->unitStarts, phrase->unitSeparator);
        if (ruled) return ruled->write(source, draws, out);
        return writeDrawn(source, out, fixed, pool);
    }
    // The same as UTF-8, at most longestBytes(); only when utf8Direct().
    template <class Source> char* write(Source& source, char* out) {
        if (phraseDraw) return phraseDraw->write(source, out);
        if (phrase) return writePhrase(source, out, phrase->bytes, phrase->byteStarts, phrase->byteSeparator);
        if (ruled) return ruled->write(source, draws, out);
        return writeDrawn(source, out, asciiFixed, asciiPool);
    }

    // The characters drawn from, and the fixed part that starts every password.
    const QString& drawPool() const { return pool; }
    const QString& fixedPart() const { return fixed; }
    // True when every unit of every password is ASCII, one byte in UTF-8.
    bool ascii() const { return isAscii; }
    // True when the passwords can be written as UTF-8 bytes straight away.
    bool utf8Direct() const { return isAscii || phrase || phraseDraw; }
    // The words of each passphrase (after phraseBits); 0 for other passwords.
    int phraseWords() const { return words; }
    // The bits of the passwords this builder makes (engine/entropy.h).
    double entropy() const { return bits; }

    // What the passphrases of options are made of: the words left by the lengths and the
    // capitals, the separators, and the digits and symbols asked for. Throws OptionsRefused
    // when they allow no passphrase.
    static PhraseParts phraseParts(const PasswordOptions& options);
    // False when building for options would take a count of passphrases that can take a
    // while (texts that two ways give, not counted before).
    static bool countsAtOnce(const PasswordOptions& options);

    // The memorable form of a keyword: ASCII letters lower-cased, then the first unit upper-cased.
    static QString normaliseKeyword(const QString& keyword);

private:
    // What is drawn piece by piece, in both forms, one piece after the other, with where
    // each starts (and, last, where the last ends): the distinct words of a passphrase,
    // or the characters of a pool that holds characters of two units.
    struct Phrase {
        std::u16string units;
        std::string bytes;
        std::vector<std::size_t> unitStarts, byteStarts;
        std::u16string unitSeparator;
        std::string byteSeparator;
    };

    void buildRandom(const PasswordOptions& options, qsizetype length);
    void buildPhrase(const PasswordOptions& options);
    // Draws pieces, separated by separator, from now on.
    void drawPieces(const QStringList& pieces, const QString& separator);

    // Draws drawn times, each time put(out, i, first) writing the piece i; when every class
    // is asked for, whole passwords again until one holds every class: each that does is
    // as likely as any other.
    template <class Source, class Unit, class Put> Unit* drawInto(Source& source, Unit* out, Put put) {
        if (allClasses == 0) {
            bool first = true;
            draws.draw(source, drawn, [&](std::uint64_t i) {
                out = put(out, i, first);
                first = false;
            });
            return out;
        }
        const std::uint8_t* classes = classesOf.data();
        for (;;) {
            Unit* at = out;
            unsigned seen = 0;
            bool first = true;
            draws.draw(source, drawn, [&](std::uint64_t i) {
                at = put(at, i, first);
                first = false;
                seen |= classes[i];
            });
            if (seen == allClasses) return at;
        }
    }

    template <class Source, class Unit, class Text>
    Unit* writeDrawn(Source& source, Unit* out, const Text& fixedUnits, const Text& poolUnits) {
        const auto* from = reinterpret_cast<const Unit*>(fixedUnits.data());
        out = std::copy(from, from + fixedUnits.size(), out);
        const auto* units = reinterpret_cast<const Unit*>(poolUnits.data());
        return drawInto(source, out, [units](Unit* at, std::uint64_t i, bool) {
            *at = units[i];
            return at + 1;
        });
    }

    template <class Source, class Unit, class Text>
    Unit* writePhrase(Source& source, Unit* out, const Text& words, const std::vector<std::size_t>& starts,
                      const Text& separator) {
        return drawInto(source, out, [&](Unit* at, std::uint64_t i, bool first) {
            if (!first) at = std::copy(separator.begin(), separator.end(), at);
            return std::copy(words.data() + starts[i], words.data() + starts[i + 1], at);
        });
    }

    QString fixed;
    QString pool;
    bool isAscii = true;
    QByteArray asciiFixed; // fixed and pool as bytes, when they are ASCII
    QByteArray asciiPool;
    std::vector<std::uint8_t> classesOf; // the classes of each character of the pool, when each is asked for
    unsigned allClasses = 0;
    std::shared_ptr<const Phrase> phrase; // shared by the copies that bulk generation makes
    qsizetype drawn = 0;                  // characters, or words of a passphrase
    qsizetype passwordLength = 0;
    qsizetype longestUtf8 = 0;
    double bits = 0;
    // Under rules, how passwords are drawn; shared by the copies, as the phrase is.
    std::shared_ptr<const RuledDraw> ruled;
    UniformDraws<> draws{1};
    // Passphrases with extras, random separators, or texts that two ways can give.
    std::optional<PhraseDraw> phraseDraw;
    int words = 0;
};
