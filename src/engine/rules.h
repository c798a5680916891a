#pragma once

#include "engine/optionsrefused.h"
#include "engine/uniformdraw.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <stop_token>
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
// Passwords are drawn from printable ASCII: unicode stands for ascii-printable, and a
// character of a set in brackets that is not printable ASCII is dropped from it (and named
// in dropped). A property with an empty value ("required: ;") and a number 0 are no rule.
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
// The longest rules text read: far more than any site's rules, little enough to show.
inline constexpr int MaxRulesText = 4096;
// At most this many different required classes.
inline constexpr int MaxRequiredClasses = 6;

// Reads a rules text; class and property names are case-insensitive. A property of
// another name is skipped, as browsers do, and its name added to skipped. The characters
// dropped from sets are added to dropped, each once. Throws RulesError for a malformed
// value, an unknown class, a set left empty, a text longer than MaxRulesText or a
// minlength above MaxRulesLength; its message quotes at most a short piece of the text.
PasswordRules parseRules(QStringView text, QStringList* skipped = nullptr, QString* dropped = nullptr);

// The characters of dropped as a message names them: each as "U+00A7 §" (its code alone
// when it cannot be shown), separated by ", ".
QString droppedCharactersText(QStringView dropped);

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

// A count under rules that was asked to stop (through its std::stop_token) before it ended.
class CountStopped : public std::exception {
public:
    const char* what() const noexcept override { return "the count under rules was stopped"; }
};

// log2 of the exact number of passwords of length that meet the rules; 0 when none does.
// Throws CountStopped once stop is requested.
double rulesEntropy(const PasswordRules& rules, int length, std::stop_token stop = {});

// The shortest length from low to high whose bits (bitsAt, which grows with the length)
// reach wanted; none when even high falls short.
std::optional<int> shortestLengthFor(double wanted, int low, int high,
                                     const std::function<double(int)>& bitsAt);

// What passwords of one length under the rules are drawn from, and how. Each password
// that meets the rules is as likely as any other: where most passwords over the
// characters meet them, whole passwords are drawn uniformly from the characters again
// until one does; otherwise each character is chosen in turn with the weight of the
// number of ways to complete the password after it (the exact count, kept for every
// length), which costs the same work for every password however few meet the rules.
class RuledDraw {
public:
    // Throws OptionsRefused when length is outside the rules' range or when no password
    // meets the rules, and CountStopped once stop is requested.
    RuledDraw(const PasswordRules& rules, int length, std::stop_token stop = {});
    ~RuledDraw();
    RuledDraw(const RuledDraw&) = delete;
    RuledDraw& operator=(const RuledDraw&) = delete;

    const std::string& characters() const { return pool; }
    int length() const { return size; }
    double entropy() const { return bits; }
    // True when passwords are drawn from the count rather than again until one meets the rules.
    bool exact() const { return counts != nullptr; }

    // Writes a password to out, drawing positions of characters() with draws; returns its end.
    template <class Source, class Unit> Unit* write(Source& source, UniformDraws<>& draws, Unit* out) const {
        if (counts) {
            if constexpr (sizeof(Unit) == 1) {
                drawExactly(source, reinterpret_cast<char*>(out));
            } else {
                char password[MaxRulesLength];
                drawExactly(source, password);
                std::copy(password, password + size, out);
                wipePassword(password);
            }
            return out + size;
        }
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
    struct Counts;

    // Writes size characters to out, chosen from the count.
    void drawExactly(RandomSource& source, char* out) const;
    static void wipePassword(char (&password)[MaxRulesLength]);

    std::string pool;
    std::vector<std::uint8_t> classesOf; // the required classes of each character, bit j for class j
    unsigned allClasses = 0;
    int maxRun = 0;
    int size = 0;
    double bits = 0;
    std::unique_ptr<const Counts> counts; // only where passwords are drawn from the count
};
