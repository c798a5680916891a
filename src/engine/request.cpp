/*
 * Settles a request into options with one definite length, or refuses it. resolve() branches on
 * the mode first, then on whether rules apply; both random branches let wanted bits override a
 * wanted length and find the shortest one through shortestLengthForBits(). rulesFromOptions() goes
 * the other way and expresses ticked classes as rules.
 */
#include "engine/request.h"

#include "engine/charsets.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {
bool isPrintableAscii(char16_t c) {
    return c >= u' ' && c <= u'~';
}

// The characters of a class as rules hold them: sorted, each once.
std::string characterSet(std::string characters) {
    // unique() drops neighbours only, hence the sort. One fixed form also lets equal classes
    // compare equal as strings.
    std::ranges::sort(characters);
    characters.erase(std::unique(characters.begin(), characters.end()), characters.end());
    return characters;
}

using Reason = OptionsRefused::Reason;

PasswordOptions resolveRuled(const GenerationRequest& request, PasswordOptions o) {
    const PasswordRules& rules = *request.rules;
    // The cap applies even when no bits are wanted, so a minlength above request.longest is
    // refused as a contradiction too.
    const LengthRange range = lengthRange(rules, std::min(MaxRulesLength, request.longest));
    if (range.low > range.high) throw OptionsRefused(Reason::RulesContradict, {});
    if (request.bitsWanted > 0) {
        const std::optional<int> shortest = shortestLengthForBits(o, request.bitsWanted, range.high);
        if (!shortest)
            throw OptionsRefused(Reason::NoLengthForBitsUnderRules,
                                 {double(range.low), double(range.high), request.bitsWanted});
        o.length = *shortest;
    } else if (request.length) {
        if (*request.length < range.low || *request.length > range.high) throw lengthRefusal(range);
        o.length = *request.length;
    } else {
        // A maxlength of 20 alone gives 20, one of 200 gives 64, a minlength of 12 alone gives 12;
        // without either, o.length stays.
        o.length = defaultLength(rules, o.length);
    }
    return o;
}
} // namespace

PasswordKind GenerationRequest::kind() const {
    switch (options.mode) {
    case PasswordMode::Memorable:
        return PasswordKind::Memorable;
    case PasswordMode::Passphrase:
        return PasswordKind::Passphrase;
    case PasswordMode::Random:
        break;
    }
    return rules ? PasswordKind::Rules : PasswordKind::Random;
}

PasswordOptions GenerationRequest::resolve() const {
    PasswordOptions o = options;
    // Cleared before the early return, so that memorable passwords and passphrases never carry
    // rules.
    o.rules = nullptr;
    if (length) o.length = *length;
    if (o.mode != PasswordMode::Random) return o; // bits wanted shape random passwords only
    // Set before the length is sought: shortestLengthForBits() counts under rules only when it
    // finds them here.
    o.rules = rules;
    if (rules) return resolveRuled(*this, o);
    if (bitsWanted > 0) {
        const std::optional<int> shortest = shortestLengthForBits(o, bitsWanted, longest);
        if (!shortest) throw OptionsRefused(Reason::NoLengthForBits, {double(longest), bitsWanted});
        o.length = *shortest;
    }
    return o;
}

PasswordRules rulesFromOptions(const PasswordOptions& o) {
    PasswordRules rules;
    const QStringView lookAlikes(charsets::LookAlikes);
    const struct {
        bool ticked;
        QStringView members;
    } classes[] = {
        {o.digits, charsets::Digits},
        {o.lower, charsets::Lower},
        {o.upper, charsets::Upper},
        {o.others, o.othersText},
    };
    for (const auto& c : classes) {
        if (!c.ticked) continue;
        std::string set;
        for (const QChar ch : c.members) {
            if (ch == u'\n' || ch == u'\r' || (o.noLookAlikes && lookAlikes.contains(ch))) continue;
            if (!isPrintableAscii(ch.unicode()))
                throw RulesError(u"Password rules hold printable ASCII characters only, not U+%1."_s
                                     .arg(QString::number(ch.unicode(), 16).rightJustified(4, u'0').toUpper())
                                     .toStdString());
            set += char(ch.unicode());
        }
        set = characterSet(set);
        // Repeated blanks have become one by now, so this catches any number of them.
        if (set.empty() || set == " ") continue; // a class of blanks only is no class
        rules.allowed = characterSet(rules.allowed + set);
        // Two classes with the same characters, such as digits typed again among the others, are
        // required once.
        if (o.eachClass && std::ranges::find(rules.required, set) == rules.required.end())
            rules.required.push_back(set);
    }
    rules.minLength = rules.maxLength = std::max(o.length, 1);
    return rules;
}

std::optional<int> shortestLengthForBits(const PasswordOptions& options, double bits, int longest) {
    if (options.rules) {
        const LengthRange range = lengthRange(*options.rules, longest);
        // For rules that allow only digits, 20 bits and no length bounds, the search tries
        // longest, then 1, 2, 3, 5 and 9, then 7 and 6, and returns 7: six digits give 19.9 bits,
        // seven 23.3.
        return shortestLengthFor(bits, range.low, range.high,
                                 [&](int length) { return rulesEntropy(*options.rules, length); });
    }
    PasswordOptions o = options;
    return shortestLengthFor(bits, 1, longest, [&](int length) {
        o.length = length;
        // A refused length counts as 0 bits, so the search moves on to longer ones instead of
        // ending in the exception.
        try {
            return PasswordBuilder(o).entropy();
        } catch (const OptionsRefused&) { // too short for every class, or too rare
            return 0.0;
        }
    });
}
