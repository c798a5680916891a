/*
 * Checks the three text functions behind the feedback form, each on literal input without a
 * network. They follow the course of one message: the address is judged, the fields are built in
 * sending order, and the server's answer is read.
 */
#include "online/feedback.h"

#include <gtest/gtest.h>

// The whole text has to match, so a leading blank already fails. An underscore passes before the
// at sign but not after it, and two dots in a row pass where a final dot or hyphen does not.
TEST(FeedbackEmail, AcceptsOnlyTheAddressesOfThePattern) {
    const struct {
        QString text;
        bool valid;
    } cases[] = {
        {"x.y+z@b.c.d", true},
        {"a@b.c", true},
        {"A_B-C@D-E.F", true},
        {"a@b-c.d-e.f", true},
        {"a@b..c", true},
        {"a@b", false},
        {"a@b.c.", false},
        {"a@.c", false},
        {"@b.c", false},
        {"a b@c.d", false},
        {" a@b.c", false},
        {"a@b.c-", false},
        {"a@b_c.d", false},
        {QString::fromUtf8("\xC3\xBC@b.c"), false},
        {QString::fromUtf8("a@b\xC3\xBC.c"), false},
        {QString::fromUtf8("a@b.c\xC3\xBC"), false},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsValidEmail(c.text), c.valid) << c.text.toStdString();
}

// A bare carriage return joins the choice to the text, whose own line breaks stay unchanged. With
// None both the sentence and that separator disappear.
TEST(FeedbackFields, KeepTheirOrderAndSendTheAddressOnlyWhenGiven) {
    EXPECT_EQ(feedbackFields("BRANTEL - Quillon", "2.2", FeedbackChoice::Like, "Great tool", ""),
              QStringList({"cmd=feedback", "appname=BRANTEL - Quillon", "version=2.2",
                           "feedback=I like it!\rGreat tool"}));
    EXPECT_EQ(feedbackFields("T", "1.0", FeedbackChoice::Dislike, "a\r\nb", "me@x.org"),
              QStringList({"cmd=feedback", "appname=T", "version=1.0", "feedback=I dislike it!\ra\r\nb",
                           "email=me@x.org"}));
    EXPECT_EQ(feedbackFields("T", "1.0", FeedbackChoice::None, "x", "").last(), "feedback=x");
}

// White space around the answer is dropped, then the rest is compared exactly, case included.
TEST(FeedbackAnswer, OnlyOkCountsAsReceived) {
    const struct {
        QString answer;
        bool received;
    } cases[] = {
        {"OK", true},  {"OK\r\n", true}, {" \tOK\n", true},          {"ok", false},  {"OK.", false},
        {"Ok", false}, {"", false},      {"<html>OK</html>", false}, {"O K", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(isFeedbackReceived(c.answer), c.received) << c.answer.toStdString();
}
