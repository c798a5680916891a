#pragma once

#include "engine/optionsrefused.h"
#include "engine/uniformdraw.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

// The rules a site sets for its passwords, in the password-rules syntax that browsers and
// password managers share: properties separated by ";", each "name: value".
//   minlength: N, maxlength: N       the length (several: the strictest counts)
//   required: CLASSES                at least one character of these; each such property
//                                    must be met on its own
//   allowed: CLASSES                 may be used
//   max-consecutive: N               no run of more than N identical characters
// CLASSES are comma-separated: upper, lower, digit, special (the 33 printable ASCII
// characters that are neither letters nor digits, the space included), ascii-printable,
// unicode, and sets in brackets ("[-().&@?'#,/"+]", "-" only first and "]" only last).
// Passwords are drawn from printable ASCII: unicode stands for ascii-printable, and a set in
// brackets holds printable ASCII characters only.
struct PasswordRules {
    std::optional<int> minLength;
    std::optional<int> maxLength;
    std::optional<int> maxConsecutive;
    std::vector<std::string> required; // each a sorted set of characters, no two alike
    std::string allowed;               // sorted: the characters that are allowed, required or not
};

// A rules text that does not follow the syntax; the message names the part at fault.
class RulesError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The longest password drawn under rules (their exact count takes time and memory that
// grow with the square of the length).
inline constexpr int MaxRulesLength = 1024;
// At most this many different required classes.
inline constexpr int MaxRequiredClasses = 6;

// Reads a rules text; class and property names are case-insensitive. A property of
// another name is skipped, as browsers do, and its name added to skipped. Throws
// RulesError for a malformed value or an unknown class.
PasswordRules parseRules(QStringView text, QStringList* skipped = nullptr);

// The rules as text, in the order minlength, maxlength, required, allowed,
// max-consecutive; a set that equals a named class is written by its name.
QString formatRules(const PasswordRules& rules);

// The characters that passwords under the rules are drawn from: the required and
// allowed ones, all of ascii-printable when the rules name none.
std::string rulesCharacters(const PasswordRules& rules);

// The lengths the rules allow, the highest at most longest.
struct LengthRange {
    int low = 1;
    int high = 1;
};
LengthRange lengthRange(const PasswordRules& rules, int longest = MaxRulesLength);
// The length a password under the rules has unless one is asked for: maxlength (at most
// 64 unless minlength asks for more), else minlength, else fallback.
int defaultLength(const PasswordRules& rules, int fallback);
// The refusal of a length outside range: "the length must be ..." with its numbers.
OptionsRefused lengthRefusal(const LengthRange& range);

// log2 of the exact number of passwords of length that meet the rules; 0 when none does.
double rulesEntropy(const PasswordRules& rules, int length);

// The shortest length from low to high whose bits (bitsAt, which grows with the length)
// reach wanted; none when even high falls short.
std::optional<int> shortestLengthFor(double wanted, int low, int high,
                                     const std::function<double(int)>& bitsAt);

// What passwords of one length under the rules are drawn from, and how: uniformly from
// the characters, whole passwords again until one meets the rules, so that each that
// meets them is as likely as any other.
class RuledDraw {
public:
    // Throws OptionsRefused when length is outside the rules' range, when no password
    // meets the rules or when too few do to be found in reasonable time.
    RuledDraw(const PasswordRules& rules, int length);

    const std::string& characters() const { return pool; }
    int length() const { return size; }
    double entropy() const { return bits; }

    // Writes a password to out, drawing positions of characters() with draws; returns its end.
    template <class Source, class Unit> Unit* write(Source& source, UniformDraws<>& draws, Unit* out) const {
        const char* chars = pool.data();
        const std::uint8_t* classes = classesOf.data();
        for (;;) {
            Unit* at = out;
            unsigned seen = 0;
            int run = 0;
            std::uint64_t last = pool.size();
            bool tooLong = false;
            draws.draw(source, size, [&](std::uint64_t i) {
                *at++ = Unit(chars[i]);
                seen |= classes[i];
                run = i == last ? run + 1 : 1;
                last = i;
                tooLong = tooLong || run > maxRun;
            });
            if (seen == allClasses && !tooLong) return at;
        }
    }

private:
    std::string pool;
    std::vector<std::uint8_t> classesOf; // the required classes of each character, bit j for class j
    unsigned allClasses = 0;
    int maxRun = 0;
    int size = 0;
    double bits = 0;
};
