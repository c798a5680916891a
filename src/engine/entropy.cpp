#include "engine/entropy.h"

#include <QHash>
#include <QList>

#include <array>
#include <cmath>

namespace {
// The classes a draw has shown so far are a set of at most four: 16 states.
constexpr int MaxStates = 16;
using Matrix = std::array<std::array<double, MaxStates>, MaxStates>;

Matrix multiply(const Matrix& a, const Matrix& b, int states) {
    Matrix c{};
    for (int i = 0; i < states; ++i)
        for (int k = 0; k < states; ++k)
            if (a[i][k] != 0)
                for (int j = 0; j < states; ++j)
                    c[i][j] += a[i][k] * b[k][j];
    return c;
}

Matrix power(Matrix base, quint64 exponent, int states) {
    Matrix result{};
    for (int i = 0; i < states; ++i)
        result[i][i] = 1;
    for (; exponent > 0; exponent >>= 1) {
        if (exponent & 1) result = multiply(result, base, states);
        base = multiply(base, base, states);
    }
    return result;
}

// The draws as a walk over the sets of classes seen: every step adds the classes of a
// position drawn uniformly. All terms are probabilities, none is subtracted, so the
// figures keep their precision however small they get.
struct Coverage {
    double n = 0;
    double share = 0;                        // of the draws that see every class
    std::array<double, MaxStates> firstTo{}; // share of those whose first unit has classes M
    std::array<double, MaxStates> logSum{};  // Σ log2(times the unit stands in the pool), per M
    std::array<double, MaxStates> count{};   // positions whose unit has classes M
};

Coverage coverage(const PoolDraw& draw) {
    Coverage c;
    const QList<uint> characters = draw.pool.toUcs4();
    c.n = double(characters.size());
    if (characters.isEmpty() || draw.length <= 0) return c;
    QHash<uint, std::uint32_t> times;
    for (const uint character : characters)
        ++times[character];
    const int states = 1 << draw.classCount;
    for (qsizetype i = 0; i < characters.size(); ++i) {
        const int mask = draw.classes.empty() ? 0 : draw.classes[std::size_t(i)];
        c.count[mask] += 1;
        c.logSum[mask] += std::log2(double(times.value(characters[i])));
    }
    Matrix step{};
    for (int from = 0; from < states; ++from)
        for (int mask = 0; mask < states; ++mask)
            step[from][from | mask] += c.count[mask] / c.n;
    // After the first unit, length - 1 more draws must see the classes still missing.
    const Matrix rest = power(step, quint64(draw.length - 1), states);
    const int all = states - 1;
    for (int mask = 0; mask < states; ++mask) {
        c.firstTo[mask] = c.count[mask] / c.n * rest[mask][all];
        c.share += c.firstTo[mask];
    }
    return c;
}
} // namespace

double coverageShare(const PoolDraw& draw) {
    return coverage(draw).share;
}

double randomEntropy(const PoolDraw& draw) {
    const Coverage c = coverage(draw);
    if (c.share <= 0) return 0;
    // The kept draws are equally likely; a password made by k of them has k times their
    // chance. H = log2(kept draws) - length × E[log2(times the unit stands in the pool)],
    // the expectation over the kept draws, the same for every position.
    double repeats = 0;
    for (int mask = 0; mask < MaxStates; ++mask)
        if (c.count[mask] > 0) repeats += c.firstTo[mask] / c.share * c.logSum[mask] / c.count[mask];
    const double length = double(draw.length);
    return length * std::log2(c.n) + std::log2(c.share) - length * repeats;
}

double memorableEntropy(qsizetype digits) {
    return double(digits) * std::log2(9.0);
}

double passphraseEntropy(int words, qsizetype distinctWords) {
    return distinctWords > 0 ? words * std::log2(double(distinctWords)) : 0;
}
