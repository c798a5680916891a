#include "engine/entropy.h"
#include "engine/passwordbuilder.h"
#include "support/expected.h"
#include "support/options.h"
#include "support/scriptedsource.h"

#include <gtest/gtest.h>

#include <QSet>
#include <cmath>
#include <map>
#include <numeric>
#include <random>
#include <vector>

namespace {

using expected::DefaultOthers;

// A scripted source whose draws visit every position of an n-unit pool once, in order.
ScriptedSource everyPosition(std::uint64_t n) {
    std::vector<std::uint64_t> positions(n);
    std::iota(positions.begin(), positions.end(), 0);
    return ScriptedSource(ScriptedSource::wordsDrawing(n, positions));
}

} // namespace

TEST(PasswordBuilder, RandomModePoolsTheTickedClassesInOrder) {
    struct Case {
        const char* name;
        PasswordOptions options;
        QString pool;
    };
    const QString digits = expected::Digits;
    const QString lower = expected::Lower;
    const QString upper = expected::Upper;
    const std::vector<Case> cases = {
        {"defaults", defaultPasswordOptions(), digits + lower + upper + DefaultOthers},
        {"digits only", randomOptions(999, true, false, false, false, DefaultOthers), digits},
        {"digits and a zero typed in Others", randomOptions(11, true, false, false, true, "0"), digits + "0"},
        {"three lines of Others", randomOptions(8, false, false, false, true, "ab\ncd\r\nef"), "abcdef"},
        {"a space and a letter", randomOptions(8, false, false, false, true, " x"), " x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PasswordBuilder builder(c.options);
        ASSERT_EQ(builder.length(), c.options.length);
        ScriptedSource source = everyPosition(c.pool.size());
        PasswordOptions visit = c.options;
        visit.length = static_cast<int>(c.pool.size());
        // Drawing every position once in order reproduces the pool: the draws weigh positions,
        // so a unit that stands k times in a pool of n is drawn with probability k/n.
        EXPECT_EQ(PasswordBuilder(visit).next(source), c.pool);

        SystemRandom random;
        const QString password = builder.next(random);
        ASSERT_EQ(password.size(), c.options.length);
        for (const QChar ch : password)
            EXPECT_TRUE(c.pool.contains(ch)) << "unit " << int(ch.unicode());
    }
}

TEST(PasswordBuilder, EmptyResultsInBothModes) {
    struct Case {
        const char* name;
        PasswordOptions options;
    };
    const std::vector<Case> cases = {
        {"no class ticked", randomOptions(8, false, false, false, false, DefaultOthers)},
        {"no class ticked, empty Others", randomOptions(8, false, false, false, false, "")},
        {"only Others, empty", randomOptions(8, false, false, false, true, "")},
        {"only Others, a space", randomOptions(8, false, false, false, true, " ")},
        {"only Others, blanks and control characters",
         randomOptions(8, false, false, false, true, " \t\n \x01")},
        {"length 0", randomOptions(0, true, true, true, true, DefaultOthers)},
        {"negative length", randomOptions(-3, true, true, true, true, DefaultOthers)},
        {"memorable, empty keyword", memorableOptions("", 16)},
        {"memorable, length 0", memorableOptions("Brantel", 0)},
        {"memorable, negative length", memorableOptions("Brantel", -1)},
    };
    ScriptedSource nothing; // an empty result must take no randomness
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PasswordBuilder builder(c.options);
        EXPECT_TRUE(builder.empty());
        EXPECT_EQ(builder.next(nothing), QString());
    }
}

TEST(PasswordBuilder, MemorableModeRepeatsTheKeywordAndPadsWithDigitsOneToNine) {
    struct Case {
        QString keyword;
        int length;
        QString fixed;
        int digits;
    };
    const std::vector<Case> cases = {
        {"Brantel", 7, "Brantel", 0},
        {"Brantel", 8, "Brantel", 1},
        {"Brantel", 16, "BrantelBrantel", 2},
        {"Brantel", 5, "Brant", 0},
        {"bRaNtEl", 7, "Brantel", 0},
        {QString::fromUtf8("éCOLE"), 5, QString::fromUtf8("école"), 0}, // é is not an ASCII letter
        {QString::fromUtf8("ÄBC"), 3, QString::fromUtf8("Äbc"), 0},
        {"  ", 5, "    ", 1}, // a blank keyword is not empty
        {"x", 999, QString(999, u'X'), 0},
    };
    SystemRandom random;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keyword.toStdString() + " / " + std::to_string(c.length));
        const QString password = PasswordBuilder(memorableOptions(c.keyword, c.length)).next(random);
        ASSERT_EQ(password.size(), c.length);
        EXPECT_EQ(password.left(c.fixed.size()), c.fixed);
        const QString tail = password.mid(c.fixed.size());
        EXPECT_EQ(tail.size(), c.digits);
        for (const QChar ch : tail)
            EXPECT_TRUE(ch >= u'1' && ch <= u'9') << "unit " << int(ch.unicode());
    }
}

TEST(PasswordBuilder, MemorableDigitsCoverOneToNineUniformly) {
    // Nine positions visited once each give every digit 1 to 9 once.
    ScriptedSource source = everyPosition(9);
    EXPECT_EQ(PasswordBuilder(memorableOptions("abcdefghij", 19)).next(source),
              QString("Abcdefghij123456789"));
}

TEST(PasswordBuilder, LengthAboveTheFieldRangeIsUsedAsGiven) {
    SystemRandom random;
    EXPECT_EQ(PasswordBuilder(randomOptions(5000, true, true, true, true, DefaultOthers)).next(random).size(),
              5000);
}

TEST(PasswordBuilder, DrawsOnTheRealSourceAreUniform) {
    // A chi-square test over the 86-unit default pool. A reduction of random bytes modulo 86
    // would favour the first 84 units by half and fail by a wide margin.
    PasswordOptions o = defaultPasswordOptions();
    o.length = 100'000;
    const QString pool = expected::Digits + expected::Lower + expected::Upper + DefaultOthers;
    SystemRandom random;
    std::map<char16_t, int> seen;
    PasswordBuilder builder(o);
    for (int round = 0; round < 9; ++round)
        for (const QChar ch : builder.next(random))
            ++seen[ch.unicode()];
    const double expected = 900'000.0 / pool.size();
    double chi2 = 0;
    for (const QChar ch : pool)
        chi2 += std::pow(seen[ch.unicode()] - expected, 2) / expected;
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(pool.size()));
    // 85 degrees of freedom: P(chi2 > 160) is about 1e-6.
    EXPECT_LT(chi2, 160.0);
}

namespace {
// The default classes without the look-alikes 0 O o D Q 1 I l | B 8 G 6 S 5 Z 2, written out.
const QString DigitsKept = "3479";
const QString LowerKept = "abcdefghijkmnpqrstuvwxyz";
const QString UpperKept = "ACEFHJKLMNPRTUVWXY";
} // namespace

TEST(PasswordBuilder, LookAlikesLeaveTheClassesAndTheOthersText) {
    struct Case {
        const char* name;
        PasswordOptions options;
        QString pool;
    };
    const auto without = [](PasswordOptions o) {
        o.noLookAlikes = true;
        return o;
    };
    const std::vector<Case> cases = {
        {"defaults", without(defaultPasswordOptions()), DigitsKept + LowerKept + UpperKept + DefaultOthers},
        {"Others of look-alikes and more", without(randomOptions(8, true, false, false, true, "|0x\n|O.")),
         DigitsKept + "x."},
        {"only look-alikes in Others: nothing to draw",
         without(randomOptions(8, false, false, false, true, "|0 lI")), ""},
        {"memorable digits stay 1 to 9", without(memorableOptions("Brantel", 16)), "123456789"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PasswordBuilder builder(c.options);
        EXPECT_EQ(builder.drawPool(), c.pool);
        EXPECT_EQ(builder.empty(), c.pool.isEmpty());
    }

    // On the real source: never a look-alike, and every other unit of the pool.
    PasswordOptions o = without(defaultPasswordOptions());
    o.length = 100'000;
    const QString password = PasswordBuilder(o).next(*std::make_unique<SystemRandom>());
    for (const QChar c : QStringLiteral("0OoDQ1Il|B8G6S5Z2"))
        EXPECT_FALSE(password.contains(c)) << char(c.unicode());
    for (const QChar c : DigitsKept + LowerKept + UpperKept + DefaultOthers)
        EXPECT_TRUE(password.contains(c)) << char(c.unicode());
}

TEST(PasswordBuilder, EachClassKeepsExactlyTheDrawsThatHoldEveryClassAndNothingElse) {
    // Digits 3 4 7 9 (look-alikes left out) and Others "ab3": seven positions, the 3 twice,
    // and in both classes. Every draw of three positions is scripted first, followed by a
    // draw that qualifies: a draw that holds both classes must come out as it is, any other
    // must be thrown away for the next one. As every first draw is equally likely, the
    // passwords kept are uniform over the draws that qualify.
    PasswordOptions o = randomOptions(3, true, false, false, true, "ab3");
    o.noLookAlikes = true;
    o.eachClass = true;
    const PasswordBuilder prototype(o);
    const QString pool = prototype.drawPool();
    ASSERT_EQ(pool, "3479ab3");
    const QStringList classes = {"3479", "ab3"};
    const std::vector<std::uint64_t> fallback = {4, 0, 1}; // "a34"
    const auto n = std::uint64_t(pool.size());
    int qualifying = 0;
    for (std::uint64_t draw = 0; draw < n * n * n; ++draw) {
        std::vector<std::uint64_t> values = {draw / (n * n), draw / n % n, draw % n};
        QString drawn;
        for (const std::uint64_t v : values)
            drawn += pool[qsizetype(v)];
        const bool qualifies = holdsEach(drawn, classes);
        qualifying += qualifies;
        values.insert(values.end(), fallback.begin(), fallback.end());
        ScriptedSource source(ScriptedSource::wordsDrawing(n, values));
        PasswordBuilder builder = prototype;
        ASSERT_EQ(builder.next(source), qualifies ? drawn : QString("a34")) << drawn.toStdString();
    }
    // The share of the draws that qualify is what the entropy and the bound are taken from.
    EXPECT_EQ(qualifying, 343 - 3 * 3 * 3 - 2 * 2 * 2); // only 4 7 9, or only a and b
    EXPECT_DOUBLE_EQ(coverageShare({pool, std::vector<std::uint8_t>{3, 1, 1, 1, 2, 2, 3}, 2, 3}),
                     qualifying / 343.0);
}

TEST(PasswordBuilder, EachClassOnTheRealSourceHoldsEveryClass) {
    PasswordOptions o = defaultPasswordOptions();
    o.eachClass = true;
    o.length = 4;
    PasswordBuilder builder(o);
    SystemRandom random;
    const QStringList classes = {expected::Digits, expected::Lower, expected::Upper, DefaultOthers};
    for (int i = 0; i < 2000; ++i) {
        const QString password = builder.next(random);
        ASSERT_EQ(password.size(), 4);
        ASSERT_TRUE(holdsEach(password, classes)) << password.toStdString();
    }
}

TEST(PasswordBuilder, EachClassRefusesALengthBelowTheClassesAndClassesTooRareToFind) {
    struct Case {
        const char* name;
        PasswordOptions options;
        const char* message; // nullptr: no refusal
    };
    const auto each = [](PasswordOptions o) {
        o.eachClass = true;
        return o;
    };
    QString huge; // 40,000 letters of other scripts beside the digits and letters: they are rare
    for (char16_t u = 0x3400; u < 0x3400 + 40'000; ++u)
        huge += QChar(u);
    const std::vector<Case> cases = {
        {"four classes, length 3", each(randomOptions(3, true, true, true, true, DefaultOthers)),
         "The length must be at least 4 to use each of the 4 chosen classes."},
        {"four classes, length 4", each(randomOptions(4, true, true, true, true, DefaultOthers)), nullptr},
        {"blank Others is no class", each(randomOptions(2, true, false, true, true, "  ")), nullptr},
        {"three classes, length 2", each(randomOptions(2, true, false, true, true, "x")),
         "The length must be at least 3 to use each of the 3 chosen classes."},
        {"digits and letters among 40,000 others in 4 units",
         each(randomOptions(4, true, true, true, true, huge)),
         "Passwords of 4 characters hold every chosen class too rarely to be found: choose a greater length, "
         "or fewer classes."},
        {"the same in 300 units", each(randomOptions(300, true, true, true, true, huge)), nullptr},
        {"no class ticked: no password, no refusal", each(randomOptions(1, false, false, false, false, "")),
         nullptr},
        {"length 0: no password, no refusal", each(randomOptions(0, true, true, true, true, "")), nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.message) {
            EXPECT_NO_THROW(PasswordBuilder{c.options});
            continue;
        }
        try {
            PasswordBuilder builder(c.options);
            ADD_FAILURE() << "no refusal";
        } catch (const OptionsRefused& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

TEST(PasswordBuilder, PassphrasesJoinWordsOfTheListBySeparator) {
    const QString list = QString::fromUtf8("11111\tapple\nbanana\nApple\n\nélan\napple\n");
    struct Case {
        const char* name;
        PasswordOptions options;
        QStringList words; // the distinct words drawn from, in order
        QString separator;
    };
    const std::vector<Case> cases = {
        {"as listed",
         passphraseOptions(list, 4, "-"),
         {"apple", "banana", "Apple", QString::fromUtf8("élan")},
         "-"},
        {"capitalised: two words become one",
         passphraseOptions(list, 3, " ", true),
         {"Apple", "Banana", QString::fromUtf8("élan")},
         " "},
        {"an empty separator",
         passphraseOptions(list, 2, ""),
         {"apple", "banana", "Apple", QString::fromUtf8("élan")},
         ""},
        {"line breaks never enter",
         passphraseOptions(list, 2, "\r\n+\n"),
         {"apple", "banana", "Apple", QString::fromUtf8("élan")},
         "+"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PasswordBuilder builder(c.options);
        EXPECT_FALSE(builder.sameLength());
        EXPECT_FALSE(builder.ascii());
        const int words = c.options.words;
        const qsizetype longest = std::ranges::max(c.words, {}, &QString::size).size();
        EXPECT_EQ(builder.length(), words * longest + (words - 1) * c.separator.size());
        EXPECT_DOUBLE_EQ(builder.entropy(), words * std::log2(double(c.words.size())));
        // Every word once, in order.
        std::vector<std::uint64_t> order(c.words.size());
        std::iota(order.begin(), order.end(), 0);
        PasswordOptions all = c.options;
        all.words = int(c.words.size());
        ScriptedSource source(ScriptedSource::wordsDrawing(order.size(), order));
        EXPECT_EQ(PasswordBuilder(all).next(source), c.words.join(c.separator));
    }
    // Words of one list and the separator, ASCII: the passphrases are ASCII too.
    EXPECT_TRUE(PasswordBuilder(passphraseOptions("a\nbb\n", 6, "-")).ascii());
    EXPECT_FALSE(PasswordBuilder(passphraseOptions("a\nbb\n", 6, QString::fromUtf8("·"))).ascii());
    // No list: no passphrase.
    PasswordOptions none = passphraseOptions("a\nbb\n", 6, "-");
    none.wordList.reset();
    EXPECT_TRUE(PasswordBuilder(none).empty());
}

TEST(PasswordBuilder, EveryWordOfASmallListComesWithTheSameFrequency) {
    // Seven words of different lengths, 6 to a passphrase, 20,000 passphrases, from the
    // words of a fixed seed. Drawing among n - 1 words or from the wrong place of the
    // list would show at once; so would a slip between words packed into one random word.
    const QStringList list = {"a", "bb", "ccc", "dddd", QString::fromUtf8("éé"), "f", "gggggg"};
    PasswordBuilder builder(passphraseOptions(list.join(u'\n'), 6, "+", false));
    std::mt19937_64 seed(20);
    ScriptedSource source;
    for (int i = 0; i < 20'000; ++i)
        source.push(seed());
    std::map<QString, int> seen;
    for (int i = 0; i < 20'000; ++i) {
        const QStringList words = builder.next(source).split(u'+');
        ASSERT_EQ(words.size(), 6);
        for (const QString& w : words)
            ++seen[w];
    }
    ASSERT_EQ(seen.size(), std::size_t(list.size()));
    const double expected = 120'000.0 / list.size();
    double chi2 = 0;
    for (const QString& w : list)
        chi2 += std::pow(seen[w] - expected, 2) / expected;
    // 6 degrees of freedom: P(chi2 > 22.46) is 0.001.
    EXPECT_LT(chi2, 22.46);
}

TEST(PasswordBuilder, CharactersOfTwoUnitsAreDrawnWholeAndCountOnce) {
    const QString e = QString::fromUtf8("é"), smile = QString::fromUtf8("😀");
    SystemRandom random;
    struct Case {
        const char* name;
        PasswordOptions options;
        QStringList pool;     // the characters of every password
        QStringList each;     // of which each password holds one at least
        qsizetype characters; // in each password
        double bits;
    };
    PasswordOptions eachClass = randomOptions(2, true, false, false, true, smile + "\n" + smile);
    eachClass.eachClass = true;
    PasswordOptions lookAlikes = randomOptions(5, false, false, false, true, smile + "O" + e);
    lookAlikes.noLookAlikes = true;
    const std::vector<Case> cases = {
        {"accents and emoji",
         randomOptions(12, false, false, false, true, e + smile),
         {e, smile},
         {},
         12,
         12},
        // Digits, and the emoji twice: 10 + 1 characters, each password a digit and the emoji.
        {"each class",
         eachClass,
         {expected::Digits.split("", Qt::SkipEmptyParts) + QStringList{smile}},
         {expected::Digits, smile},
         2,
         std::log2(20.0)},
        {"without look-alikes", lookAlikes, {e, smile}, {}, 5, 5},
        {"a lone half of a pair is left out",
         randomOptions(3, false, false, false, true, smile + QChar(0xD83D) + e),
         {e, smile},
         {},
         3,
         3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PasswordBuilder builder(c.options);
        EXPECT_FALSE(builder.sameLength());
        EXPECT_TRUE(builder.utf8Direct());
        EXPECT_NEAR(builder.entropy(), c.bits, 1e-9);
        QSet<QString> seen;
        for (int i = 0; i < 500; ++i) {
            // The same password in both forms from the same draws of two copies.
            std::vector<std::uint64_t> words(64);
            random.fill(std::as_writable_bytes(std::span(words)));
            ScriptedSource units(words), bytes(words);
            PasswordBuilder copy = builder;
            const QString password = builder.next(units);
            ASSERT_LE(password.size(), builder.length());
            QByteArray utf8(builder.longestBytes(), Qt::Uninitialized);
            utf8.truncate(copy.write(bytes, utf8.data()) - utf8.data());
            ASSERT_EQ(utf8, password.toUtf8());
            const QList<uint> characters = password.toUcs4();
            ASSERT_EQ(characters.size(), c.characters) << password.toStdString();
            for (const uint character : characters) {
                const QString whole = QString::fromUcs4(reinterpret_cast<const char32_t*>(&character), 1);
                ASSERT_TRUE(c.pool.contains(whole)) << password.toStdString();
                seen.insert(whole);
            }
            for (const QString& members : c.each)
                ASSERT_TRUE(std::ranges::any_of(characters, [&](uint character) {
                    return members.contains(
                        QString::fromUcs4(reinterpret_cast<const char32_t*>(&character), 1));
                })) << password.toStdString();
        }
        EXPECT_EQ(seen.size(), c.pool.size());
    }
}

TEST(PasswordBuilder, AMemorableKeywordCountsCharactersOfTwoUnitsOnce) {
    const QString smile = QString::fromUtf8("😀");
    SystemRandom random;
    const struct {
        int length;
        QString fixed;
        qsizetype digits;
    } cases[] = {{5, smile + "b" + smile + "b", 1}, {1, smile, 0}, {2, smile + "b", 0}};
    for (const auto& c : cases) {
        PasswordBuilder builder(memorableOptions(smile + "b", c.length));
        EXPECT_EQ(builder.fixedPart(), c.fixed) << c.length;
        EXPECT_EQ(builder.next(random).toUcs4().size(), c.length);
        EXPECT_NEAR(builder.entropy(), double(c.digits) * std::log2(9.0), 1e-9);
    }
}
