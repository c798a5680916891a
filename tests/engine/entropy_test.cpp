#include "engine/entropy.h"
#include "engine/passwordbuilder.h"
#include "support/expected.h"
#include "support/options.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <vector>

namespace {
PasswordOptions random(int length, bool digits, bool lower, bool upper, const QString& others,
                       bool eachClass) {
    PasswordOptions o = randomOptions(length, digits, lower, upper, !others.isEmpty(), others);
    o.eachClass = eachClass;
    return o;
}

// The Shannon entropy of the passwords of a pool, from every draw of length positions:
// each kept draw is equally likely, and a password is as likely as the draws that make it.
double countedEntropy(const QString& pool, const QStringList& classes, int length) {
    std::map<QString, double> passwords;
    double kept = 0;
    std::vector<qsizetype> at(std::size_t(length), 0);
    for (;;) {
        QString password;
        for (const qsizetype i : at)
            password += pool[i];
        if (holdsEach(password, classes)) {
            ++passwords[password];
            ++kept;
        }
        std::size_t j = 0;
        while (j < at.size() && ++at[j] == pool.size())
            at[j++] = 0;
        if (j == at.size()) break;
    }
    double h = 0;
    for (const auto& [password, draws] : passwords)
        h -= draws / kept * std::log2(draws / kept);
    return h;
}
} // namespace

TEST(Entropy, OfEachModeAgainstHandCountedCases) {
    const QString eff = [] {
        QString words;
        for (int i = 0; i < 7776; ++i)
            words += QStringLiteral("w%1\n").arg(i);
        return words;
    }();
    struct Case {
        const char* name;
        PasswordOptions options;
        double bits;
    };
    const std::vector<Case> cases = {
        {"8 of the default 86", random(8, true, true, true, expected::DefaultOthers, false),
         51.41011803761678},
        {"4 digits", random(4, true, false, false, "", false), 4 * std::log2(10.0)},
        // The pool holds 0 twice: 2/11 for it, 1/11 for each other digit.
        {"a digit, the 0 typed in Others too", random(1, true, false, false, "0", false),
         std::log2(11.0) - 2.0 / 11},
        {"each of digits and lower case in 2: 2 × 10 × 26", random(2, true, true, false, "", true),
         std::log2(520.0)},
        // 62^3 - (36^3 + 36^3 + 52^3) + (10^3 + 26^3 + 26^3) = 40,560 = 3! × 10 × 26 × 26.
        {"each of three classes in 3", random(3, true, true, true, "", true), std::log2(40560.0)},
        {"memorable, 16 of Brantel: two digits 1 to 9", memorableOptions("Brantel", 16), 2 * std::log2(9.0)},
        {"memorable, 14 of Brantel: no digit", memorableOptions("Brantel", 14), 0},
        {"six words of 7,776", passphraseOptions(eff, 6), 77.54887502163469},
        {"three words of two, once capitalised", passphraseOptions("apple\nApple\nbanana\n", 3, "-", true),
         3},
        {"three words of three", passphraseOptions("apple\nApple\nbanana\n", 3), 3 * std::log2(3.0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(PasswordBuilder(c.options).entropy(), c.bits, 1e-9);
    }
    EXPECT_DOUBLE_EQ(memorableEntropy(3), 3 * std::log2(9.0));
    EXPECT_DOUBLE_EQ(passphraseEntropy(6, 7776), 77.54887502163469);
}

TEST(Entropy, EveryClassWithUnitsInSeveralClassesAndTwiceInThePoolMatchesACount) {
    // Digits and Others "0a": the 0 stands twice and is in both classes.
    for (const int length : {2, 3, 4}) {
        SCOPED_TRACE(length);
        const PasswordBuilder builder(random(length, true, false, false, "0a", true));
        EXPECT_NEAR(builder.entropy(), countedEntropy(builder.drawPool(), {expected::Digits, "0a"}, length),
                    1e-9);
    }
    // The 0 three times.
    const PasswordBuilder shared(random(3, true, false, false, "0a0", true));
    EXPECT_NEAR(shared.entropy(), countedEntropy(shared.drawPool(), {expected::Digits, "0a"}, 3), 1e-9);
    // Without every class asked for, a pool with a repeated unit.
    const PasswordBuilder plain(random(3, false, false, false, "aab", false));
    EXPECT_NEAR(plain.entropy(), countedEntropy("aab", {}, 3), 1e-9);
}

TEST(Entropy, TheShareOfDrawsThatHoldEveryClassStaysPreciseWhenTiny) {
    // One unit of each of three classes and 999,997 of a fourth, in 4 draws: 4! × 999,997 / 10^24.
    QString pool(1'000'000, u'x');
    pool[0] = u'a';
    pool[1] = u'b';
    pool[2] = u'c';
    std::vector<std::uint8_t> classes(pool.size(), 8);
    classes[0] = 1;
    classes[1] = 2;
    classes[2] = 4;
    EXPECT_NEAR(coverageShare({pool, classes, 4, 4}) / (24 * 999'997 / std::pow(1e6, 4)), 1, 1e-9);
    // And near one when long: 1 - 4 × (1 - 1/4)^1000 and so on is 1 to double precision.
    const std::vector<std::uint8_t> four = {1, 2, 4, 8};
    EXPECT_DOUBLE_EQ(coverageShare({u"abcd", four, 4, 1000}), 1.0);
    EXPECT_DOUBLE_EQ(coverageShare({u"abcd", four, 4, 3}), 0.0);
    EXPECT_DOUBLE_EQ(coverageShare({u"abcd", four, 4, 4}), 24.0 / 256);
}
