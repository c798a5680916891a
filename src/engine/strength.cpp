/*
 * Scores a text in bits and turns the score into the part of a meter that stays covered. ToplamBit
 * adds up a value for each UTF-16 unit, coverPercent converts such a sum to a percentage, and
 * coverWidth scales a percentage to a panel. Ties are rounded to the even neighbour.
 */
#include "engine/strength.h"

#include "engine/charsets.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace {
constexpr double LetterBits = 4.700439718141092; // log2 26
constexpr double DigitBits = 3.321928094887362;  // log2 10
constexpr double SymbolBits = 4.857980995127572; // log2 29
constexpr double OtherBits = 6.507794640198696;  // log2 91

bool isSymbol(char16_t unit) {
    return std::char_traits<char16_t>::find(charsets::Symbols, std::size(charsets::Symbols) - 1, unit) !=
           nullptr;
}

double classBits(char16_t unit) {
    if ((unit >= u'a' && unit <= u'z') || (unit >= u'A' && unit <= u'Z')) return LetterBits;
    if (unit >= u'0' && unit <= u'9') return DigitBits;
    if (isSymbol(unit)) return SymbolBits;
    return OtherBits;
}

// The values of the ASCII units, worked out once.
const std::array<double, 128> AsciiBits = [] {
    std::array<double, 128> table{};
    for (char16_t u = 0; u < 128; ++u)
        table[u] = classBits(u);
    return table;
}();

// a / b for b > 0, rounded to the nearest integer with ties to even.
std::int64_t divideHalfEven(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    std::int64_t r = a % b;
    if (r < 0) { // floor division
        r += b;
        --q;
    }
    // For -5 / 2 the steps above leave q = -3 and r = 1: a tie with q odd, so the result is -2.
    if (2 * r > b || (2 * r == b && q % 2 != 0)) ++q;
    return q;
}
} // namespace

double KarakterBit(char16_t unit) {
    return unit < AsciiBits.size() ? AsciiBits[unit] : OtherBits;
}

int roundHalfEven(double value) {
    return static_cast<int>(std::nearbyint(value));
}

int ToplamBit(QStringView text) {
    double sum = 0.0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t unit = text[i].unicode();
        const double bits = KarakterBit(unit);
        sum += bits;
        // In a run of equal units only the last one counts: "aaab" scores as two letters, 9.4
        // bits, rounded to 9.
        if (i + 1 < n && text[i + 1].unicode() == unit) sum -= bits;
    }
    return roundHalfEven(sum);
}

int coverPercent(int bits) {
    // A score above MeterFullBits leaves 0 percent covered, not a negative share.
    const int rest = std::max(MeterFullBits - bits, 0);
    return static_cast<int>(divideHalfEven(std::int64_t(rest) * 100, MeterFullBits));
}

int coverWidth(int percent, int panelWidth) {
    const auto product = static_cast<std::int32_t>(std::int64_t(percent) * panelWidth);
    // 50 percent of 25 is 12.5 and gives 12; 50 percent of 27 is 13.5 and gives 14.
    return static_cast<int>(divideHalfEven(product, 100));
}
