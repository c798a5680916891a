#pragma once

#include "engine/uniformdraw.h"
#include "platform/securerandom.h"

#include <cstdint>
#include <cstring>
#include <deque>
#include <stdexcept>
#include <vector>

// A random source that hands out a fixed script of 64-bit words, then fails.
class ScriptedSource : public RandomSource {
public:
    explicit ScriptedSource(std::vector<std::uint64_t> words = {}) : words(words.begin(), words.end()) {}

    void push(std::uint64_t word) { words.push_back(word); }
    std::size_t wordsTaken() const { return taken; }
    std::size_t wordsLeft() const { return words.size(); }

    void fill(std::span<std::byte> out) override {
        while (!out.empty()) {
            if (words.empty()) throw std::runtime_error("script exhausted");
            const std::uint64_t w = words.front();
            words.pop_front();
            ++taken;
            const std::size_t n = std::min(out.size(), sizeof w);
            std::memcpy(out.data(), &w, n);
            out = out.subspan(n);
        }
    }

    // The accepted 64-bit word whose draws over n values, k per word, are the base-n digits of value.
    static std::uint64_t wordFor(unsigned __int128 value, std::uint64_t m) {
        const unsigned __int128 top = (value + 1) << 64;
        return static_cast<std::uint64_t>((top - 1) / m);
    }

    // The words whose draws over n values (UniformDraws) are values, in order; the draws
    // after them, to the end of the last word, are 0.
    static std::vector<std::uint64_t> wordsDrawing(std::uint64_t n,
                                                   const std::vector<std::uint64_t>& values) {
        const int k = UniformDraws<>(n).drawsPerWord();
        std::uint64_t m = 1;
        for (int i = 0; i < k; ++i)
            m *= n;
        std::vector<std::uint64_t> words;
        for (std::size_t first = 0; first < values.size(); first += std::size_t(k)) {
            unsigned __int128 value = 0;
            for (std::size_t i = first; i < first + std::size_t(k); ++i)
                value = value * n + (i < values.size() ? values[i] : 0);
            words.push_back(wordFor(value, m));
        }
        return words;
    }

private:
    std::deque<std::uint64_t> words;
    std::size_t taken = 0;
};

// A source that always fails, as the kernel's would when it cannot deliver.
class FailingSource : public RandomSource {
public:
    void fill(std::span<std::byte>) override { throw std::runtime_error("The secure random source failed"); }
};
