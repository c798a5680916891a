#pragma once

#include <QStringView>

#include <cstdint>
#include <span>

// The bits of what a generator gives: log2 of the number of its equally likely results,
// or, where some results are likelier than others, the Shannon entropy of the results
// (which is the same figure when they are equally likely). One function for each mode.

// How a random password is drawn: length characters, each uniformly among the positions
// of pool, a position a character (a surrogate pair is one). With classes, only the
// draws that hold at least one character of every class are kept.
struct PoolDraw {
    QStringView pool;
    // The classes of each character of pool, bit j for class j; empty when there are none.
    std::span<const std::uint8_t> classes;
    int classCount = 0; // at most 4
    qsizetype length = 0;
};

// The share of all draws that hold every class: 1 without classes, 0 when none can.
double coverageShare(const PoolDraw& draw);

// Random mode: length × log2(pool size) when the pool's characters are all different; a
// character that stands k times in a pool of n is drawn with probability k/n, so the
// figure is then length × the Shannon entropy of the pool's characters. With classes:
// log2 of the number of passwords that hold every class (the same care for a character
// that stands twice); 0 when none does.
double randomEntropy(const PoolDraw& draw);

// Memorable mode: the keyword is fixed, and each digit of the tail is one of 1 to 9.
double memorableEntropy(qsizetype digits);

// Passphrases: each word one of distinctWords; capitals and the separator add nothing.
double passphraseEntropy(int words, qsizetype distinctWords);
