/*
 * Checks the shipped site rules against arithmetic done here in a second way, and checks the
 * lookup of a site from typed text. A site's rule text goes through parseRules into the options of
 * a PasswordBuilder, whose entropy must equal the logarithm of an exact count and whose passwords
 * must pass a separate check. The count uses big integers: one helper counts strings with short
 * runs, another combines such counts over subsets of the required classes. Counting and checking
 * share the character set that rulesCharacters gives.
 */
#include "engine/passwordbuilder.h"
#include "engine/rules.h"
#include "engine/sites.h"

#include <gtest/gtest.h>

#include <gmpxx.h>

#include <QSet>

#include <cmath>
#include <string>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// Splits n into a fraction from 0.5 up to 1 and a power of two, so a count too large for a double
// still has a logarithm: 8 is 0.5 * 2^4, giving -1 + 4 = 3. n must be positive.
double log2Of(const mpz_class& n) {
    long exponent = 0;
    const double mantissa = mpz_get_d_2exp(&exponent, n.get_mpz_t());
    return std::log2(mantissa) + double(exponent);
}

// Passwords of length over n characters with no run longer than maxRun.
mpz_class withShortRuns(unsigned long n, int length, int maxRun) {
    // a[i] counts strings of length i by the length k of their last run. That run has n possible
    // characters if it is the whole string, else n - 1, since it must differ from the one before.
    // For n = 2, length 3, maxRun 2: a = 1, 2, 4, 6, which is 8 less aaa and bbb.
    std::vector<mpz_class> a(std::size_t(length) + 1);
    a[0] = 1;
    for (int i = 1; i <= length; ++i)
        for (int k = 1; k <= std::min(maxRun, i); ++k)
            a[std::size_t(i)] += a[std::size_t(i - k)] * (i - k == 0 ? n : n - 1);
    return a[std::size_t(length)];
}

// The count under the rules by inclusion and exclusion over the required classes that a
// password leaves out: the run rule does not care which characters there are.
mpz_class countByInclusion(const PasswordRules& rules, int length) {
    const std::string characters = rulesCharacters(rules);
    // Without a limit a run may fill the whole password, and the count becomes n to the power of
    // length.
    const int maxRun = std::min(rules.maxConsecutive.value_or(length), length);
    mpz_class count = 0;
    // Each bit of out marks one required class as left out; left is the number of characters in
    // none of the marked classes, so a character shared by two classes is removed once.
    for (unsigned out = 0; out < (1u << rules.required.size()); ++out) {
        unsigned long left = 0;
        for (const char c : characters) {
            bool excluded = false;
            for (std::size_t j = 0; j < rules.required.size(); ++j)
                excluded = excluded || ((out >> j & 1) && rules.required[j].find(c) != std::string::npos);
            left += excluded ? 0 : 1;
        }
        const mpz_class term = left == 0 ? mpz_class(0) : withShortRuns(left, length, maxRun);
        // Odd subsets are subtracted, even ones added. With characters a, b, 1, required classes
        // ab and 1, and length 2: 9 - 1 - 4 + 0 = 4, namely a1, b1, 1a, 1b.
        count += __builtin_popcount(out) % 2 ? -term : term;
    }
    return count;
}

bool meets(const QString& password, const PasswordRules& rules) {
    const std::string text = password.toStdString();
    const std::string characters = rulesCharacters(rules);
    if (text.find_first_not_of(characters) != std::string::npos) return false;
    for (const std::string& required : rules.required)
        if (text.find_first_of(required) == std::string::npos) return false;
    int run = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        run = i > 0 && text[i] == text[i - 1] ? run + 1 : 1;
        if (rules.maxConsecutive && run > *rules.maxConsecutive) return false;
    }
    return true;
}

} // namespace

TEST(Sites, EveryShippedRuleIsReadCountedAndMet) {
    const std::vector<SiteRules>& sites = knownSites();
    ASSERT_GE(sites.size(), 400u);
    SystemRandom random;
    int withDropped = 0;
    for (const SiteRules& site : sites) {
        SCOPED_TRACE(site.domain.toStdString() + ": " + site.rules.toStdString());
        QString dropped;
        PasswordRules rules;
        ASSERT_NO_THROW(rules = parseRules(site.rules, nullptr, &dropped));
        withDropped += dropped.isEmpty() ? 0 : 1;
        PasswordOptions options = defaultPasswordOptions();
        options.rules = std::make_shared<const PasswordRules>(rules);
        // The default length, and the shortest the rules allow (room for each required class),
        // where they are most rarely met.
        const int shortest = std::max(lengthRange(rules).low, int(rules.required.size()));
        for (const int length : {defaultLength(rules, 16), shortest}) {
            options.length = length;
            const mpz_class count = countByInclusion(rules, length);
            // A count of zero would mean rules no password can meet, and its logarithm below would
            // be minus infinity.
            ASSERT_GT(count, 0) << length;
            EXPECT_NEAR(rulesEntropy(rules, length), log2Of(count), 1e-9) << length;
            PasswordBuilder builder(options);
            EXPECT_NEAR(builder.entropy(), log2Of(count), 1e-9) << length;
            for (int i = 0; i < 20; ++i) {
                const QString password = builder.next(random);
                ASSERT_EQ(password.size(), length);
                ASSERT_TRUE(meets(password, rules)) << password.toStdString();
            }
        }
    }
    // The sets of a few sites hold characters outside printable ASCII.
    EXPECT_GE(withDropped, 5);
}

TEST(Sites, FindsASiteOrItsParentByDomain) {
    const struct {
        const char* asked;
        const char* found; // none: ""
    } cases[] = {
        {"bankofamerica.com", "bankofamerica.com"},
        {"login.bankofamerica.com", "bankofamerica.com"},
        {"a.b.bankofamerica.com", "bankofamerica.com"},
        {"prepaid.bankofamerica.com", "prepaid.bankofamerica.com"},
        {"x.prepaid.bankofamerica.com", "prepaid.bankofamerica.com"},
        {"BankOfAmerica.COM.", "bankofamerica.com"},
        {"https://user@www.bankofamerica.com:443/login?x=1", "bankofamerica.com"},
        {"  apple.com  ", "apple.com"},
        {"notbankofamerica.com", ""},
        {"com", ""},
        {"", ""},
        {"no-such-site.invalid", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.asked);
        const std::optional<SiteRules> site = findSite(QString::fromUtf8(c.asked));
        if (*c.found == '\0') {
            EXPECT_FALSE(site);
            continue;
        }
        // The assertion ends the test before an empty optional could be dereferenced.
        ASSERT_TRUE(site);
        EXPECT_EQ(site->domain, QString::fromUtf8(c.found));
        // This holds for the rules of all the domains found above, so changing the start of their
        // shipped text means changing this line.
        EXPECT_TRUE(site->rules.startsWith("minlength: 8;"_L1)) << site->rules.toStdString();
    }
}
