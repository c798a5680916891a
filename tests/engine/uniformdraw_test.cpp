/*
 * Checks that UniformDraws turns random words into draws below n without bias. One word x yields k
 * draws at once: with m = n^k, the high half of x * m is a number below m whose k base-n digits
 * are the draws, while words that would make some results more frequent are rejected. Narrow word
 * types are tested over all their values, the 64-bit default with chosen words from a
 * ScriptedSource, which also counts the words taken.
 */
#include "engine/uniformdraw.h"
#include "support/scriptedsource.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace {

// The product is not checked for overflow, so n^k must fit in 64 bits; k = 0 gives 1.
std::uint64_t powerOf(std::uint64_t n, int k) {
    std::uint64_t m = 1;
    while (k-- > 0)
        m *= n;
    return m;
}

// Every tuple of draws that a narrow word can give must come from the same number of
// accepted words, and the accepted words must be exactly those that do not fall into
// the incomplete last block.
template <class Word> void checkExhaustively(std::uint64_t n) {
    SCOPED_TRACE(testing::Message() << "n = " << n << ", word bits = " << std::numeric_limits<Word>::digits);
    const UniformDraws<Word> draws(n);
    const int k = draws.drawsPerWord();
    // The shift needs a Word narrower than 64 bits, and the loop below visits all these values,
    // which is practical only for small words.
    const std::uint64_t words = std::uint64_t(1) << std::numeric_limits<Word>::digits;
    const std::uint64_t m = powerOf(n, k);
    // Together these two lines pin k from both sides. For n = 10 and 8 bits, k is 2: m = 100 fits
    // below 256 and 1000 does not.
    ASSERT_LE(m, words - 1);
    ASSERT_GT(m * n, words - 1) << "k is not the largest that fits";

    std::vector<std::uint32_t> count(m, 0);
    std::uint64_t accepted = 0;
    for (std::uint64_t x = 0; x < words; ++x) {
        if (!draws.accepts(static_cast<Word>(x))) continue;
        ++accepted;
        // Read the k draws of this word through the public path.
        ScriptedSource source({x});
        // A new reader holds no draws left from an earlier word, so these k draws come from x
        // alone.
        UniformDraws<Word> reader(n);
        std::uint64_t tuple = 0;
        for (int i = 0; i < k; ++i) {
            const std::uint64_t d = reader.next(source);
            ASSERT_LT(d, n);
            // The draws are read as base-n digits, the first one highest, which gives each tuple
            // its own index below m; the assertion before it keeps that index inside count.
            tuple = tuple * n + d;
        }
        ++count[tuple];
    }
    // With n = 10 and 8 bits, 256 / 100 = 2, so 200 words are accepted and each of the 100 tuples
    // appears twice.
    EXPECT_EQ(accepted, (words / m) * m);
    for (std::uint64_t t = 0; t < m; ++t)
        ASSERT_EQ(count[t], words / m) << "tuple " << t;
}

} // namespace

TEST(UniformDraws, EveryNarrowWordGivesExactlyUniformTuples) {
    for (std::uint64_t n : {2, 3, 5, 7, 10, 86, 100, 127, 128, 129, 200, 255})
        checkExhaustively<std::uint8_t>(n);
    for (std::uint64_t n : {3, 10, 86, 255, 1000, 40000, 65535})
        checkExhaustively<std::uint16_t>(n);
}

TEST(UniformDraws, WordInIncompleteLastBlockIsDiscardedAndDrawnAgain) {
    struct Case {
        std::uint64_t n;
        int expectedPerWord;
    };
    for (const Case c :
         {Case{86, 9}, Case{10, 19}, Case{(std::uint64_t(1) << 40) + 3, 1}, Case{3'000'000'019ull, 2}}) {
        SCOPED_TRACE(c.n);
        UniformDraws<> draws(c.n);
        ASSERT_EQ(draws.drawsPerWord(), c.expectedPerWord);
        const std::uint64_t m = powerOf(c.n, c.expectedPerWord);
        // x = 0 makes the low half of x * m zero, which lies in the incomplete block.
        ASSERT_FALSE(draws.accepts(0));
        // m - 1 has the digit n - 1 in all k places, so the loop can expect the same value each
        // time.
        const unsigned __int128 wanted = m - 1; // every draw of the word at n - 1
        ScriptedSource source({0, ScriptedSource::wordFor(wanted, m)});
        for (int i = 0; i < c.expectedPerWord; ++i)
            EXPECT_EQ(draws.next(source), c.n - 1);
        // One word was rejected and the second supplied all the draws.
        EXPECT_EQ(source.wordsTaken(), 2u);
    }
}

TEST(UniformDraws, DrawsAreTheDigitsOfTheScaledWord) {
    const std::uint64_t n = 86;
    UniformDraws<> draws(n);
    const std::uint64_t m = powerOf(n, draws.drawsPerWord());
    for (const std::uint64_t x : {0x0123456789abcdefull, 0xfedcba9876543210ull, ~0ull}) {
        // A rejected word would make next ask the source for another, and the digits would no
        // longer belong to x.
        ASSERT_TRUE(draws.accepts(x));
        ScriptedSource source({x});
        // The product needs 128 bits; its high half is the scaled value below m.
        std::uint64_t value = static_cast<std::uint64_t>((static_cast<unsigned __int128>(x) * m) >> 64);
        std::vector<std::uint64_t> expected(draws.drawsPerWord());
        // Taking remainders yields the last digit first, so the vector is filled from its end to
        // match the order of the draws.
        for (auto it = expected.rbegin(); it != expected.rend(); ++it) {
            *it = value % n;
            value /= n;
        }
        for (const std::uint64_t d : expected)
            EXPECT_EQ(draws.next(source), d);
    }
}

TEST(UniformDraws, SingleValueNeedsNoRandomness) {
    UniformDraws<> draws(1);
    ScriptedSource source;
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(draws.next(source), 0u);
    EXPECT_EQ(source.wordsTaken(), 0u);
}

TEST(UniformDraws, RejectsAnEmptyRangeAndASourceFailurePropagates) {
    EXPECT_THROW(UniformDraws<>(0), std::invalid_argument);
    // A word must hold at least one draw, and 256 exceeds the largest 8-bit value, 255.
    EXPECT_THROW(UniformDraws<std::uint8_t>(256), std::invalid_argument);
    UniformDraws<> draws(86);
    FailingSource failing;
    EXPECT_THROW(draws.next(failing), std::runtime_error);
}
