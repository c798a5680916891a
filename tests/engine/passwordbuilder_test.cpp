#include "engine/passwordbuilder.h"
#include "support/expected.h"
#include "support/scriptedsource.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <vector>

namespace {

PasswordOptions randomOptions(int length, bool digits, bool lower, bool upper, bool others,
                              QString othersText) {
    PasswordOptions o = defaultPasswordOptions();
    o.length = length;
    o.digits = digits;
    o.lower = lower;
    o.upper = upper;
    o.others = others;
    o.othersText = std::move(othersText);
    return o;
}

PasswordOptions memorable(QString keyword, int length) {
    PasswordOptions o = defaultPasswordOptions();
    o.mode = PasswordMode::Memorable;
    o.keyword = std::move(keyword);
    o.length = length;
    return o;
}

using expected::DefaultOthers;

// A scripted source whose draws visit every position of an n-unit pool once, in order.
ScriptedSource everyPosition(std::uint64_t n) {
    const UniformDraws<> draws(n);
    const int k = draws.drawsPerWord();
    std::uint64_t m = 1;
    for (int i = 0; i < k; ++i)
        m *= n;
    ScriptedSource source;
    for (std::uint64_t first = 0; first < n; first += k) {
        unsigned __int128 value = 0;
        for (int i = 0; i < k; ++i)
            value = value * n + std::min(first + i, n - 1);
        source.push(ScriptedSource::wordFor(value, m));
    }
    return source;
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
        {"memorable, empty keyword", memorable("", 16)},
        {"memorable, length 0", memorable("Brantel", 0)},
        {"memorable, negative length", memorable("Brantel", -1)},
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
        const QString password = PasswordBuilder(memorable(c.keyword, c.length)).next(random);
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
    EXPECT_EQ(PasswordBuilder(memorable("abcdefghij", 19)).next(source), QString("Abcdefghij123456789"));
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
