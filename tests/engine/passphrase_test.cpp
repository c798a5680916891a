#include "engine/optionsrefused.h"
#include "engine/passphrase.h"
#include "engine/passwordbuilder.h"
#include "platform/securerandom.h"
#include "support/options.h"

#include <QStringList>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <set>

namespace {
std::u32string u32(const QString& s) {
    const QList<uint> ucs4 = s.toUcs4();
    return {ucs4.begin(), ucs4.end()};
}

QString fromU32(const std::u32string& s) {
    return QString::fromUcs4(s.data(), qsizetype(s.size()));
}

// Every way of making a passphrase of k words of parts, written out afresh from the
// description: each word, each separator, the digit's word, place and character, then the
// symbol's in the word as the digit left it. Maps each text to the ways that give it.
std::map<std::u32string, int> everyWay(const PhraseParts& parts, int k) {
    std::map<std::u32string, int> texts;
    std::vector<std::u32string> words, separators;
    for (const QString& w : parts.words)
        words.push_back(u32(w));
    for (const QString& s : parts.separators)
        separators.push_back(u32(s));
    std::vector<std::u32string> chosen(static_cast<std::size_t>(k));
    std::vector<std::u32string> gaps(static_cast<std::size_t>(std::max(k - 1, 0)));
    const auto withExtras = [&] {
        const auto join = [&](const std::vector<std::u32string>& w) {
            std::u32string t;
            for (int i = 0; i < k; ++i)
                t += (i ? gaps[std::size_t(i - 1)] : U"") + w[std::size_t(i)];
            return t;
        };
        // The symbols, after a digit has gone in (or none).
        const auto symbols = [&](std::vector<std::u32string> w) {
            if (parts.symbols.isEmpty()) {
                ++texts[join(w)];
                return;
            }
            for (int j = 0; j < k; ++j)
                for (std::size_t q = 0; q <= w[std::size_t(j)].size(); ++q)
                    for (const QString& y : parts.symbols) {
                        std::vector<std::u32string> v = w;
                        v[std::size_t(j)].insert(q, u32(y));
                        ++texts[join(v)];
                    }
        };
        if (parts.digits.isEmpty()) return symbols(chosen);
        for (int i = 0; i < k; ++i)
            for (std::size_t p = 0; p <= chosen[std::size_t(i)].size(); ++p)
                for (const QString& d : parts.digits) {
                    std::vector<std::u32string> v = chosen;
                    v[std::size_t(i)].insert(p, u32(d));
                    symbols(v);
                }
    };
    std::function<void(int)> gap = [&](int g) {
        if (g == k - 1 || k == 1) return withExtras();
        for (const auto& s : separators) {
            gaps[std::size_t(g)] = s;
            gap(g + 1);
        }
    };
    std::function<void(int)> word = [&](int i) {
        if (i == k) return gap(0);
        for (const auto& w : words) {
            chosen[std::size_t(i)] = w;
            word(i + 1);
        }
    };
    word(0);
    return texts;
}

struct Case {
    const char* name;
    QStringList words, separators, digits, symbols;
    int k;
    bool unambiguous;
};

const Case Cases[] = {
    {"plain, with a separator no word holds", {"a", "bc", "d"}, {"-"}, {}, {}, 3, true},
    {"words that start others, joined", {"a", "b", "ab", "ba"}, {""}, {}, {}, 3, false},
    {"a word that holds the separator", {"a-b", "a", "b"}, {"-"}, {}, {}, 3, false},
    {"random separators, one inside a word", {"a.b", "a", "b"}, {"-", "."}, {}, {}, 3, false},
    {"random separators, apart from everything", {"ab", "c"}, {"-", "_", "."}, {"1", "2"}, {"!"}, 3, true},
    {"a digit, apart", {"ab", "c", "def"}, {"-"}, {"1", "2"}, {}, 2, true},
    {"a digit beside the same digit", {"x1", "y", "1z"}, {"-"}, {"1", "2"}, {}, 2, false},
    {"a digit, words joined", {"a", "b", "ab"}, {""}, {"7"}, {}, 2, false},
    {"a symbol that is the separator", {"ab", "c"}, {"-"}, {}, {"-", "!"}, 3, false},
    {"a digit and a symbol, apart", {"ab", "c"}, {"-"}, {"1", "2"}, {"!", "?"}, 3, true},
    {"a digit and a symbol, one word", {"ab"}, {"-"}, {"1"}, {"!"}, 1, true},
    {"digits that are symbols", {"ab", "c"}, {"-"}, {"1", "2"}, {"2", "!"}, 2, false},
    {"everything read two ways", {"a", "b", "ab", "1"}, {"", "-"}, {"1"}, {"-", "1"}, 2, false},
    {"everything read two ways, three words", {"a", "aa"}, {"", "a"}, {"a"}, {"a", "b"}, 3, false},
    {"characters of two units", {"\U0001F600", "e\U0001F600"}, {""}, {"\U0001F600"}, {}, 2, false},
};

TEST(PhraseDraw, CountsEachDistinctTextOnceAsEveryWayOfMakingThemShows) {
    for (const Case& c : Cases) {
        SCOPED_TRACE(c.name);
        const PhraseParts parts{c.words, c.separators, c.digits, c.symbols};
        const std::map<std::u32string, int> ways = everyWay(parts, c.k);
        const PhraseDraw draw(parts, c.k);
        EXPECT_EQ(draw.unambiguous(), c.unambiguous);
        EXPECT_EQ(draw.count(), std::to_string(ways.size()));
        EXPECT_EQ(PhraseDraw::automatonCount(parts, c.k), std::to_string(ways.size()));
        EXPECT_DOUBLE_EQ(draw.bits(), std::log2(double(ways.size())));
        // Each text is read back in exactly as many ways as make it, each layout its own.
        for (const auto& [text, times] : ways) {
            const std::vector<PhraseLayout> readings = draw.readings(text);
            ASSERT_EQ(int(readings.size()), times) << fromU32(text).toStdString();
            for (std::size_t i = 1; i < readings.size(); ++i)
                EXPECT_FALSE(readings[i] == readings[0]);
        }
        if (c.unambiguous) {
            EXPECT_TRUE(std::ranges::all_of(ways, [](const auto& w) { return w.second == 1; }));
        }
        EXPECT_TRUE(draw.readings(U"zzz").empty());
    }
}

TEST(PhraseDraw, DrawsEachTextAsOftenAsAnyOther) {
    // Words that start others, a digit beside itself, a symbol that is a separator and a
    // digit that is a symbol: 2,000 draws a text, on the real source.
    const PhraseParts parts{{"a", "ab", "b1"}, {"-", ""}, {"1", "2"}, {"-", "1"}};
    const int k = 2;
    const std::map<std::u32string, int> ways = everyWay(parts, k);
    PhraseDraw draw(parts, k);
    ASSERT_FALSE(draw.unambiguous());
    SystemRandom source;
    std::map<std::u32string, double> seen;
    const double perText = 300;
    const auto draws = int(perText * double(ways.size()));
    for (int i = 0; i < draws; ++i) {
        PhraseLayout layout;
        const std::u32string& text = draw.next(source, &layout);
        ++seen[text];
        ASSERT_TRUE(ways.contains(text)) << fromU32(text).toStdString();
        if (i < 200) { // the layout drawn is the first reading of its text
            EXPECT_TRUE(layout == draw.readings(text, 1).front());
        }
    }
    ASSERT_EQ(seen.size(), ways.size());
    double chi2 = 0;
    for (const auto& [text, times] : seen)
        chi2 += (times - perText) * (times - perText) / perText;
    // Degrees of freedom and about six standard deviations above them. A draw that took
    // every way alike would give texts made two ways twice the share: a chi-square in the
    // hundreds of thousands.
    const double df = double(ways.size()) - 1;
    EXPECT_LT(chi2, df + 6 * std::sqrt(2 * df)) << ways.size() << " texts";
}

TEST(PhraseDraw, DrawsUnambiguousPartsByTheirWaysAlone) {
    // Words of different lengths: a word of five letters takes the digit at six places, one
    // of one letter at two, so that "abcde" must hold it three times as often as "f".
    const PhraseParts parts{{"abcde", "f"}, {"-"}, {"1"}, {}};
    PhraseDraw draw(parts, 1);
    SystemRandom source;
    double longWord = 0;
    const int draws = 80000;
    for (int i = 0; i < draws; ++i)
        longWord += draw.next(source).size() == 6 ? 1 : 0;
    const double share = longWord / draws, expected = 6.0 / 8;
    EXPECT_NEAR(share, expected, 6 * std::sqrt(expected * (1 - expected) / draws));
}

TEST(PhraseDraw, FewestWordsReachTheBitsAsked) {
    const struct {
        PhraseParts parts;
        double bits;
        std::optional<int> words;
    } cases[] = {
        {{{"a", "b", "c", "d"}, {"-"}, {}, {}}, 20, 10},
        {{{"a", "b", "c", "d"}, {"-"}, {}, {}}, 20.5, 11},
        {{{"a", "b", "c", "d"}, {"-", "."}, {}, {}}, 20, 7}, // 2 bits a word, 1 a gap: 3k - 1
        {{{"a", "b", "c", "d"}, {"-"}, {}, {}}, 81, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bits);
        const std::optional<int> words = PhraseDraw::fewestWords(c.parts, c.bits, c.words ? 40 : 4);
        EXPECT_EQ(words, c.words);
        if (words) {
            EXPECT_GE(PhraseDraw(c.parts, *words).bits(), c.bits);
            if (*words > 1) {
                EXPECT_LT(PhraseDraw(c.parts, *words - 1).bits(), c.bits);
            }
        }
    }
    // Where words join, fewer texts than ways: the count of texts decides.
    const PhraseParts joined{{"a", "b", "ab", "ba", "aba"}, {""}, {}, {}};
    const std::optional<int> words = PhraseDraw::fewestWords(joined, 10, 40);
    ASSERT_TRUE(words);
    EXPECT_GE(PhraseDraw(joined, *words).bits(), 10);
    EXPECT_LT(PhraseDraw(joined, *words - 1).bits(), 10);
    EXPECT_LT(PhraseDraw(joined, *words - 1).bits(), (*words - 1) * std::log2(5.0));
}

PasswordOptions extras(PasswordOptions o, bool digit, bool symbol, const QString& separators = {}) {
    o.phraseDigit = digit;
    o.phraseSymbol = symbol;
    o.separators = separators;
    return o;
}

TEST(PasswordBuilder, PassphraseOptionsCountTheTextsTheyGive) {
    // The builder's options become parts: capitals that make two words one, words of a
    // range of lengths, sets with repeats and blanks.
    const struct {
        const char* name;
        PasswordOptions options;
        PhraseParts parts;
    } cases[] = {
        {"capitals that make words one",
         passphraseOptions("apple\nApple\npear\nPear\nfig", 3, "-", true),
         {{"Apple", "Pear", "Fig"}, {"-"}, {}, {}}},
        {"a range of lengths",
         [] {
             PasswordOptions o = passphraseOptions("a\nbb\nccc\ndddd\neeeee", 2, "");
             o.minWordLength = 2;
             o.maxWordLength = 4;
             return o;
         }(),
         {{"bb", "ccc", "dddd"}, {""}, {}, {}}},
        {"sets with repeats",
         extras(passphraseOptions("ab\ncd", 2), true, true, "-_-"),
         {{"ab", "cd"},
          {"-", "_"},
          {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"},
          {"!", "#", "$", "%", "&", "*", "+", "=", "?", "@", "^", "~"}}},
        {"a symbol set that holds the separator",
         [] {
             PasswordOptions o = extras(passphraseOptions("ab\nc", 2), false, true);
             o.phraseSymbols = "--!";
             return o;
         }(),
         {{"ab", "c"}, {"-"}, {}, {"-", "!"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::size_t texts = everyWay(c.parts, c.options.words).size();
        PasswordBuilder builder(c.options);
        EXPECT_DOUBLE_EQ(builder.entropy(), std::log2(double(texts)));
        SystemRandom source;
        std::set<std::u32string> all;
        for (const auto& [t, n] : everyWay(c.parts, c.options.words))
            all.insert(t);
        for (int i = 0; i < 300; ++i) {
            const QString phrase = builder.next(source);
            EXPECT_LE(phrase.size(), builder.length());
            ASSERT_TRUE(all.contains(u32(phrase))) << phrase.toStdString();
        }
    }
}

TEST(PasswordBuilder, PassphraseOptionsThatAllowNoneAreRefused) {
    PasswordOptions narrow = passphraseOptions("a\nbb\nccc", 2);
    narrow.minWordLength = 3;
    EXPECT_THROW(PasswordBuilder{narrow}, OptionsRefused);
    PasswordOptions blankDigits = extras(passphraseOptions("ab\ncd", 2), true, false);
    blankDigits.phraseDigits = "  ";
    EXPECT_THROW(PasswordBuilder{blankDigits}, OptionsRefused);
    PasswordOptions tooMany = passphraseOptions("ab\ncd", 2);
    tooMany.phraseBits = 41;
    EXPECT_THROW(PasswordBuilder{tooMany}, OptionsRefused);
    tooMany.phraseBits = 40;
    EXPECT_EQ(PasswordBuilder(tooMany).phraseWords(), 40);
}

} // namespace
