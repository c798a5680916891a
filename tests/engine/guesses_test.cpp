#include "engine/guesses.h"

#include <QString>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {
struct Reference {
    const char* password;
    double bits; // log2 of the guesses that zxcvbn's reference implementation gives
};

// Common passwords, words with substitutions, keyboard rows, dates, words joined and
// random strings, with zxcvbn's own figures.
const Reference References[] = {
    {"password", 1.6},      {"123456", 1.0},
    {"12345678", 2.0},      {"letmein", 4.1},
    {"sunshine", 5.6},      {"hunter2", 13.0},
    {"monkey123", 12.9},    {"iloveyou2024", 18.7},
    {"summer1999", 14.0},   {"dragon2010", 13.9},
    {"1987", 5.3},          {"p@ssw0rd", 3.2},
    {"Passw0rd", 3.2},      {"P@55w0rd!", 13.4},
    {"Tr0ub4dor&3", 36.5},  {"qwertyuiop", 4.5},
    {"1qaz2wsx", 4.9},      {"zxcvbn", 5.9},
    {"asdfghjkl", 7.9},     {"aaaaaa", 6.2},
    {"abcdef", 4.6},        {"correcthorsebatterystaple", 48.0},
    {"xkcd936horse", 33.7}, {"gwmf8qbd4k", 33.2},
    {"kQ7#vL2p!xZ9", 39.9}, {"8Hj$kP2q@Lm5Nx7!", 53.2},
};
} // namespace

// Our figures rank the passwords as zxcvbn's do. The C library is a port of an earlier
// zxcvbn: it takes some keyboard rows for rarer words and counts random characters more
// dearly than a long passphrase, so a pair here and there swaps places; taken together the
// orders agree (Kendall's tau), and what zxcvbn finds weak stays below what it finds strong.
TEST(Guesses, AgreeInOrderWithZxcvbnsOwnFigures) {
    std::vector<double> ours;
    for (const Reference& r : References) {
        ours.push_back(estimateGuesses(QString::fromUtf8(r.password)).bits);
        EXPECT_GE(ours.back(), 0) << r.password;
    }
    int concordant = 0;
    int discordant = 0;
    for (std::size_t a = 0; a < std::size(References); ++a)
        for (std::size_t b = a + 1; b < std::size(References); ++b) {
            const double order = (References[a].bits - References[b].bits) * (ours[a] - ours[b]);
            concordant += order > 0;
            discordant += order < 0;
        }
    EXPECT_GE(double(concordant - discordant) / (concordant + discordant), 0.75)
        << concordant << " pairs in the same order, " << discordant << " swapped";
    // Below 2^16 guesses for zxcvbn, below each that it puts above 2^30 for us too.
    for (std::size_t weak = 0; weak < std::size(References); ++weak)
        for (std::size_t strong = 0; strong < std::size(References); ++strong)
            if (References[weak].bits < 16 && References[strong].bits > 30) {
                EXPECT_LT(ours[weak], ours[strong])
                    << References[weak].password << " against " << References[strong].password;
            }
    // The three passwords the README speaks of.
    const double hunter2 = estimateGuesses(u"hunter2").bits;
    const double troubadour = estimateGuesses(u"Tr0ub4dor&3").bits;
    const double staple = estimateGuesses(u"correcthorsebatterystaple").bits;
    EXPECT_LT(hunter2, 16);
    EXPECT_LT(hunter2, troubadour);
    EXPECT_LT(troubadour, staple);
}

// What the guesser knows makes the difference between two passwords that the strength
// estimate counts alike.
TEST(Guesses, KnownPatternsCostFarLessThanRandomCharactersOfTheSameKinds) {
    const struct {
        const char* known;
        const char* random;
    } pairs[] = {
        {"password", "qbvxmkzt"},     {"p@ssw0rd", "q@zbw7rk"},     {"zxcvbnm,./", "zvmxbc/,.n"},
        {"12/05/1987", "47/93/2861"}, {"abcdefghij", "jdagcihfbe"},
    };
    for (const auto& p : pairs)
        EXPECT_LT(estimateGuesses(QString::fromUtf8(p.known)).bits + 8,
                  estimateGuesses(QString::fromUtf8(p.random)).bits)
            << p.known << " against " << p.random;
}

TEST(Guesses, NameThePatternsWithTheirPlaceInThePassword) {
    struct Part {
        GuessPattern pattern;
        int begin;
        int length;
    };
    const struct {
        QString password;
        std::vector<Part> parts; // each found among the matches
    } cases[] = {
        {"hunter2", {{GuessPattern::Word, 0, 6}, {GuessPattern::Random, 6, 1}}},
        {"monkey123", {{GuessPattern::Word, 0, 6}, {GuessPattern::Sequence, 6, 3}}},
        {"p@ssw0rd", {{GuessPattern::WordWithSubstitutions, 0, 8}}},
        {"zxcvbnm,./", {{GuessPattern::KeyboardRow, 0, 10}}},
        {"12/05/1987", {{GuessPattern::Date, 0, 10}}},
        {"mike1999", {{GuessPattern::Word, 0, 4}, {GuessPattern::Date, 4, 4}}},
        {"gwmf8qbd4k", {{GuessPattern::Random, 0, 10}}},
        // Places count UTF-16 units, as the field does, not the bytes of UTF-8.
        {QString::fromUtf8("\u20ac\u20acpassword"), {{GuessPattern::Word, 2, 8}}},
        {QString::fromUtf8("\U0001F600password"), {{GuessPattern::Word, 2, 8}}},
    };
    for (const auto& c : cases) {
        const GuessEstimate estimate = estimateGuesses(c.password);
        for (const Part& part : c.parts)
            EXPECT_TRUE(std::any_of(estimate.matches.begin(), estimate.matches.end(),
                                    [&](const GuessMatch& m) {
                                        return m.pattern == part.pattern && m.begin == part.begin &&
                                               m.length == part.length;
                                    }))
                << c.password.toStdString() << " has no part of kind " << int(part.pattern) << " at "
                << part.begin;
        EXPECT_TRUE(
            std::is_sorted(estimate.matches.begin(), estimate.matches.end(),
                           [](const GuessMatch& a, const GuessMatch& b) { return a.begin < b.begin; }))
            << c.password.toStdString();
    }
}

TEST(Guesses, MarkAPartThatRepeatsAnEarlierOne) {
    const GuessEstimate estimate = estimateGuesses(u"abcabcabc");
    ASSERT_FALSE(estimate.matches.empty());
    EXPECT_TRUE(std::any_of(estimate.matches.begin(), estimate.matches.end(),
                            [](const GuessMatch& m) { return m.repeated; }));
    EXPECT_FALSE(estimateGuesses(u"gwmf8qbd4k").matches.front().repeated);
}

TEST(Guesses, CountEveryCharacterOfTheText) {
    EXPECT_EQ(estimateGuesses(u"").bits, 0);
    EXPECT_TRUE(estimateGuesses(u"").matches.empty());
    // A NUL does not end the password: what follows it is counted too.
    const QString withNul = QString::fromUtf16(u"pass\0gwmf8qbd4k", 15);
    EXPECT_GT(estimateGuesses(withNul).bits, estimateGuesses(u"pass").bits + 30);
    // A longer random text needs more guesses than its beginning.
    EXPECT_GT(estimateGuesses(u"gwmf8qbd4kx7Lp").bits, estimateGuesses(u"gwmf8qbd4k").bits);
}
