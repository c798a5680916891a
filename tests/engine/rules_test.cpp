/*
 * Checks the language of password rules and the passwords drawn under it. parseRules() turns a
 * text into PasswordRules; rulesEntropy() counts the passwords that meet them, and RuledDraw, used
 * directly or through a PasswordBuilder with rules in its options, draws them. Counts and draws
 * are compared with a slow reference kept here: meets() judges one password and everyPassword()
 * lists all that qualify over a small alphabet. Tests of evenness draw many passwords and bound
 * the chi-squared sum so widely that a fair draw practically never fails.
 */
#include "engine/passwordbuilder.h"
#include "engine/request.h"
#include "engine/rules.h"
#include "support/options.h"

#include <gtest/gtest.h>

#include <gmpxx.h>

#include <QSet>

#include <cmath>
#include <cstring>
#include <map>
#include <string>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// The 95 characters from space to tilde, in ASCII order. The loop variable ends at 127, which a
// signed char still holds.
std::string printable() {
    std::string all;
    for (char c = ' '; c <= '~'; ++c)
        all += c;
    return all;
}

// Whether a password meets the rules, checked the plain way.
bool meets(const std::string& password, const PasswordRules& rules) {
    const std::string characters = rulesCharacters(rules);
    for (const char c : password)
        if (characters.find(c) == std::string::npos) return false;
    // One character may serve several classes at once: with [a] and [ab] required, a single a
    // meets both.
    for (const std::string& required : rules.required)
        if (password.find_first_of(required) == std::string::npos) return false;
    int run = 0;
    for (std::size_t i = 0; i < password.size(); ++i) {
        // The run starts again at 1 whenever the character changes, so "aab" counts 1, 2, 1.
        // Without a limit in the rules the count is ignored.
        run = i > 0 && password[i] == password[i - 1] ? run + 1 : 1;
        if (rules.maxConsecutive && run > *rules.maxConsecutive) return false;
    }
    return true;
}

// Every password of length over the rules' characters that meets them.
std::vector<std::string> everyPassword(const PasswordRules& rules, int length) {
    // Tries every combination, characters to the power of length, so it is only fit for small
    // alphabets and short passwords: 5 characters and length 7 already make 78,125 candidates.
    const std::string characters = rulesCharacters(rules);
    std::vector<std::string> found;
    std::vector<std::size_t> digits(std::size_t(length), 0);
    for (;;) {
        std::string password;
        for (const std::size_t d : digits)
            password += characters[d];
        if (meets(password, rules)) found.push_back(password);
        std::size_t i = 0;
        // Counts up like an odometer with its lowest digit first. With 3 characters, {2, 0} wraps
        // its first digit and carries to give {0, 1}. When every digit wraps, i reaches the end
        // and all combinations have been seen.
        while (i < digits.size() && ++digits[i] == characters.size())
            digits[i++] = 0;
        if (i == digits.size()) return found;
    }
}

std::string toStd(const QString& text) {
    return text.toStdString();
}

} // namespace

TEST(Rules, ParsesPropertiesAndClasses) {
    struct Case {
        const char* text;
        // An empty optional means that the text sets no such limit, which is not the same as a
        // limit of 0.
        std::optional<int> minLength, maxLength, maxConsecutive;
        // Each required property makes one class, and the items after its commas are merged into
        // that class. The same class required twice is kept once.
        std::vector<std::string> required;
        // The characters of all the sets together, the required ones included, each once and in
        // ASCII order: allowed [ab]] with required [;] gives ";]ab". It is empty when the text
        // names no set.
        std::string allowed;
    };
    // A repeated limit keeps its strictest value: the larger minlength (6 and 10 give 10), the
    // smaller maxlength (20 and 12 give 12) and the smaller max-consecutive. Inside brackets a
    // semicolon does not end the property, and a ] followed directly by another ] belongs to the
    // set.
    const std::vector<Case> cases = {
        {"", {}, {}, {}, {}, ""},
        {"minlength: 8; maxlength: 16;", 8, 16, {}, {}, ""},
        {"  MinLength:8 ;MAXLENGTH :  16", 8, 16, {}, {}, ""},
        {"minlength: 6; minlength: 10; maxlength: 20; maxlength: 12", 10, 12, {}, {}, ""},
        {"required: lower; required: UPPER, Digit",
         {},
         {},
         {},
         {"abcdefghijklmnopqrstuvwxyz", "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ"},
         "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"},
        {"required: lower; required: lower",
         {},
         {},
         {},
         {"abcdefghijklmnopqrstuvwxyz"},
         "abcdefghijklmnopqrstuvwxyz"},
        {"allowed: special", {}, {}, {}, {}, " !\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~"},
        {"allowed: unicode", {}, {}, {}, {}, printable()},
        {"allowed: ascii-printable, [abc]", {}, {}, {}, {}, printable()},
        {"required: [-().&@?'#,/\"+]", {}, {}, {}, {"\"#&'()+,-./?@"}, "\"#&'()+,-./?@"},
        {"allowed: [ab]]; required: [;]", {}, {}, {}, {";"}, ";]ab"},
        {"allowed: [a[b]", {}, {}, {}, {}, "[ab"},
        {"max-consecutive: 3; max-consecutive: 2", {}, {}, 2, {}, ""},
        {"passwordrules-version: 2; allowed: digit; blocklist: [;x]; ;", {}, {}, {}, {}, "0123456789"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const PasswordRules r = parseRules(QString::fromUtf8(c.text));
        EXPECT_EQ(r.minLength, c.minLength);
        EXPECT_EQ(r.maxLength, c.maxLength);
        EXPECT_EQ(r.maxConsecutive, c.maxConsecutive);
        EXPECT_EQ(r.required, c.required);
        EXPECT_EQ(r.allowed, c.allowed);
    }
}

TEST(Rules, NamesTheUnknownPropertiesItSkips) {
    QStringList skipped;
    parseRules(u"minclasses: 3; Allowed: digit; BlockList: hibp", &skipped);
    // Skipped names come back in lower case and in the order of the text. Known properties are
    // matched without regard to case, so Allowed is not among them.
    EXPECT_EQ(skipped, (QStringList{"minclasses", "blocklist"}));
}

TEST(Rules, EmptyValuesAndZeroAreNoRules) {
    for (const char* text : {"required: ;", "required:", "allowed: ; minlength: 0",
                             "maxlength: 0; max-consecutive: 0", " required :  ; ; allowed:"}) {
        SCOPED_TRACE(text);
        const PasswordRules r = parseRules(QString::fromUtf8(text));
        EXPECT_EQ(r.minLength, std::nullopt);
        EXPECT_EQ(r.maxLength, std::nullopt);
        EXPECT_EQ(r.maxConsecutive, std::nullopt);
        EXPECT_TRUE(r.required.empty());
        EXPECT_TRUE(r.allowed.empty());
    }
    // The rules around an empty value still count.
    const PasswordRules r = parseRules(u"minlength: 0; minlength: 8; required: ; required: digit");
    // A zero or an empty value neither clears nor weakens a rule given elsewhere in the text,
    // whichever comes first.
    EXPECT_EQ(r.minLength, 8);
    EXPECT_EQ(r.required, std::vector<std::string>{"0123456789"});
}

TEST(Rules, DropsCharactersOutsidePrintableAsciiFromSets) {
    const struct {
        const char* text;
        std::vector<std::string> required;
        std::string allowed;
        // Each dropped character once, in the order of its first appearance over all the sets: the
        // section sign stands in both sets of the first case and is listed only once.
        const char16_t* dropped;
        const char* named;
    } cases[] = {
        {"required: [a\u00a7b]; allowed: [c\u00e4\u00a7]",
         {"ab"},
         "abc",
         u"\u00a7\u00e4",
         "U+00A7 \u00a7, U+00E4 \u00e4"},
        {"required: [-!\u2019]]", {"!-]"}, "!-]", u"\u2019", "U+2019 \u2019"},
        // A character beyond the first plane is one character, not two halves.
        {"allowed: [x\U0001F600]", {}, "x", u"\U0001F600", "U+1F600 \U0001F600"},
        // A control character is named by its code alone.
        {"allowed: [y\t]", {}, "y", u"\t", "U+0009"},
        {"allowed: [abc]", {}, "abc", u"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        QString dropped;
        // The skipped property names are not wanted here, so their pointer is null; the dropped
        // characters are gathered through the third argument.
        const PasswordRules r = parseRules(QString::fromUtf8(c.text), nullptr, &dropped);
        EXPECT_EQ(r.required, c.required);
        EXPECT_EQ(r.allowed, c.allowed);
        EXPECT_EQ(dropped, QString::fromUtf16(c.dropped));
        EXPECT_EQ(droppedCharactersText(dropped), QString::fromUtf8(c.named));
    }
}

TEST(Rules, MessagesQuoteAShortPieceOfLongTexts) {
    const QString unclosed = u"allowed: ["_s + QString(4000, u'x');
    const QString longClass = u"required: "_s + QString(3000, u'q');
    const QString longName = u"required: lower; "_s + QString(3000, u'z') + u": 1"_s;
    // Three ways to a long message: a set that is never closed, an unknown class name, and a text
    // over the length limit. Each must still give a short error.
    for (const QString& text : {unclosed, longClass, QString(5000, u' ')}) {
        try {
            parseRules(text);
            ADD_FAILURE() << "no error";
        } catch (const RulesError& e) {
            EXPECT_LT(std::strlen(e.what()), 150u) << e.what();
        }
    }
    QStringList skipped;
    parseRules(longName, &skipped);
    ASSERT_EQ(skipped.size(), 1);
    // An unknown property is no error, but its name is reported, so a long one has to be shortened
    // as well.
    EXPECT_LT(skipped[0].size(), 40);
    // Longer than a rules text may be: refused, saying so.
    try {
        parseRules(u"minlength: 8;"_s + QString(MaxRulesText, u' '));
        ADD_FAILURE() << "no error";
    } catch (const RulesError& e) {
        EXPECT_TRUE(std::string(e.what()).find("more than the 4096") != std::string::npos) << e.what();
    }
    // The rule itself has 13 characters, so this text is exactly as long as the limit allows,
    // while the one above is 13 over it.
    EXPECT_NO_THROW(parseRules(u"minlength: 8;"_s + QString(MaxRulesText - 13, u' ')));
}

TEST(Rules, ErrorsNameThePartAtFault) {
    // Each text is paired with a piece that its message must contain. The map runs through them in
    // sorted order and not as they are written here.
    const std::map<QString, QString> cases = {
        {"required: upperr", "unknown character class 'upperr'"},
        {"allowed: digit, Lowercase", "'Lowercase'"},
        {"minlength: eight", "'minlength' must be a whole number"},
        {"maxlength: 12x", "'maxlength' must be a whole number"},
        {"maxlength: 99999999999999999999", "the value of 'maxlength' is too large"},
        {"minlength: 1025", "'minlength' is 1025, but passwords under rules have at most 1024 characters"},
        {"max-consecutive: -1", "'max-consecutive'"},
        {"minlength 8", "expected ':' after the property name 'minlength'"},
        {"required: lower upper", "expected ';' at 'upper'"},
        {"required: ,", "expected a character class after 'required' at ','"},
        {"required: lower,", "expected a character class"},
        {"allowed: [ab-c]", "'-' may only come first in the set '[ab-c]'"},
        {"allowed: [abc", "the set '[abc' has no closing ']'"},
        {"allowed: []", "the set '[]' is empty"},
        {"required: [\u00e9]",
         "the set '[\u00e9]' holds no printable ASCII character once U+00E9 \u00e9 is dropped"},
        {"allowed: [\u00a3\u2019]", "once U+00A3 \u00a3, U+2019 \u2019 is dropped"},
        {": lower", "expected a property name at ': lower'"},
        {"required: [a]; required: [b]; required: [c]; required: [d]; required: [e]; required: [f]; "
         "required: [g]",
         "more than 6 different required classes"},
    };
    for (const auto& [text, message] : cases) {
        SCOPED_TRACE(toStd(text));
        try {
            parseRules(text);
            ADD_FAILURE() << "no error";
        } catch (const RulesError& e) {
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains(message)) << e.what();
            // Every error has the same opening, whatever part of the text is at fault.
            EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith("Invalid password rules: ")) << e.what();
        }
    }
}

TEST(Rules, CountsMatchEveryPasswordOfSmallAlphabets) {
    const char* const texts[] = {
        "allowed: [abc]",
        "allowed: [abc]; max-consecutive: 1",
        "allowed: [abcd]; max-consecutive: 2",
        "required: [a]; allowed: [bc]",
        "required: [ab]; required: [bc]; allowed: [d]",
        "required: [a]; required: [b]; required: [c]",
        "required: [ab]; required: [c]; allowed: [de]; max-consecutive: 2",
        "required: [a]; required: [ab]; required: [abc]; max-consecutive: 1",
        "required: [a]; required: [b]; max-consecutive: 3; allowed: [-]]",
        "allowed: [a]; max-consecutive: 2",
    };
    for (const char* text : texts) {
        const PasswordRules rules = parseRules(QString::fromUtf8(text));
        // Length 1 is shorter than the number of required classes in some of the texts, so the
        // range also covers lengths at which no password qualifies.
        for (int length = 1; length <= 7; ++length) {
            SCOPED_TRACE(std::string(text) + ", length " + std::to_string(length));
            const auto count = double(everyPassword(rules, length).size());
            const double bits = rulesEntropy(rules, length);
            // No password at all is reported as 0 bits, just as a single password is, so the count
            // of zero needs its own check: exp2(0) would be 1. With only a allowed and runs of at
            // most 2, lengths 1 and 2 have one password each and length 3 has none.
            if (count == 0)
                EXPECT_EQ(bits, 0);
            else
                EXPECT_NEAR(std::exp2(bits), count, count * 1e-12);
        }
    }
}

TEST(Rules, CountsLongPasswordsExactly) {
    // Four disjoint required classes: inclusion and exclusion over the classes left out.
    const PasswordRules rules =
        parseRules(u"required: lower; required: upper; required: digit; required: special");
    // Lower case, upper case, digits and specials, which share no character and together make up
    // the 95 printable ones.
    const int sizes[] = {26, 26, 10, 33};
    for (const int length : {4, 16, 64, 200}) {
        mpz_class count = 0;
        // Each bit of out leaves one class out of the alphabet. For out = 5, lower case and digits
        // are gone, so 95 - 26 - 10 = 59 characters are left. An even number of classes left out
        // adds its term and an odd number subtracts it. What remains are the passwords that miss
        // no class.
        for (unsigned out = 0; out < 16; ++out) {
            unsigned left = 95;
            for (int j = 0; j < 4; ++j)
                if (out & (1u << j)) left -= unsigned(sizes[j]);
            mpz_class term;
            mpz_ui_pow_ui(term.get_mpz_t(), left, unsigned(length));
            count += __builtin_popcount(out) % 2 ? -term : term;
        }
        long exponent = 0;
        // 95^200 is beyond the range of a double, so the count is split into a mantissa and a
        // power of two, whose logarithms are then added.
        const double mantissa = mpz_get_d_2exp(&exponent, count.get_mpz_t());
        EXPECT_NEAR(rulesEntropy(rules, length), std::log2(mantissa) + double(exponent), 1e-9) << length;
    }
    // Without any rule: 95^length.
    EXPECT_NEAR(rulesEntropy({}, 1024), 1024 * std::log2(95.0), 1e-9);
    // Runs of at most one over n characters: n (n - 1)^(length - 1).
    EXPECT_NEAR(rulesEntropy(parseRules(u"allowed: digit; max-consecutive: 1"), 300),
                std::log2(10.0) + 299 * std::log2(9.0), 1e-9);
}

TEST(Rules, DrawsEveryQualifyingPasswordEquallyOften) {
    // 4 characters over a, b and c, an a among them and no run of three: 56 passwords.
    PasswordOptions options = defaultPasswordOptions();
    options.rules =
        std::make_shared<PasswordRules>(parseRules(u"allowed: [bc]; required: [a]; max-consecutive: 2"));
    options.length = 4;
    // The plain enumeration is the reference both for the number of passwords and for which of
    // them may appear.
    const std::vector<std::string> qualifying = everyPassword(*options.rules, 4);
    ASSERT_EQ(qualifying.size(), 56u);
    std::map<std::string, double> seen;
    // Starting each password at zero matters: one that is never drawn then still counts in the
    // sum, and a password outside the list is noticed at once.
    for (const std::string& p : qualifying)
        seen[p] = 0;
    PasswordBuilder builder(options);
    EXPECT_NEAR(builder.entropy(), std::log2(56.0), 1e-12);
    SystemRandom random;
    const int draws = 56 * 2000;
    for (int i = 0; i < draws; ++i) {
        const std::string password = builder.next(random).toStdString();
        ASSERT_TRUE(seen.contains(password)) << password;
        ++seen[password];
    }
    const double expected = double(draws) / 56;
    // Each password adds the square of its distance from 2,000, divided by 2,000, so one drawn
    // 2,100 times adds 5. The bound works out at about 221.
    double chi2 = 0;
    for (const auto& [password, times] : seen)
        chi2 += (times - expected) * (times - expected) / expected;
    // 55 degrees of freedom: the bound is more than 12 standard deviations above the mean,
    // while a password drawn twice as often as another adds about 2,000.
    EXPECT_LT(chi2, 55 + 12 * std::sqrt(2.0 * 55) + 40);
}

// All the kinds of rule act together here: both limits of length, four required classes that make
// 75 characters in all, and a limit on runs. The length of 16 is the longest that these rules
// allow.
TEST(Rules, PasswordsOfPublishedRulesMeetThem) {
    PasswordOptions options = defaultPasswordOptions();
    options.rules = std::make_shared<PasswordRules>(
        parseRules(u"minlength: 8; maxlength: 16; required: lower; required: upper; required: digit; "
                   "required: [-().&@?'#,/\"+]; max-consecutive: 2"));
    options.length = 16;
    PasswordBuilder builder(options);
    EXPECT_TRUE(builder.ascii());
    SystemRandom random;
    for (int i = 0; i < 2000; ++i) {
        const std::string password = builder.next(random).toStdString();
        ASSERT_EQ(password.size(), 16u);
        ASSERT_TRUE(meets(password, *options.rules)) << password;
    }
}

TEST(Rules, RefusesWhatNoPasswordOrTooFewMeet) {
    // The message names the allowed range, starting at 1 when there is no minlength, or a single
    // length when both limits agree. The last two cases have a length within the limits but no
    // password: one letter cannot fill two places without a run, and three classes of one letter
    // each need three places.
    const struct {
        const char* text;
        int length;
        const char* message;
    } cases[] = {
        {"minlength: 8; maxlength: 16", 7, "The length must be 8 to 16 characters"},
        {"minlength: 8; maxlength: 16", 17, "The length must be 8 to 16 characters"},
        {"maxlength: 6", 1025, "1 to 6 characters"},
        {"minlength: 12; maxlength: 12", 13, "The length must be 12 characters"},
        {"minlength: 9; maxlength: 8", 8, "minlength is greater than maxlength"},
        {"allowed: [a]; max-consecutive: 1", 2, "No password of 2 characters can meet these rules."},
        {"required: [a]; required: [b]; required: [c]", 2, "No password of 2 characters"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            // The constructor itself refuses, so nothing has to be drawn.
            RuledDraw(parseRules(QString::fromUtf8(c.text)), c.length);
            ADD_FAILURE() << "not refused";
        } catch (const OptionsRefused& e) {
            EXPECT_TRUE(std::string(e.what()).find(c.message) != std::string::npos) << e.what();
        }
    }
    // Rare is not refused: 720 passwords of 95^6 (and 6 of 2,197).
    EXPECT_TRUE(
        RuledDraw(parseRules(u"required: [a]; required: [b]; required: [c]; required: [d]; required: [e]; "
                             "required: [f]; allowed: ascii-printable"),
                  6)
            .exact());
    // The characters are the ten digits and the three letters, 13 in all, hence 13^3 = 2,197
    // combinations, of which only the 6 orders of a, b and c qualify.
    EXPECT_NO_THROW(RuledDraw(parseRules(u"required: [a]; required: [b]; required: [c]; allowed: digit"), 3));
}

TEST(Rules, AlternatingLettersGiveTheTwoAlternationsAtOnce) {
    const PasswordRules rules = parseRules(u"allowed: [ab]; max-consecutive: 1");
    SystemRandom random;
    // Of all strings over two letters only two qualify, so at length 1024 a random string would
    // meet the rules once in 2^1023 tries. Trying again until one fits would never end, which is
    // why exact() has to be true here.
    for (const int length : {25, 60, 1024}) {
        SCOPED_TRACE(length);
        const RuledDraw draw(rules, length);
        EXPECT_TRUE(draw.exact());
        EXPECT_NEAR(draw.entropy(), 1.0, 1e-12);
        std::string ab, ba;
        for (int i = 0; i < length; ++i) {
            ab += "ab"[i % 2];
            ba += "ba"[i % 2];
        }
        // The supply of draws is made for as many values as the rules have characters, and it is
        // kept across the 200 passwords.
        UniformDraws<> draws(draw.characters().size());
        std::map<std::string, int> seen;
        for (int i = 0; i < 200; ++i) {
            std::string password(std::size_t(length), '?');
            // write() fills the buffer without ending it by a null and returns the position after
            // its last character, so the buffer must hold the full length beforehand.
            ASSERT_EQ(draw.write(random, draws, password.data()), password.data() + length);
            ++seen[password];
        }
        ASSERT_EQ(seen.size(), 2u);
        // Each of the two is drawn about 100 times of 200; below 50 is a chance of 10^-12.
        EXPECT_GT(seen[ab], 50);
        EXPECT_GT(seen[ba], 50);
    }
}

TEST(Rules, DrawsLongRareRulesFromTheCount) {
    // There are 63 characters, and neighbours must differ. A random string of 1,024 of them has no
    // repeated neighbours only about once in 13 million tries, so passwords must come from the
    // count.
    const PasswordRules rules = parseRules(u"minlength: 1024; required: lower; required: upper; required: "
                                           u"digit; allowed: [@]; max-consecutive: 1");
    PasswordOptions options = defaultPasswordOptions();
    options.rules = std::make_shared<PasswordRules>(rules);
    options.length = 1024;
    PasswordBuilder builder(options);
    EXPECT_NEAR(builder.entropy(), rulesEntropy(rules, 1024), 1e-9);
    SystemRandom random;
    QSet<QString> distinct;
    for (int i = 0; i < 4; ++i) {
        const QString password = builder.next(random);
        ASSERT_EQ(password.size(), 1024);
        EXPECT_TRUE(meets(password.toStdString(), rules)) << password.toStdString();
        distinct.insert(password);
    }
    // With so many passwords to choose from, a repeat among four would mean that the draws do not
    // depend on the random source.
    EXPECT_EQ(distinct.size(), 4);
}

TEST(Rules, ExactDrawsAreUniform) {
    // Rules that few passwords over their characters meet, so that they are drawn from the
    // count: with and without runs, runs of one and of more.
    const struct {
        const char* text;
        int length;
    } cases[] = {
        {"required: [a]; required: [b]; required: [c]; required: [d]; allowed: [efghijkl]", 4},
        {"required: [a]; required: [b]; allowed: [cdefghij]; max-consecutive: 1", 3},
        {"allowed: [ab]; max-consecutive: 2", 16},
        {"required: [a]; required: [b]; required: [c]; required: [d]; allowed: [-]]; max-consecutive: 2", 5},
        {"allowed: [xyz]; max-consecutive: 1", 9},
    };
    SystemRandom random;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const PasswordRules rules = parseRules(QString::fromUtf8(c.text));
        const RuledDraw draw(rules, c.length);
        // Makes sure that the case really takes the path under test. If this rule were drawn
        // another way, the checks below would say nothing about draws from the count.
        ASSERT_TRUE(draw.exact());
        const std::vector<std::string> qualifying = everyPassword(rules, c.length);
        ASSERT_GT(qualifying.size(), 5u);
        EXPECT_NEAR(std::exp2(draw.entropy()), double(qualifying.size()), 1e-6);
        std::map<std::string, double> seen;
        for (const std::string& p : qualifying)
            seen[p] = 0;
        UniformDraws<> draws(draw.characters().size());
        const double expected = 200;
        // The number of draws grows with the number of passwords, so that each is expected 200
        // times. The first case has 4! = 24 passwords and 4,800 draws, the last 3 * 2^8 = 768
        // passwords and 153,600 draws.
        const auto total = int(expected * double(qualifying.size()));
        std::string password(std::size_t(c.length), '?');
        for (int i = 0; i < total; ++i) {
            // The same buffer serves all the draws, since each one overwrites every character.
            draw.write(random, draws, password.data());
            ASSERT_TRUE(seen.contains(password)) << password;
            ++seen[password];
        }
        double chi2 = 0;
        for (const auto& [p, times] : seen) {
            chi2 += (times - expected) * (times - expected) / expected;
            // More than 7 standard deviations (of 14) from 200: a chance below 10^-12.
            EXPECT_GT(times, 100) << p;
            EXPECT_LT(times, 300) << p;
        }
        // The bound is 12 standard deviations above the mean of the degrees of freedom.
        const auto freedom = double(qualifying.size() - 1);
        // With 24 passwords there are 23 degrees of freedom, and the bound is 23 + 12 * sqrt(46),
        // about 104.
        EXPECT_LT(chi2, freedom + 12 * std::sqrt(2 * freedom)) << qualifying.size() << " passwords";
        // Wide words of the same length are written as the narrow ones are.
        std::u16string wide(std::size_t(c.length), u'?');
        draw.write(random, draws, wide.data());
        // Narrowing each unit to a char loses nothing, because rules hold only printable ASCII.
        EXPECT_TRUE(meets(std::string(wide.begin(), wide.end()), rules));
    }
}

TEST(Rules, FormatsRulesThatReadBackTheSame) {
    // These texts are already in the form that formatRules() writes, with limits of length first,
    // then the required classes, the allowed ones and max-consecutive. Inside a set the hyphen
    // comes first and the closing bracket last, as the syntax needs.
    const char* const texts[] = {
        "minlength: 8; maxlength: 16; required: lower; required: upper; required: digit; "
        "required: [-\"#&'()+,./?@]; max-consecutive: 2",
        "allowed: ascii-printable",
        "required: [-xy]]; allowed: digit",
        "minlength: 20",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        const PasswordRules rules = parseRules(QString::fromUtf8(text));
        const QString formatted = formatRules(rules);
        // Characters that are required are not repeated under allowed: the parsed set of
        // "required: [-xy]]; allowed: digit" holds both, yet the text names digit alone.
        EXPECT_EQ(formatted, QString::fromUtf8(text));
        const PasswordRules again = parseRules(formatted);
        EXPECT_EQ(again.required, rules.required);
        EXPECT_EQ(again.allowed, rules.allowed);
    }
}

TEST(Rules, FollowTheOptionsOfRandomPasswords) {
    PasswordOptions o = randomOptions(12, true, true, false, true, "-_]\n.");
    o.eachClass = true;
    // With eachClass every class in use becomes a required one. The line feed among the others has
    // no place in rules and is left out.
    EXPECT_EQ(formatRules(rulesFromOptions(o)),
              "minlength: 12; maxlength: 12; required: digit; required: lower; required: [-._]]");
    o.noLookAlikes = true;
    o.eachClass = false;
    // Without eachClass the classes merge into one allowed set. Leaving out look-alikes keeps only
    // 3, 4, 7 and 9 of the digits and takes l and o from the letters.
    EXPECT_EQ(formatRules(rulesFromOptions(o)),
              "minlength: 12; maxlength: 12; allowed: [-.3479_abcdefghijkmnpqrstuvwxyz]]");
    // The same passwords: the bits of the options and of their rules agree.
    o.eachClass = true;
    PasswordOptions ruled = o;
    ruled.rules = std::make_shared<PasswordRules>(rulesFromOptions(o));
    EXPECT_NEAR(PasswordBuilder(ruled).entropy(), PasswordBuilder(o).entropy(), 1e-9);
    // Unlike the line feed, a letter outside ASCII is not dropped quietly: the rules would then
    // describe other passwords than the options do.
    o.othersText = QString(QChar(0xE9));
    EXPECT_THROW(rulesFromOptions(o), RulesError);
}

TEST(Rules, LengthsFollowTheRules) {
    // The longest allowed length is taken, but no more than 64 unless minlength asks for more, so
    // 8 to 200 gives 64 and 80 to 200 gives 80. Without a maxlength, a minimum of 20 wins over the
    // fallback of 10, and without any limit the fallback stands.
    EXPECT_EQ(defaultLength(parseRules(u"minlength: 8; maxlength: 16"), 10), 16);
    EXPECT_EQ(defaultLength(parseRules(u"minlength: 8; maxlength: 200"), 10), 64);
    EXPECT_EQ(defaultLength(parseRules(u"minlength: 80; maxlength: 200"), 10), 80);
    EXPECT_EQ(defaultLength(parseRules(u"minlength: 20"), 10), 20);
    EXPECT_EQ(defaultLength(parseRules(u"required: digit"), 10), 10);
    // The second argument is the upper end to use when the rules have no maxlength.
    const LengthRange range = lengthRange(parseRules(u"minlength: 6"), 99);
    EXPECT_EQ(range.low, 6);
    EXPECT_EQ(range.high, 99);
}

TEST(Rules, FindsTheShortestLengthForTheBits) {
    // A digit gives about 3.32 bits, so the expected lengths can be worked out by hand.
    const auto digits = [](int length) { return length * std::log2(10.0); };
    EXPECT_EQ(shortestLengthFor(10, 1, 1024, digits), 4); // 3 digits give 9.97 bits
    EXPECT_EQ(shortestLengthFor(9.9, 1, 1024, digits), 3);
    // One digit would do for 1 bit, but the search may not go below its lowest length.
    EXPECT_EQ(shortestLengthFor(1, 5, 1024, digits), 5);
    EXPECT_EQ(shortestLengthFor(3000, 1, 1024, digits), 904); // 2999.7 bits at 903
    // Even the longest length, 1024 digits, gives only about 3,402 bits.
    EXPECT_EQ(shortestLengthFor(3500, 1, 1024, digits), std::nullopt);
    // A range whose low end is above its high end holds no length, so there is no answer, although
    // 4 digits would be enough.
    EXPECT_EQ(shortestLengthFor(10, 5, 4, digits), std::nullopt);
    // Under rules: four classes, no run of three.
    const PasswordRules rules =
        parseRules(u"required: lower; required: upper; required: digit; max-consecutive: 2");
    const auto bits = [&](int length) { return rulesEntropy(rules, length); };
    const std::optional<int> length = shortestLengthFor(80, 1, 64, bits);
    ASSERT_TRUE(length);
    // The two checks together show that the length is the shortest: it reaches 80 bits and one
    // character less does not. This relies on the bits growing with the length.
    EXPECT_GE(bits(*length), 80);
    EXPECT_LT(bits(*length - 1), 80);
}
