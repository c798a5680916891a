#include "engine/rules.h"

#include "engine/optionsrefused.h"
#include "platform/wipe.h"

#include <gmpxx.h>

#include <algorithm>
#include <climits>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {
// Whole passwords are drawn again until one meets the rules where, on average, at most
// 2^RejectionBits are drawn for each that does; else each character is chosen from the
// count.
constexpr double RejectionBits = 4;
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

QString codePointText(char32_t c) {
    return u"U+"_s + QString::number(uint(c), 16).rightJustified(4, u'0').toUpper();
}

// At most this many characters of the text are quoted in a message.
constexpr qsizetype QuotedLength = 24;

QString quotedText(QStringView text) {
    if (text.size() > QuotedLength) return u'\'' + text.left(QuotedLength).toString() + u"...'"_s;
    return u'\'' + text.toString() + u'\'';
}

// Reads a rules text from start to end, one property at a time.
class RulesReader {
public:
    RulesReader(QStringView text, QString* dropped) : text(text), dropped(dropped) {}

    PasswordRules read(QStringList* skipped) {
        if (text.size() > MaxRulesText)
            throw error(u"the text has %1 characters, more than the %2 that rules may have"_s.arg(text.size())
                            .arg(MaxRulesText));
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
            const bool empty = at >= text.size() || text[at] == u';'; // no rule, as "required: ;"
            if (empty && (name == "minlength"_L1 || name == "maxlength"_L1 || name == "max-consecutive"_L1 ||
                          name == "required"_L1 || name == "allowed"_L1)) {
            } else if (name == "minlength"_L1) {
                if (const std::optional<int> n = number(name)) {
                    if (*n > MaxRulesLength)
                        throw error(
                            u"'minlength' is %1, but passwords under rules have at most %2 characters"_s
                                .arg(*n)
                                .arg(MaxRulesLength));
                    rules.minLength = std::max(rules.minLength.value_or(0), *n);
                }
            } else if (name == "maxlength"_L1) {
                if (const std::optional<int> n = number(name))
                    rules.maxLength = std::min(rules.maxLength.value_or(INT_MAX), *n);
            } else if (name == "max-consecutive"_L1) {
                if (const std::optional<int> n = number(name))
                    rules.maxConsecutive = std::min(rules.maxConsecutive.value_or(INT_MAX), *n);
            } else if (name == "required"_L1) {
                const std::string required = classes(name);
                if (std::ranges::find(rules.required, required) == rules.required.end())
                    rules.required.push_back(required);
                if (rules.required.size() > std::size_t(MaxRequiredClasses))
                    throw error(u"more than %1 different required classes"_s.arg(MaxRequiredClasses));
            } else if (name == "allowed"_L1) {
                rules.allowed = unite(rules.allowed, classes(name));
            } else {
                if (skipped)
                    skipped->append(name.size() > QuotedLength ? name.left(QuotedLength) + u"..."_s : name);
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

    // A whole number; none for 0.
    std::optional<int> number(const QString& property) {
        const qsizetype from = at;
        while (at < text.size() && text[at] >= u'0' && text[at] <= u'9')
            ++at;
        const QStringView digits = text.sliced(from, at - from);
        if (digits.isEmpty() || (at < text.size() && text[at] != u';' && !text[at].isSpace()))
            throw error(u"the value of %1 must be a whole number"_s.arg(quotedText(property)));
        bool ok = false;
        const int value = digits.toInt(&ok);
        if (!ok) throw error(u"the value of %1 is too large"_s.arg(quotedText(property)));
        if (value == 0) return std::nullopt;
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
                if (name.isEmpty()) {
                    if (at >= text.size())
                        throw error(
                            u"expected a character class after %1 at the end"_s.arg(quotedText(property)));
                    throw error(u"expected a character class after %1 at %2"_s.arg(quotedText(property),
                                                                                   quotedText(rest())));
                }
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

    // "[...]": "-" only first, "]" only last (as "]]"). A character that is not printable
    // ASCII is dropped, and named in dropped.
    std::string customClass() {
        const qsizetype from = at++;
        std::string members;
        QString droppedHere;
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
            if (!isPrintableAscii(c)) {
                qsizetype units = 1;
                if (QChar::isHighSurrogate(c) && at + 1 < text.size() && text[at + 1].isLowSurrogate())
                    units = 2;
                const QStringView character = text.sliced(at, units);
                if (!droppedHere.contains(character)) droppedHere += character;
                at += units - 1;
                continue;
            }
            members += char(c);
        }
        if (dropped)
            for (const char32_t c : droppedHere.toUcs4())
                if (!dropped->toUcs4().contains(c)) dropped->append(QString::fromUcs4(&c, 1));
        if (members.empty()) {
            if (!droppedHere.isEmpty())
                throw error(u"the set %1 holds no printable ASCII character once %2 is dropped"_s.arg(
                    quotedText(setText(from)), droppedCharactersText(droppedHere)));
            throw error(u"the set '[]' is empty"_s);
        }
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
    QString* dropped;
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
                          unsigned allClasses, int maxRun, int length, const std::stop_token& stop) {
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
        if (stop.stop_requested()) throw CountStopped();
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

mpz_class qualifyingCount(const Grouped& g, const PasswordRules& rules, int length,
                          const std::stop_token& stop) {
    return qualifyingCount(g.kinds, g.counts, g.allClasses, rules.maxConsecutive.value_or(INT_MAX), length,
                           stop);
}

} // namespace

PasswordRules parseRules(QStringView text, QStringList* skipped, QString* dropped) {
    return RulesReader(text, dropped).read(skipped);
}

QString droppedCharactersText(QStringView dropped) {
    QStringList names;
    for (const char32_t c : dropped.toUcs4()) {
        const QString character = QString::fromUcs4(&c, 1);
        names.append(QChar::isPrint(c) && !QChar::isSpace(c) ? codePointText(c) + u' ' + character
                                                             : codePointText(c));
    }
    return names.join(u", "_s);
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

double rulesEntropy(const PasswordRules& rules, int length, std::stop_token stop) {
    if (length < 1) return 0;
    return log2Of(qualifyingCount(grouped(rules), rules, length, stop));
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

// The number of ways to complete a password under rules, for every length left, from
// which each character is chosen in turn. The characters fall into kinds, a kind being
// the set of required classes its characters belong to.
//
// Without a run rule, ways[r * masks + m] is the number of endings of r characters that,
// after a start that has seen the classes m, meet every class.
//
// With a run rule (at most maxRun of one character in a row), a password is a sequence of
// blocks, each a run of one character, each of another character than the one before.
// After a block of kind u, classes m seen and r characters left, the endings number
//   C(r, m, u) = [m is every class] for r = 0, else
//   C(r, m, u) = sum over kinds v of (n(v) - [v = u]) S(r, m | v, v),
//   S(r, m, v) = sum over the lengths k = 1 .. min(maxRun, r) of the next block of C(r - k, m, v),
// n(v) the characters of kind v. ways[r * states + s] holds the sum of C(0 .. r, state s)
// for r = 0 .. length - 1, from which S and C are differences.
struct RuledDraw::Counts {
    std::vector<unsigned> kinds;      // the classes of each kind
    std::vector<std::string> members; // the characters of each kind, in order
    unsigned allClasses = 0;
    std::size_t masks = 0;
    bool runs = false;
    int maxRun = 0;
    int length = 0;
    std::vector<int> stateOf;        // [m * kinds + u]: the state of classes m after kind u, or -1
    std::vector<unsigned> stateMask; // the classes of each state
    std::size_t states = 0;
    std::vector<mpz_class> ways;
    mpz_class total;
    std::size_t totalBits = 0;

    std::size_t kindCount() const { return kinds.size(); }
    const mpz_class& sums(int r, std::size_t state) const { return ways[std::size_t(r) * states + state]; }

    // S(r, state) into out.
    void blocks(int r, std::size_t state, mpz_class& out) const {
        out = sums(r - 1, state);
        if (r - 1 - maxRun >= 0) out -= sums(r - 1 - maxRun, state);
    }

    void countWithoutRuns(const std::stop_token& stop) {
        ways.assign((std::size_t(length) + 1) * masks, mpz_class(0));
        ways[allClasses] = 1;
        for (int r = 1; r <= length; ++r) {
            if (stop.stop_requested()) throw CountStopped();
            for (std::size_t m = 0; m < masks; ++m) {
                mpz_class& w = ways[std::size_t(r) * masks + m];
                for (std::size_t v = 0; v < kindCount(); ++v)
                    w += ways[std::size_t(r - 1) * masks + (m | kinds[v])] * members[v].size();
            }
        }
        total = ways[std::size_t(length) * masks];
    }

    void countWithRuns(const std::stop_token& stop) {
        stateOf.assign(masks * kindCount(), -1);
        for (std::size_t m = 0; m < masks; ++m)
            for (std::size_t u = 0; u < kindCount(); ++u)
                if ((m & kinds[u]) == kinds[u]) {
                    stateOf[m * kindCount() + u] = int(states++);
                    stateMask.push_back(unsigned(m));
                }
        ways.assign(std::size_t(length) * states, mpz_class(0));
        for (std::size_t s = 0; s < states; ++s)
            ways[s] = stateMask[s] == allClasses ? 1 : 0;
        std::vector<mpz_class> s(states);
        std::vector<mpz_class> a(masks);
        for (int r = 1; r <= length; ++r) {
            if (stop.stop_requested()) throw CountStopped();
            for (std::size_t st = 0; st < states; ++st)
                blocks(r, st, s[st]);
            // A(r, m) = sum over v of n(v) S(r, m | v, v); C(r, m, u) = A(r, m) - S(r, m, u).
            for (std::size_t m = 0; m < masks; ++m) {
                a[m] = 0;
                for (std::size_t v = 0; v < kindCount(); ++v)
                    a[m] += s[std::size_t(stateOf[(m | kinds[v]) * kindCount() + v])] * members[v].size();
            }
            if (r == length) break;
            for (std::size_t st = 0; st < states; ++st) {
                mpz_class& sum = ways[std::size_t(r) * states + st];
                sum = ways[std::size_t(r - 1) * states + st];
                sum += a[stateMask[st]];
                sum -= s[st];
            }
        }
        total = a[0];
    }
};

namespace {
// Overwrites the limbs of n, which held a choice of a password.
void wipeNumber(mpz_class& n) {
    mpz_ptr p = n.get_mpz_t();
    const mp_size_t limbs = std::max<mp_size_t>(p->_mp_alloc, 1);
    wipeMemory(mpz_limbs_write(p, limbs), std::size_t(limbs) * sizeof(mp_limb_t));
    mpz_limbs_finish(p, 0);
}

// Numbers with room for bits, so that no step moves them (and leaves a copy behind).
struct Scratch {
    explicit Scratch(std::size_t bits) {
        for (mpz_class* n : {&rank, &quotient, &part, &weight})
            mpz_realloc2(n->get_mpz_t(), bits + 2 * GMP_NUMB_BITS);
    }
    ~Scratch() {
        for (mpz_class* n : {&rank, &quotient, &part, &weight})
            wipeNumber(*n);
    }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;
    mpz_class rank, quotient, part, weight;
};

// A number uniform in [0, bound) into out, from bytes of source.
void uniformBelow(RandomSource& source, const mpz_class& bound, std::size_t bits, mpz_class& out) {
    std::byte bytes[(MaxRulesLength * 7 + 7) / 8 + 8];
    const std::size_t size = (bits + 7) / 8;
    if (size > sizeof bytes) throw std::logic_error("rules count out of bounds");
    do {
        source.fill(std::span(bytes, size));
        mpz_import(out.get_mpz_t(), size, 1, 1, 0, 0, bytes);
        mpz_fdiv_r_2exp(out.get_mpz_t(), out.get_mpz_t(), bits);
    } while (out >= bound);
    wipeMemory(bytes, sizeof bytes);
}

// The index-th character of members, leaving out skip.
char memberAt(const std::string& members, unsigned long index, char skip) {
    for (const char c : members) {
        if (c == skip) continue;
        if (index-- == 0) return c;
    }
    throw std::logic_error("rules count out of step");
}
} // namespace

RuledDraw::RuledDraw(const PasswordRules& rules, int length, std::stop_token stop) : size(length) {
    using Reason = OptionsRefused::Reason;
    const LengthRange range = lengthRange(rules);
    if (range.low > range.high) throw OptionsRefused(Reason::RulesContradict, {});
    if (length < range.low || length > range.high) throw lengthRefusal(range);
    const Grouped g = grouped(rules);
    const mpz_class count = qualifyingCount(g, rules, length, stop);
    if (count == 0) throw OptionsRefused(Reason::NoPasswordMeetsRules, {double(length)});
    bits = log2Of(count);
    pool = g.pool;
    classesOf = g.classesOf;
    allClasses = g.allClasses;
    maxRun = rules.maxConsecutive.value_or(INT_MAX);
    if (double(length) * std::log2(double(g.pool.size())) - bits <= RejectionBits) return;
    auto c = std::make_unique<Counts>();
    c->kinds = g.kinds;
    c->members.resize(g.kinds.size());
    for (std::size_t i = 0; i < pool.size(); ++i)
        c->members[std::size_t(std::ranges::find(g.kinds, classesOf[i]) - g.kinds.begin())] += pool[i];
    c->allClasses = allClasses;
    c->masks = std::size_t(allClasses) + 1;
    c->length = length;
    c->runs = maxRun < length;
    c->maxRun = std::min(maxRun, length);
    if (c->runs)
        c->countWithRuns(stop);
    else
        c->countWithoutRuns(stop);
    if (c->total != count) throw std::logic_error("rules counts disagree");
    c->totalBits = mpz_sizeinbase(c->total.get_mpz_t(), 2);
    counts = std::move(c);
}

RuledDraw::~RuledDraw() = default;

void RuledDraw::wipePassword(char (&password)[MaxRulesLength]) {
    wipeMemory(password, sizeof password);
}

void RuledDraw::drawExactly(RandomSource& source, char* out) const {
    const Counts& c = *counts;
    Scratch n(c.totalBits);
    mpz_class& rank = n.rank; // which of the passwords left: below the count of those
    uniformBelow(source, c.total, c.totalBits, rank);
    unsigned seen = 0;
    const std::size_t kinds = c.kindCount();
    if (!c.runs) {
        for (int r = c.length; r > 0; --r) {
            std::size_t v = 0;
            for (;; ++v) {
                if (v == kinds) throw std::logic_error("rules count out of step");
                const mpz_class& after = c.ways[std::size_t(r - 1) * c.masks + (seen | c.kinds[v])];
                if (after == 0) continue;
                n.weight = after;
                n.weight *= c.members[v].size();
                if (rank < n.weight) {
                    mpz_tdiv_qr(n.quotient.get_mpz_t(), rank.get_mpz_t(), rank.get_mpz_t(),
                                after.get_mpz_t());
                    break;
                }
                rank -= n.weight;
            }
            *out++ = memberAt(c.members[v], mpz_get_ui(n.quotient.get_mpz_t()), '\0');
            seen |= c.kinds[v];
        }
        return;
    }
    std::size_t lastKind = kinds;
    char last = '\0';
    for (int r = c.length; r > 0;) {
        // The character of the next block.
        std::size_t v = 0;
        std::size_t state = 0;
        for (;; ++v) {
            if (v == kinds) throw std::logic_error("rules count out of step");
            const std::size_t choices = c.members[v].size() - (v == lastKind ? 1 : 0);
            if (choices == 0) continue;
            state = std::size_t(c.stateOf[(seen | c.kinds[v]) * kinds + v]);
            c.blocks(r, state, n.part);
            if (n.part == 0) continue;
            n.weight = n.part;
            n.weight *= choices;
            if (rank < n.weight) {
                mpz_tdiv_qr(n.quotient.get_mpz_t(), rank.get_mpz_t(), rank.get_mpz_t(), n.part.get_mpz_t());
                break;
            }
            rank -= n.weight;
        }
        const char character =
            memberAt(c.members[v], mpz_get_ui(n.quotient.get_mpz_t()), v == lastKind ? last : '\0');
        // Its length: the blocks of length k take the ranks from the sums of C(r - 1) down
        // to C(r - k + 1) on; the first k whose sums down to C(r - k) pass the rank.
        n.part = c.sums(r - 1, state);
        n.part -= rank; // the rank counted from the top of the sums
        int k = 1;
        while (r - 1 - k >= 0 && c.sums(r - 1 - k, state) >= n.part)
            ++k;
        rank = c.sums(r - k, state);
        rank -= n.part;
        out = std::fill_n(out, k, character);
        r -= k;
        seen |= c.kinds[v];
        lastKind = v;
        last = character;
    }
}
