#pragma once

#include "platform/securerandom.h"

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <stdexcept>

namespace detail {
template <class Word> struct Wider;
template <> struct Wider<std::uint8_t> { using type = std::uint16_t; };
template <> struct Wider<std::uint16_t> { using type = std::uint32_t; };
template <> struct Wider<std::uint32_t> { using type = std::uint64_t; };
template <> struct Wider<std::uint64_t> { using type = unsigned __int128; };
} // namespace detail

// Uniform choices among n values, exactly unbiased, several from each random word.
//
// A word x of B bits serves k draws at once, k the largest with m = n^k fitting in a
// word. The k draws are the base-n digits of floor(x * m / 2^B), read from the most
// significant one by repeated multiplication by n; x is discarded when the low half of
// x * m is below 2^B mod m, which leaves every value of floor(x * m / 2^B) exactly
// floor(2^B / m) words. Word is a template parameter so that tests can check narrow
// words exhaustively.
template <std::unsigned_integral Word = std::uint64_t> class UniformDraws {
    using Wide = typename detail::Wider<Word>::type;
    static constexpr int Bits = std::numeric_limits<Word>::digits;

public:
    explicit UniformDraws(std::uint64_t n) : n(static_cast<Word>(n)) {
        if (n == 0 || n > std::numeric_limits<Word>::max())
            throw std::invalid_argument("draw range out of bounds");
        if (n == 1) return;
        Word power = this->n;
        perWord = 1;
        while (power <= std::numeric_limits<Word>::max() / this->n) {
            power = static_cast<Word>(power * this->n);
            ++perWord;
        }
        m = power;
        threshold = static_cast<Word>(static_cast<Word>(Word(0) - m) % m);
    }

    // The next value in [0, n). Source is any RandomSource; a final class keeps the
    // path from draw to random bytes free of calls.
    template <class Source> std::uint64_t next(Source& source) {
        std::uint64_t value = 0;
        draw(source, 1, [&](std::uint64_t v) { value = v; });
        return value;
    }

    // Hands count values to sink, which must not throw: the same values as count calls
    // of next(). The state stays in registers during the run, which makes a long run
    // about a fifth faster.
    template <class Source, class Sink> void draw(Source& source, std::ptrdiff_t count, Sink&& sink) {
        if (n == 1) {
            for (std::ptrdiff_t i = 0; i < count; ++i)
                sink(std::uint64_t(0));
            return;
        }
        Word r = rest;
        int l = left;
        for (std::ptrdiff_t i = 0; i < count; ++i) {
            if (l == 0) {
                left = 0; // a failing source leaves the used word used
                r = acceptedWord(source);
                l = perWord;
            }
            --l;
            const Wide y = static_cast<Wide>(r) * n;
            r = static_cast<Word>(y);
            sink(static_cast<std::uint64_t>(y >> Bits));
        }
        rest = r;
        left = l;
    }

    std::uint64_t range() const { return n; }
    int drawsPerWord() const { return perWord; }

    // Whether a raw word is used (true) or discarded (false).
    bool accepts(Word x) const { return static_cast<Word>(static_cast<Wide>(x) * m) >= threshold; }

private:
    template <class Source> Word acceptedWord(Source& source) {
        Word x;
        do {
            std::byte raw[sizeof(Word)];
            source.fill(raw);
            std::memcpy(&x, raw, sizeof x);
        } while (!accepts(x));
        return x;
    }

    Word n;
    Word m = 1;
    Word threshold = 0;
    int perWord = 0;
    Word rest = 0;
    int left = 0;
};
