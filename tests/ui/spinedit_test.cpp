/*
 * Drives a SpinEdit in a shown window through simulated keys and focus changes, with a plain line
 * edit beside it to take the focus away. While a number is being typed, the value follows the text
 * even outside the range; losing the focus brings both back into it. Values set from code or by
 * the arrow keys stay within 1 to 999 at once. The last test checks withFullStop on its own.
 */
#include "ui/dialogs.h"
#include "ui/spinedit.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {
class SpinEditTest : public ::testing::Test {
protected:
    void SetUp() override {
        spin = new SpinEdit(&window);
        spin->setRange(1, 999);
        spin->setValue(8);
        other = new QLineEdit(&window);
        other->move(0, 40);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        spin->setFocus();
    }
    QString text() const { return spin->findChild<QLineEdit*>()->text(); }
    void clear() {
        QTest::keyClick(spin, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(spin, Qt::Key_Backspace);
    }

    // Owns both controls as their parent, so the raw pointers below are never deleted here.
    QWidget window;
    SpinEdit* spin = nullptr;
    QLineEdit* other = nullptr;
};
} // namespace

TEST_F(SpinEditTest, ReportsTypedTextUnclampedUntilItLosesTheFocus) {
    QSignalSpy changes(spin, &SpinEdit::changed);
    QList<int> reported;
    QObject::connect(spin, &SpinEdit::changed, [&] { reported << spin->value(); });
    clear();
    QTest::keyClicks(spin, "20");
    // Emptying the field reports 1, then each digit reports the text so far: 2, then 20.
    EXPECT_EQ(reported, QList<int>({1, 2, 20}));
    clear();
    QTest::keyClicks(spin, "5000");
    EXPECT_EQ(spin->value(), 5000);
    other->setFocus();
    EXPECT_EQ(text(), "999");
    EXPECT_EQ(spin->value(), 999);

    struct Case {
        const char* typed;
        int reported;
        const char* afterFocusOut;
    };
    // Empty text and a number too large for an int both read as 1, while 0 and -7 are reported as
    // typed and become 1 on focus loss.
    const Case cases[] = {
        {"0", 0, "1"}, {"-7", -7, "1"}, {"", 1, "1"}, {"12", 12, "12"}, {"99999999999", 1, "1"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        spin->setFocus();
        clear();
        QTest::keyClicks(spin, c.typed);
        EXPECT_EQ(spin->value(), c.reported);
        other->setFocus();
        EXPECT_EQ(text(), c.afterFocusOut);
    }
}

TEST_F(SpinEditTest, TypingIsLimitedToDigitsSignsAndTheDecimalSeparatorButPasteTakesAnything) {
    clear();
    QTest::keyClicks(spin, "1a2 b+-x");
    EXPECT_EQ(text(), "12+-");
    EXPECT_EQ(spin->value(), 1) << "not an integer";
    clear();
    QTest::keyClicks(spin, "1" + spin->locale().decimalPoint() + "5");
    EXPECT_EQ(text(), "1" + spin->locale().decimalPoint() + "5");
    EXPECT_EQ(spin->value(), 1);
    // Inserted straight into the inner line edit, so the key filter that dropped letters above
    // does not apply.
    spin->findChild<QLineEdit*>()->insert("abc");
    EXPECT_TRUE(text().endsWith("abc"));
}

TEST_F(SpinEditTest, ArrowsStepWithinTheRangeAndCodeClamps) {
    spin->setValue(998);
    QTest::keyClick(spin, Qt::Key_Up);
    EXPECT_EQ(spin->value(), 999);
    QTest::keyClick(spin, Qt::Key_Up);
    EXPECT_EQ(spin->value(), 999);
    spin->setValue(2);
    QTest::keyClick(spin, Qt::Key_Down);
    QTest::keyClick(spin, Qt::Key_Down);
    EXPECT_EQ(spin->value(), 1);
    spin->setValue(0);
    EXPECT_EQ(spin->value(), 1);
    spin->setValue(5000);
    EXPECT_EQ(spin->value(), 999);
}

TEST(ErrorBox, AddsAFullStopOnlyAfterCharactersAboveIt) {
    // The character code decides: '!' (33) and ')' (41) lie below '.' (46) and get no stop, while
    // '/' (47) and '1' (49) do. Empty text stays empty.
    const std::pair<const char*, const char*> cases[] = {
        {"Disk full", "Disk full."},
        {"Done.", "Done."},
        {"Why?", "Why?."},
        {"Stop!", "Stop!"},
        {"(x)", "(x)"},
        {"", ""},
        {"a 1", "a 1."},
        {"end/", "end/."},
    };
    for (const auto& [message, shown] : cases)
        EXPECT_EQ(withFullStop(message), shown) << message;
}
