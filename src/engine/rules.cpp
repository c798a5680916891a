#include "engine/rules.h"

#include "engine/optionsrefused.h"

#include <gmpxx.h>

#include <algorithm>
#include <climits>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {
// At most this many passwords are drawn, on average, for each that meets the rules.
constexpr double MaxTriesBits = 24;
// The length a password has when the rules give only a great maxlength.
constexpr int UsualLongest = 64;

const std::string Upper = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
const std::string Lower = "abcdefghijklmnopqrstuvwxyz";
const std::string Digit = "0123456789";
const std::string Special = " !\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~";

std::string asciiPrintable() {
    std::string all;
    for (char c = ' '; c <= '~'; ++c)
        all += c;
    return all;
}

const struct {
    const char* name;
    std::string characters;
} NamedClasses[] = {
    {"upper", Upper},
    {"lower", Lower},
    {"digit", Digit},
    {"special", Special},
    {"ascii-printable", asciiPrintable()},
    {"unicode", asciiPrintable()}, // passwords are drawn from printable ASCII
};

bool isPrintableAscii(char16_t c) {
    return c >= u' ' && c <= u'~';
}

std::string sortedSet(std::string characters) {
    std::ranges::sort(characters);
    characters.erase(std::unique(characters.begin(), characters.end()), characters.end());
    return characters;
}

std::string unite(const std::string& a, const std::string& b) {
    return sortedSet(a + b);
}

bool has(const std::string& set, char c) {
    return set.find(c) != std::string::npos;
}

QString codePointText(char16_t c) {
    return u"U+"_s + QString::number(uint(c), 16).rightJustified(4, u'0').toUpper();
}

QString quotedText(QStringView text) {
    return u'\'' + text.toString() + u'\'';
}

// Reads a rules text from start to end, one property at a time.
class RulesReader {
public:
    explicit RulesReader(QStringView text) : text(text) {}

    PasswordRules read(QStringList* skipped) {
        PasswordRules rules;
        for (skipBlanks(); at < text.size(); skipBlanks()) {
            if (text[at] == u';') { // an empty property
                ++at;
                continue;
            }
            const QString name = identifier().toLower();
            if (name.isEmpty()) throw error(u"expected a property name at %1"_s.arg(quotedText(rest())));
            skipBlanks();
            if (at >= text.size() || text[at] != u':')
                throw error(u"expected ':' after the property name %1"_s.arg(quotedText(name)));
            ++at;
            skipBlanks();
            if (name == "minlength"_L1)
                rules.minLength = std::max(rules.minLength.value_or(0), number(name));
            else if (name == "maxlength"_L1)
                rules.maxLength = std::min(rules.maxLength.value_or(INT_MAX), number(name));
            else if (name == "max-consecutive"_L1)
                rules.maxConsecutive = std::min(rules.maxConsecutive.value_or(INT_MAX), number(name));
            else if (name == "required"_L1) {
                const std::string required = classes(name);
                if (std::ranges::find(rules.required, required) == rules.required.end())
                    rules.required.push_back(required);
                if (rules.required.size() > std::size_t(MaxRequiredClasses))
                    throw error(u"more than %1 different required classes"_s.arg(MaxRequiredClasses));
            } else if (name == "allowed"_L1) {
                rules.allowed = unite(rules.allowed, classes(name));
            } else {
                if (skipped) skipped->append(name);
                skipValue();
            }
            skipBlanks();
            if (at < text.size()) {
                if (text[at] != u';') throw error(u"expected ';' at %1"_s.arg(quotedText(rest())));
                ++at;
            }
        }
        for (const std::string& required : rules.required)
            rules.allowed = unite(rules.allowed, required);
        return rules;
    }

private:
    RulesError error(const QString& what) const {
        return RulesError(u"Invalid password rules: %1."_s.arg(what).toStdString());
    }

    QStringView rest() const { return text.sliced(at).left(20); }

    void skipBlanks() {
        while (at < text.size() && text[at].isSpace())
            ++at;
    }

    QString identifier() {
        const qsizetype from = at;
        while (at < text.size() && (text[at].isLetterOrNumber() || text[at] == u'-' || text[at] == u'_') &&
               text[at].unicode() < 0x80)
            ++at;
        return text.sliced(from, at - from).toString();
    }

    int number(const QString& property) {
        const qsizetype from = at;
        while (at < text.size() && text[at] >= u'0' && text[at] <= u'9')
            ++at;
        const QStringView digits = text.sliced(from, at - from);
        bool ok = false;
        const int value = digits.toInt(&ok);
        if (!ok || value < 1 || (at < text.size() && text[at] != u';' && !text[at].isSpace()))
            throw error(u"the value of %1 must be a positive whole number"_s.arg(quotedText(property)));
        return value;
    }

    // A comma-separated list of classes, as one set of characters.
    std::string classes(const QString& property) {
        std::string all;
        for (;;) {
            skipBlanks();
            if (at < text.size() && text[at] == u'[')
                all += customClass();
            else {
                const QString name = identifier();
                if (name.isEmpty())
                    throw error(u"expected a character class after %1 at %2"_s.arg(quotedText(property),
                                                                                   quotedText(rest())));
                const auto named = std::ranges::find_if(NamedClasses, [&](const auto& c) {
                    return name.compare(QLatin1StringView(c.name), Qt::CaseInsensitive) == 0;
                });
                if (named == std::end(NamedClasses))
                    throw error(u"unknown character class %1"_s.arg(quotedText(name)));
                all += named->characters;
            }
            skipBlanks();
            if (at >= text.size() || text[at] != u',') return sortedSet(all);
            ++at;
        }
    }

    // "[...]": "-" only first, "]" only last (as "]]").
    std::string customClass() {
        const qsizetype from = at++;
        std::string members;
        for (;; ++at) {
            if (at >= text.size())
                throw error(u"the set %1 has no closing ']'"_s.arg(quotedText(text.sliced(from))));
            const char16_t c = text[at].unicode();
            if (c == u']') {
                if (at + 1 < text.size() && text[at + 1] == u']') members += char(text[++at].unicode());
                ++at;
                break;
            }
            if (c == u'-' && at != from + 1)
                throw error(u"'-' may only come first in the set %1"_s.arg(quotedText(setText(from))));
            if (!isPrintableAscii(c))
                throw error(u"the set %1 holds %2, which is not a printable ASCII character"_s.arg(
                    quotedText(setText(from)), codePointText(c)));
            members += char(c);
        }
        if (members.empty()) throw error(u"the set '[]' is empty"_s);
        return members;
    }

    QStringView setText(qsizetype from) const {
        const qsizetype end = text.indexOf(u']', from);
        return text.sliced(from, (end < 0 ? text.size() : end + 1) - from);
    }

    // The value of a property of another name: up to the next ";" outside brackets.
    void skipValue() {
        bool inSet = false;
        for (; at < text.size() && (inSet || text[at] != u';'); ++at)
            if (text[at] == u'[')
                inSet = true;
            else if (text[at] == u']')
                inSet = false;
    }

    QStringView text;
    qsizetype at = 0;
};

QString setText(const std::string& set) {
    for (const auto& named : NamedClasses)
        if (set == named.characters) return QLatin1StringView(named.name);
    // "-" first and "]" last, as the syntax asks.
    QString text = u"["_s;
    if (has(set, '-')) text += u'-';
    for (const char c : set)
        if (c != '-' && c != ']') text += QLatin1Char(c);
    if (has(set, ']')) text += u']';
    return text + u']';
}

// The passwords of one length over characters whose required classes are kinds[u] (a
// set of classes, all of them bit by bit in allClasses), counts[u] characters of each.
// A password is a sequence of blocks, each a run of one character no longer than maxRun
// and each of another character than the one before; the count goes over the length at
// which each block starts, the classes seen before it and the kind of its character.
// ways[s][m][u]: passwords of s characters that meet the run rule, followed by a block of
// a character of kind u, other than the one before, with the classes m seen in all.
// ends[e][m][u]: passwords of e characters whose last block is of kind u, classes m seen:
// the sum of ways[s] over the starts s from e - maxRun to e - 1.
mpz_class qualifyingCount(const std::vector<unsigned>& kinds, const std::vector<long>& counts,
                          unsigned allClasses, int maxRun, int length) {
    const std::size_t kindCount = kinds.size();
    const std::size_t masks = allClasses + 1;
    using Table = std::vector<mpz_class>; // [m * kindCount + u]
    const bool limited = maxRun < length;
    std::vector<Table> ways(limited ? std::size_t(maxRun) + 1 : 1, Table(masks * kindCount));
    const auto slot = [&](int s) -> Table& { return ways[limited ? std::size_t(s) % ways.size() : 0]; };
    for (std::size_t u = 0; u < kindCount; ++u)
        slot(0)[kinds[u] * kindCount + u] = counts[u];
    Table ends(masks * kindCount);
    std::vector<mpz_class> anyKind(masks);
    mpz_class count;
    for (int e = 1; e <= length; ++e) {
        Table& started = slot(e - 1);
        for (std::size_t i = 0; i < ends.size(); ++i)
            ends[i] += started[i];
        if (limited && e - 1 - maxRun >= 0) {
            const Table& ended = slot(e - 1 - maxRun);
            for (std::size_t i = 0; i < ends.size(); ++i)
                ends[i] -= ended[i];
        }
        if (e == length) break;
        // The next block: any character of kind u but the one the last block is of.
        Table& next = limited ? slot(e) : started;
        for (mpz_class& w : next)
            w = 0;
        for (std::size_t m = 0; m < masks; ++m) {
            anyKind[m] = 0;
            for (std::size_t t = 0; t < kindCount; ++t)
                anyKind[m] += ends[m * kindCount + t];
        }
        for (std::size_t m = 0; m < masks; ++m) {
            if (anyKind[m] == 0) continue;
            for (std::size_t u = 0; u < kindCount; ++u)
                next[(m | kinds[u]) * kindCount + u] += counts[u] * anyKind[m] - ends[m * kindCount + u];
        }
    }
    for (std::size_t u = 0; u < kindCount; ++u)
        count += ends[allClasses * kindCount + u];
    return count;
}

double log2Of(const mpz_class& n) {
    if (n <= 0) return 0;
    long exponent = 0;
    const double mantissa = mpz_get_d_2exp(&exponent, n.get_mpz_t());
    return std::log2(mantissa) + double(exponent);
}

// The characters under the rules with the required classes of each.
struct Grouped {
    std::string pool;
    std::vector<std::uint8_t> classesOf;
    unsigned allClasses = 0;
    std::vector<unsigned> kinds;
    std::vector<long> counts;
};

Grouped grouped(const PasswordRules& rules) {
    Grouped g;
    g.pool = rulesCharacters(rules);
    g.allClasses = (1u << rules.required.size()) - 1;
    for (const char c : g.pool) {
        unsigned mask = 0;
        for (std::size_t j = 0; j < rules.required.size(); ++j)
            if (has(rules.required[j], c)) mask |= 1u << j;
        g.classesOf.push_back(std::uint8_t(mask));
        const auto kind = std::ranges::find(g.kinds, mask);
        if (kind == g.kinds.end()) {
            g.kinds.push_back(mask);
            g.counts.push_back(1);
        } else {
            ++g.counts[std::size_t(kind - g.kinds.begin())];
        }
    }
    return g;
}

mpz_class qualifyingCount(const Grouped& g, const PasswordRules& rules, int length) {
    return qualifyingCount(g.kinds, g.counts, g.allClasses, rules.maxConsecutive.value_or(INT_MAX), length);
}
} // namespace

PasswordRules parseRules(QStringView text, QStringList* skipped) {
    return RulesReader(text).read(skipped);
}

QString formatRules(const PasswordRules& rules) {
    QStringList parts;
    if (rules.minLength) parts.append(u"minlength: %1"_s.arg(*rules.minLength));
    if (rules.maxLength) parts.append(u"maxlength: %1"_s.arg(*rules.maxLength));
    std::string required;
    for (const std::string& set : rules.required) {
        parts.append(u"required: "_s + setText(set));
        required = unite(required, set);
    }
    std::string allowed;
    std::ranges::set_difference(rules.allowed, required, std::back_inserter(allowed));
    if (!allowed.empty()) parts.append(u"allowed: "_s + setText(allowed));
    if (rules.maxConsecutive) parts.append(u"max-consecutive: %1"_s.arg(*rules.maxConsecutive));
    return parts.join(u"; "_s);
}

std::string rulesCharacters(const PasswordRules& rules) {
    return rules.allowed.empty() ? asciiPrintable() : rules.allowed;
}

LengthRange lengthRange(const PasswordRules& rules, int longest) {
    return {rules.minLength.value_or(1), std::min(rules.maxLength.value_or(longest), longest)};
}

int defaultLength(const PasswordRules& rules, int fallback) {
    if (rules.maxLength)
        return std::min(*rules.maxLength, std::max(UsualLongest, rules.minLength.value_or(1)));
    if (rules.minLength) return *rules.minLength;
    return fallback;
}

OptionsRefused lengthRefusal(const LengthRange& range) {
    if (range.low == range.high) return {OptionsRefused::Reason::LengthMustBe, {double(range.low)}};
    return {OptionsRefused::Reason::LengthMustBeWithin, {double(range.low), double(range.high)}};
}

double rulesEntropy(const PasswordRules& rules, int length) {
    if (length < 1) return 0;
    return log2Of(qualifyingCount(grouped(rules), rules, length));
}

std::optional<int> shortestLengthFor(double wanted, int low, int high,
                                     const std::function<double(int)>& bitsAt) {
    if (low > high || bitsAt(high) < wanted) return std::nullopt;
    // Lengths that double from low, then halves of the last step: a long search visits
    // no length much above the one it finds.
    int reached = low;
    int below = low - 1;
    for (int step = 1; bitsAt(reached) < wanted; step *= 2) {
        below = reached;
        reached = std::min(high, low + step);
    }
    while (reached - below > 1) {
        const int middle = below + (reached - below) / 2;
        (bitsAt(middle) >= wanted ? reached : below) = middle;
    }
    return reached;
}

RuledDraw::RuledDraw(const PasswordRules& rules, int length) : size(length) {
    using Reason = OptionsRefused::Reason;
    const LengthRange range = lengthRange(rules);
    if (range.low > range.high) throw OptionsRefused(Reason::RulesContradict, {});
    if (length < range.low || length > range.high) throw lengthRefusal(range);
    const Grouped g = grouped(rules);
    const mpz_class count = qualifyingCount(g, rules, length);
    if (count == 0) throw OptionsRefused(Reason::NoPasswordMeetsRules, {double(length)});
    bits = log2Of(count);
    if (double(length) * std::log2(double(g.pool.size())) - bits > MaxTriesBits)
        throw OptionsRefused(Reason::RulesTooRare, {double(length)});
    pool = g.pool;
    classesOf = g.classesOf;
    allClasses = g.allClasses;
    maxRun = rules.maxConsecutive.value_or(INT_MAX);
}
