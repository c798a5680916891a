#include "ui/clipboardclear.h"

#include "platform/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QSignalBlocker>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>

namespace {

QString clipboardText(QClipboard::Mode mode = QClipboard::Clipboard) {
    return QGuiApplication::clipboard()->text(mode);
}

// Another program's copy, as far as the offscreen platform can show one: text without
// our secret mark, which our watch of the clipboard is not told of.
void anotherProgramCopies(const QString& text, QClipboard::Mode mode = QClipboard::Clipboard) {
    const QSignalBlocker unseen(QGuiApplication::clipboard());
    QGuiApplication::clipboard()->setText(text, mode);
}

// Each test starts from a clipboard that holds a text of someone else's.
class ClipboardClearTest : public ::testing::Test {
protected:
    void SetUp() override { QGuiApplication::clipboard()->setText(QStringLiteral("before")); }
    void TearDown() override { QGuiApplication::clipboard()->clear(); }

    // Waits for the clear that is due after one second; fails within seconds when
    // none comes.
    static bool clearedSoon(QClipboard::Mode mode = QClipboard::Clipboard) {
        return QTest::qWaitFor([mode] { return clipboardText(mode).isEmpty(); }, 4000);
    }
};

TEST_F(ClipboardClearTest, OurCopyIsClearedWhenItsTimeIsUpAndTheWaitIsShownMeanwhile) {
    ClipboardClear clear;
    clear.setSeconds(1);
    int changes = 0;
    QString told; // the note when last told of a change
    QObject::connect(&clear, &ClipboardClear::changed, [&] {
        ++changes;
        told = clear.note();
    });
    EXPECT_FALSE(clear.pending());
    EXPECT_EQ(clear.note(), "");

    putSecretOnClipboard(QStringLiteral("s3cret"));
    EXPECT_TRUE(clear.pending());
    EXPECT_EQ(clear.note(), "Clipboard clears in 1 s");
    QTest::qWait(300);
    EXPECT_EQ(clipboardText(), "s3cret") << "not before its time";

    ASSERT_TRUE(clearedSoon());
    EXPECT_FALSE(clear.pending());
    EXPECT_EQ(clear.note(), "");
    EXPECT_GE(changes, 2) << "the start and the end of the wait are told";
    EXPECT_EQ(told, "") << "the end of the wait is told";
}

TEST_F(ClipboardClearTest, AnotherCopyOnTheClipboardIsNeverTouched) {
    for (const QString& later : {QStringLiteral("someone else's"), QStringLiteral("s3cret")}) {
        SCOPED_TRACE(later.toStdString());
        ClipboardClear clear;
        clear.setSeconds(1);
        putSecretOnClipboard(QStringLiteral("s3cret"));
        anotherProgramCopies(later);
        QTest::qWait(1600);
        EXPECT_FALSE(clear.pending());
        EXPECT_EQ(clipboardText(), later);
        clear.clearNow();
        EXPECT_EQ(clipboardText(), later) << "Clear Clipboard Now neither";
    }
}

TEST_F(ClipboardClearTest, TheLastCopySetsTheTime) {
    ClipboardClear clear;
    clear.setSeconds(1);
    putSecretOnClipboard(QStringLiteral("first"));
    QTest::qWait(700);
    putSecretOnClipboard(QStringLiteral("second"));
    QTest::qWait(500);
    EXPECT_EQ(clipboardText(), "second") << "the second copy has its own second";
    ASSERT_TRUE(clearedSoon());
}

TEST_F(ClipboardClearTest, NeverClearsNothingAndForgetsWhatWaits) {
    {
        ClipboardClear clear;
        clear.setSeconds(0);
        putSecretOnClipboard(QStringLiteral("kept"));
        EXPECT_FALSE(clear.pending());
        EXPECT_EQ(clear.note(), "");
        QTest::qWait(1200);
    }
    EXPECT_EQ(clipboardText(), "kept") << "neither in time nor at exit";

    ClipboardClear clear;
    clear.setSeconds(1);
    putSecretOnClipboard(QStringLiteral("kept too"));
    ASSERT_TRUE(clear.pending());
    clear.setSeconds(0);
    EXPECT_FALSE(clear.pending());
    QTest::qWait(1500);
    EXPECT_EQ(clipboardText(), "kept too");
}

TEST_F(ClipboardClearTest, ClearNowAndExitClearOnlyWhatIsOurs) {
    ClipboardClear clear;
    clear.setSeconds(60);
    putSecretOnClipboard(QStringLiteral("now"));
    clear.clearNow();
    EXPECT_EQ(clipboardText(), "");
    EXPECT_FALSE(clear.pending());

    auto exiting = std::make_unique<ClipboardClear>();
    exiting->setSeconds(60);
    putSecretOnClipboard(QStringLiteral("at exit"));
    exiting.reset();
    EXPECT_EQ(clipboardText(), "") << "ours is cleared at exit";

    exiting = std::make_unique<ClipboardClear>();
    putSecretOnClipboard(QStringLiteral("at exit"));
    anotherProgramCopies(QStringLiteral("someone else's"));
    exiting.reset();
    EXPECT_EQ(clipboardText(), "someone else's");
}

// A control's own copy (a key, a context menu) is marked as a secret and cleared too.
TEST_F(ClipboardClearTest, ACopyOfAControlIsClearedToo) {
    markEveryCopySecret();
    ClipboardClear clear;
    clear.setSeconds(1);
    QGuiApplication::clipboard()->setText(QStringLiteral("copied by a field"));
    EXPECT_TRUE(clear.pending());
    ASSERT_TRUE(clearedSoon());
}

// Where the selection exists (X11), what we offer there is cleared as the clipboard is.
TEST_F(ClipboardClearTest, TheSelectionIsClearedWhenWeSetIt) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard->supportsSelection())
        GTEST_SKIP() << "no selection on " << qPrintable(qGuiApp->platformName());
    markEveryCopySecret();
    ClipboardClear clear;
    clear.setSeconds(1);
    clipboard->setText(QStringLiteral("selected"), QClipboard::Selection);
    putSecretOnClipboard(QStringLiteral("copied"));
    ASSERT_TRUE(clearedSoon(QClipboard::Selection));
    ASSERT_TRUE(clearedSoon());

    clipboard->setText(QStringLiteral("selected"), QClipboard::Selection);
    anotherProgramCopies(QStringLiteral("selected by another"), QClipboard::Selection);
    clear.clearNow();
    EXPECT_EQ(clipboardText(QClipboard::Selection), "selected by another");
}

// Where the window system lets only a focused program change the clipboard, a clear
// whose time came while no window of ours had the focus waits for the focus.
TEST_F(ClipboardClearTest, WithoutTheFocusTheClearWaitsForIt) {
    QWidget window;
    ClipboardClear clear(nullptr, true);
    clear.setSeconds(1);
    putSecretOnClipboard(QStringLiteral("s3cret"));
    ASSERT_NE(QGuiApplication::applicationState(), Qt::ApplicationActive);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !clear.note().startsWith("Clipboard clears in"); }, 4000));
    EXPECT_EQ(clear.note(), "Clipboard clears when this window gets the focus");
    EXPECT_TRUE(clear.pending());
    EXPECT_EQ(clipboardText(), "s3cret");

    window.show();
    window.activateWindow();
    ASSERT_TRUE(clearedSoon());
    EXPECT_FALSE(clear.pending());
}

} // namespace
