/*
 * Checks how a GenerationRequest turns options, rules, a length and a number of bits into one set
 * of options, or refuses. resolve() either returns options from which a PasswordBuilder can be
 * made or throws OptionsRefused, which carries a reason, its numbers and an English sentence. The
 * same refusal can be worded again by refusalSentence() with another text and number format.
 */
#include "engine/passwordbuilder.h"
#include "engine/request.h"
#include "support/options.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace {

// The rules are shared and constant, so a test can check by pointer that resolve() passes on the
// same object.
std::shared_ptr<const PasswordRules> rulesOf(const char16_t* text) {
    return std::make_shared<const PasswordRules>(parseRules(text));
}

// With bits wanted, the shortest length that reaches them wins over a length asked for. 12 digits
// give 39.86 bits and 13 give 43.19, so 40 bits take 13 both with and without rules.
TEST(GenerationRequest, DecidesTheLengthOnceForEveryKind) {
    const struct {
        const char* name;
        // In order: the options, the rules or null, the length asked for or nothing, the bits
        // wanted or 0 for none, and the longest length that may be tried for the bits.
        GenerationRequest request;
        int length;
        PasswordKind kind;
    } cases[] = {
        {"the options' length",
         {randomOptions(12, true, true, true, true, "!"), nullptr, {}, 0, 999},
         12,
         PasswordKind::Random},
        {"a length asked for",
         {randomOptions(12, true, true, true, true, "!"), nullptr, 20, 0, 999},
         20,
         PasswordKind::Random},
        // 10 digits: 3.32 bits each, so 40 bits take 13 of them.
        {"bits wanted over a length",
         {randomOptions(5, true, false, false, false, ""), nullptr, 5, 40, 999},
         13,
         PasswordKind::Random},
        {"the rules' length",
         {defaultPasswordOptions(), rulesOf(u"minlength: 8; maxlength: 16"), {}, 0, 999},
         16,
         PasswordKind::Rules},
        {"a length the rules allow",
         {defaultPasswordOptions(), rulesOf(u"minlength: 8; maxlength: 16"), 9, 0, 999},
         9,
         PasswordKind::Rules},
        {"bits under rules",
         {defaultPasswordOptions(), rulesOf(u"allowed: digit"), {}, 40, 999},
         13,
         PasswordKind::Rules},
        {"bits leave memorable passwords be",
         {memorableOptions("brantel", 16), nullptr, {}, 80, 999},
         16,
         PasswordKind::Memorable},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.request.kind(), c.kind);
        const PasswordOptions o = c.request.resolve();
        EXPECT_EQ(o.length, c.length);
        EXPECT_EQ(o.rules, c.kind == PasswordKind::Rules ? c.request.rules : nullptr);
        EXPECT_NO_THROW(PasswordBuilder{o});
    }
}

// Ten digits give at most 33.2 bits and 999 digits about 3,319, so 34 and 4000 bits are out of
// reach. The last check in the loop formats each number with one decimal, so the expected sentence
// gets ".0" after every run of digits.
TEST(GenerationRequest, RefusesWithAReasonAndItsNumbers) {
    using Reason = OptionsRefused::Reason;
    const struct {
        const char* name;
        GenerationRequest request;
        Reason reason;
        // In the order in which the sentence names them, since refusalSentence() fills its text
        // from this list.
        QList<double> numbers;
        const char* sentence;
    } cases[] = {
        {"a length outside the rules",
         {defaultPasswordOptions(), rulesOf(u"minlength: 8; maxlength: 16"), 17, 0, 1'000'000},
         Reason::LengthMustBeWithin,
         {8, 16},
         "The length must be 8 to 16 characters, as the password rules say."},
        {"the one length of the rules",
         {defaultPasswordOptions(), rulesOf(u"minlength: 8; maxlength: 8"), 7, 0, 1'000'000},
         Reason::LengthMustBe,
         {8},
         "The length must be 8 characters, as the password rules say."},
        {"rules that contradict themselves",
         {defaultPasswordOptions(), rulesOf(u"minlength: 9; maxlength: 8"), 9, 0, 1'000'000},
         Reason::RulesContradict,
         {},
         "No password can meet these rules: minlength is greater than maxlength."},
        {"too many bits under rules",
         {defaultPasswordOptions(), rulesOf(u"maxlength: 10; allowed: digit"), {}, 34, 1'000'000},
         Reason::NoLengthForBitsUnderRules,
         {1, 10, 34},
         "No length from 1 to 10 gives 34 bits under these rules."},
        {"too many bits for the longest length",
         {randomOptions(8, true, false, false, false, ""), nullptr, {}, 4000, 999},
         Reason::NoLengthForBits,
         {999, 4000},
         "No length up to 999 gives 4000 bits with these options."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Without the failure after resolve(), a request that is wrongly accepted would pass
        // unnoticed.
        try {
            (void)c.request.resolve();
            ADD_FAILURE() << "not refused";
        } catch (const OptionsRefused& e) {
            EXPECT_EQ(e.reason(), c.reason);
            EXPECT_EQ(e.numbers(), c.numbers);
            EXPECT_STREQ(e.what(), c.sentence);
            // The window's words come from the same text: here, English with other digits.
            EXPECT_EQ(refusalSentence(e, QString::fromLatin1(refusalText(e.reason())),
                                      [](double n) { return QString::number(n, 'f', 1); }),
                      QString::fromLatin1(c.sentence)
                          .replace(QRegularExpression(QStringLiteral("(\\d+)")), QStringLiteral("\\1.0")));
        }
    }
}

TEST(GenerationRequest, AWordedRefusalKeepsItsMessage) {
    // A refusal made from a finished message has no text with gaps to fill, so neither the text
    // nor the number format given to refusalSentence() may change it.
    const OptionsRefused worded(std::string("Only the options of the Random page can be saved."));
    EXPECT_EQ(worded.reason(), OptionsRefused::Reason::Worded);
    EXPECT_EQ(refusalSentence(worded, "ignored", [](double) { return QString(); }),
              "Only the options of the Random page can be saved.");
}

} // namespace
