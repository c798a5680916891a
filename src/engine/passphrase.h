#pragma once

#include "engine/uniformdraw.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// What passphrases are made of: words of a list, the text between each two, and perhaps a
// digit and a symbol, each put into one of the words at a random place.
struct PhraseParts {
    QStringList words;      // distinct and not empty
    QStringList separators; // each gap one of these, perhaps the empty text
    QStringList digits;     // characters; none: no digit is added
    QStringList symbols;    // characters; none: no symbol is added
};

// Where each part of one passphrase stands in its text, in characters: the first and the
// past-the-end position of each word with what was put into it, and the position of the
// digit and of the symbol (-1 when none). Two ways of making a passphrase give the same
// text exactly when they give the same text with different layouts.
struct PhraseLayout {
    std::vector<int> bounds; // start and end of each word
    int digitAt = -1;
    int symbolAt = -1;
    bool operator==(const PhraseLayout&) const = default;
};

// Passphrases of a number of words, counted exactly and drawn uniformly.
//
// A passphrase is made by drawing each word uniformly from the list, each separator
// uniformly from the separators, the word that takes the digit and its place in it (any
// of the word's length + 1 places), the digit, and then the same for the symbol (in the
// word as the digit left it). Different ways can give the same text: a symbol that is also
// a separator, a digit put beside the same digit, words that are the start of others when
// nothing stands between them. The count is of distinct texts, and a draw keeps only the
// first way of reading its text, in a fixed order, so that each text is exactly as likely
// as any other.
//
// When no character can be read as two parts (no separator is empty, and the characters
// of the words, the separators, the digits and the symbols are four sets apart) every way
// gives a text of its own and the count is a product. Otherwise the texts are counted with
// a deterministic automaton that reads them character by character.
class PhraseDraw {
public:
    // Throws OptionsRefused when the parts are read in so many ways that the count would
    // take too long.
    PhraseDraw(const PhraseParts& parts, int words);
    PhraseDraw(const PhraseDraw&) = default;
    PhraseDraw& operator=(const PhraseDraw&) = default;
    PhraseDraw(PhraseDraw&&) = default;
    PhraseDraw& operator=(PhraseDraw&&) = default;
    // Wipes the last passphrase drawn.
    ~PhraseDraw();

    // log2 of the number of distinct passphrases.
    double bits() const { return shared->bits; }
    // The number of distinct passphrases, in decimal.
    std::string count() const { return shared->count; }
    // True when every way of making a passphrase gives a text of its own.
    bool unambiguous() const { return shared->unambiguous; }
    int words() const { return shared->k; }
    // Units (UTF-16) and UTF-8 bytes of the longest passphrase.
    qsizetype longestUnits() const { return shared->longestUnits; }
    qsizetype longestBytes() const { return shared->longestBytes; }

    // True when the count of passphrases of words (0: any number) is made at once: a
    // product, or counted before.
    static bool countedAtOnce(const PhraseParts& parts, int words);

    // The fewest words, 1 to maxWords, whose passphrases have at least bits; none when
    // even maxWords do not reach it.
    static std::optional<int> fewestWords(const PhraseParts& parts, double bits, int maxWords);

    // Every way of reading text as a passphrase of these parts, in the order in which a
    // draw takes the first; for checks.
    std::vector<PhraseLayout> readings(const std::u32string& text, std::size_t most = SIZE_MAX) const;
    // The count by the automaton, whether or not the product would do; for checks.
    static std::string automatonCount(const PhraseParts& parts, int words);

    // The next passphrase, as characters, with its layout.
    template <class Source> const std::u32string& next(Source& source, PhraseLayout* layout = nullptr) {
        const Shared& d = *shared;
        for (;;) {
            int at = 0;
            wordDraws.draw(source, d.k, [&](std::uint64_t w) { picks[std::size_t(at++)] = int(w); });
            at = 0;
            if (d.separators.size() > 1)
                separatorDraws.draw(source, d.k - 1,
                                    [&](std::uint64_t s) { gaps[std::size_t(at++)] = int(s); });
            int digitWord = -1, digitPlace = 0, symbolWord = -1, symbolPlace = 0;
            if (!d.digits.empty()) {
                const auto g = int(digitPlaces.next(source));
                digitWord = g / (d.longestWord + 1);
                digitPlace = g % (d.longestWord + 1);
                if (digitPlace > int(d.words[std::size_t(picks[std::size_t(digitWord)])].size())) continue;
            }
            if (!d.symbols.empty()) {
                const auto g = int(symbolPlaces.next(source));
                symbolWord = g / (d.longestWord + 2);
                symbolPlace = g % (d.longestWord + 2);
                const int room = int(d.words[std::size_t(picks[std::size_t(symbolWord)])].size()) +
                                 (symbolWord == digitWord ? 1 : 0);
                if (symbolPlace > room) continue;
            }
            const char32_t digit = d.digits.empty() ? 0 : d.digits[std::size_t(digitChars.next(source))];
            const char32_t symbol = d.symbols.empty() ? 0 : d.symbols[std::size_t(symbolChars.next(source))];
            assemble(digitWord, digitPlace, digit, symbolWord, symbolPlace, symbol);
            if (d.unambiguous || firstReading()) {
                if (layout) *layout = drawnLayout;
                return text;
            }
        }
    }

    // The next passphrase, written to out as UTF-16 (at most longestUnits()) or UTF-8 (at
    // most longestBytes()); returns its end.
    template <class Source> char16_t* write(Source& source, char16_t* out) {
        for (const char32_t c : next(source)) {
            if (c > 0xFFFF) {
                *out++ = char16_t(0xD7C0 + (c >> 10));
                *out++ = char16_t(0xDC00 | (c & 0x3FF));
            } else {
                *out++ = char16_t(c);
            }
        }
        return out;
    }
    template <class Source> char* write(Source& source, char* out) {
        for (const char32_t c : next(source)) {
            if (c < 0x80) {
                *out++ = char(c);
            } else if (c < 0x800) {
                *out++ = char(0xC0 | (c >> 6));
                *out++ = char(0x80 | (c & 0x3F));
            } else if (c < 0x10000) {
                *out++ = char(0xE0 | (c >> 12));
                *out++ = char(0x80 | ((c >> 6) & 0x3F));
                *out++ = char(0x80 | (c & 0x3F));
            } else {
                *out++ = char(0xF0 | (c >> 18));
                *out++ = char(0x80 | ((c >> 12) & 0x3F));
                *out++ = char(0x80 | ((c >> 6) & 0x3F));
                *out++ = char(0x80 | (c & 0x3F));
            }
        }
        return out;
    }

    struct Shared;

private:
    void setUp(std::shared_ptr<const Shared> counted);
    void assemble(int digitWord, int digitPlace, char32_t digit, int symbolWord, int symbolPlace,
                  char32_t symbol);
    // True when the layout drawn is the first reading of the text drawn.
    bool firstReading() const;

    std::shared_ptr<const Shared> shared; // shared by the copies that bulk generation makes
    UniformDraws<> wordDraws{1}, separatorDraws{1}, digitPlaces{1}, digitChars{1}, symbolPlaces{1},
        symbolChars{1};
    std::vector<int> picks, gaps;
    std::u32string text;
    PhraseLayout drawnLayout;

public:
    // What the copies share; here, so that next() can read it.
    struct Shared {
        int k = 0;
        std::vector<std::u32string> words;
        std::vector<std::u32string> separators;
        std::vector<char32_t> digits, symbols; // sorted
        int longestWord = 0;
        bool unambiguous = false;
        double bits = 0;
        std::string count;
        qsizetype longestUnits = 0, longestBytes = 0;
        struct Reader;
        std::shared_ptr<const Reader> reader; // the word set, for readings
    };
};
