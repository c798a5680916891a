#include "ui/clipboardclear.h"

#include "platform/clipboard.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <functional>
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

// A copy of the password field (a key, a context menu, the mouse) is marked as a secret
// and cleared; what any other field copies is ordinary text, left alone.
TEST_F(ClipboardClearTest, OnlyThePasswordFieldsCopiesAreSecrets) {
    QWidget window;
    auto* password = new QLineEdit(QStringLiteral("Xq7#pass"), &window);
    auto* other = new QLineEdit(QStringLiteral("some rules"), &window);
    auto* feedback = new QPlainTextEdit(QStringLiteral("some feedback"), &window);
    markCopiesSecret(password);
    ClipboardClear clear;
    clear.setSeconds(1);

    other->selectAll();
    other->copy();
    EXPECT_EQ(clipboardText(), "some rules");
    EXPECT_FALSE(clear.pending()) << "another field's copy is not a secret";
    feedback->selectAll();
    feedback->copy();
    EXPECT_EQ(clipboardText(), "some feedback");
    EXPECT_FALSE(clear.pending());
    QTest::qWait(1300);
    EXPECT_EQ(clipboardText(), "some feedback") << "nor cleared";

    password->selectAll();
    password->copy();
    EXPECT_TRUE(clear.pending()) << "the password field's copy is";
    ASSERT_TRUE(clearedSoon());
}

// Where the selection exists (X11), what the password field offers there is cleared as
// the clipboard is.
TEST_F(ClipboardClearTest, TheSelectionIsClearedWhenWeSetIt) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard->supportsSelection())
        GTEST_SKIP() << "no selection on " << qPrintable(qGuiApp->platformName());
    QLineEdit field(QStringLiteral("selected"));
    markCopiesSecret(&field);
    field.selectAll();
    ClipboardClear clear;
    clear.setSeconds(1);
    clipboard->setText(QStringLiteral("selected"), QClipboard::Selection); // as the field does
    putSecretOnClipboard(QStringLiteral("copied"));
    ASSERT_TRUE(clearedSoon(QClipboard::Selection));
    ASSERT_TRUE(clearedSoon());

    clipboard->setText(QStringLiteral("selected"), QClipboard::Selection);
    anotherProgramCopies(QStringLiteral("selected by another"), QClipboard::Selection);
    clear.clearNow();
    EXPECT_EQ(clipboardText(QClipboard::Selection), "selected by another");
}

// Where the window system takes a change of the clipboard only from a focused program
// with an input event newer than the copy (Wayland), a clear whose time came without one
// is asked for and made again at the next key, click or focus, and the note says so
// meanwhile. Whatever earlier tests left focused: without input since the copy it waits.
TEST_F(ClipboardClearTest, WithoutInputSinceTheCopyTheClearIsMadeAgainAtTheNextInput) {
    QWidget window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QClipboard* clipboard = QGuiApplication::clipboard();
    const QString waiting = "Clipboard clears at your next click or key in this window";
    const std::function<void()> inputs[] = {
        [&] { QTest::keyClick(&window, Qt::Key_Shift); },
        [&] { QTest::mouseClick(&window, Qt::LeftButton); },
    };
    for (const auto& input : inputs) {
        ClipboardClear clear(nullptr, true);
        clear.setSeconds(1);
        putSecretOnClipboard(QStringLiteral("s3cret"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !clear.note().startsWith("Clipboard clears in"); }, 4000));
        EXPECT_EQ(clear.note(), waiting);
        EXPECT_TRUE(clear.pending());
        EXPECT_EQ(clipboardText(), "") << "the clear was asked for";

        int offers = 0;
        const QMetaObject::Connection counting =
            QObject::connect(clipboard, &QClipboard::dataChanged, [&] { ++offers; });
        QTest::qWait(300);
        EXPECT_EQ(offers, 0) << "nothing is repeated before an input";
        EXPECT_TRUE(clear.pending());
        input();
        EXPECT_EQ(offers, 1) << "the clear is made again at the input";
        EXPECT_FALSE(clear.pending());
        EXPECT_EQ(clear.note(), "");
        QObject::disconnect(counting);
    }
}

// With the focus and an input since the copy, the clear is taken at its time.
TEST_F(ClipboardClearTest, WithInputSinceTheCopyTheClearIsDoneAtItsTime) {
    QWidget window;
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    ClipboardClear clear(nullptr, true);
    clear.setSeconds(1);
    putSecretOnClipboard(QStringLiteral("s3cret"));
    QTest::keyClick(&window, Qt::Key_Shift);
    ASSERT_TRUE(clearedSoon());
    EXPECT_FALSE(clear.pending());
    EXPECT_EQ(clear.note(), "");
}

// Without the focus the clear waits too, and the focus makes it.
TEST_F(ClipboardClearTest, WithoutTheFocusTheClearIsMadeAgainWhenTheFocusComes) {
    {
        QWidget other;
        other.show();
        other.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    } // now no window of ours has the focus, whatever came before
    ASSERT_TRUE(QTest::qWaitFor([] { return QGuiApplication::focusWindow() == nullptr; }, 2000));

    ClipboardClear clear(nullptr, true);
    clear.setSeconds(1);
    putSecretOnClipboard(QStringLiteral("s3cret"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !clear.note().startsWith("Clipboard clears in"); }, 4000));
    EXPECT_EQ(clear.note(), "Clipboard clears at your next click or key in this window");
    QWidget window;
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !clear.pending(); }, 4000));
    EXPECT_EQ(clipboardText(), "");
}

// A clipboard manager that keeps copies is named in the note from the start; the text
// of its history is what another program copied, given back at the clear.
TEST_F(ClipboardClearTest, AManagerThatKeepsCopiesIsNamed) {
    ClipboardClear clear(nullptr, false, [] { return std::optional<QString>(QStringLiteral("CopyQ")); });
    ASSERT_TRUE(QTest::qWaitFor([&] { return !clear.note().isEmpty(); }, 2000));
    EXPECT_EQ(clear.note(), "CopyQ keeps copies in its history");
    clear.setSeconds(60);
    putSecretOnClipboard(QStringLiteral("s3cret"));
    EXPECT_EQ(clear.note(), "Clipboard clears in 60 s · CopyQ keeps copies in its history");
    clear.clearNow();
    EXPECT_EQ(clear.note(), "CopyQ keeps copies in its history");
    EXPECT_NE(clipboardText(), "s3cret");

    ClipboardClear none;
    QTest::qWait(50);
    EXPECT_EQ(none.note(), "") << "no manager, no word of one";
}

// A table of processes as the kernel lists them, with the programs a test gives.
class Processes {
public:
    void add(const QString& pid, const QByteArray& program) {
        QDir(folder.path()).mkpath(pid);
        QFile comm(folder.filePath(pid + "/comm"));
        ASSERT_TRUE(comm.open(QIODevice::WriteOnly));
        comm.write(program + '\n');
    }
    // The process's environment, variables separated by NUL as the kernel gives them.
    void setEnvironment(const QString& pid, const QByteArray& variables) {
        QFile environ(folder.filePath(pid + "/environ"));
        ASSERT_TRUE(environ.open(QIODevice::WriteOnly));
        environ.write(variables);
    }
    QString path() const { return folder.path(); }

private:
    QTemporaryDir folder;
};

TEST_F(ClipboardClearTest, TheKnownManagersAreFoundByTheirPrograms) {
    const struct {
        const char* program;
        std::optional<QString> found;
    } cases[] = {
        {"parcellite", "Parcellite"}, {"clipit.real", "ClipIt"}, {"clipit", "ClipIt"},
        {"diodon", "Diodon"},         {"copyq", "CopyQ"},        {"bash", std::nullopt},
        {"copyq2", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.program);
        Processes processes;
        processes.add("1", "systemd");
        processes.add("4242", c.program);
        EXPECT_EQ(clipboardHistoryKeeper(processes.path()), c.found);
    }
    Processes notAProcess;
    notAProcess.add("self", "copyq"); // the kernel's name for the one who looks
    EXPECT_EQ(clipboardHistoryKeeper(notAProcess.path()), std::nullopt);
}

// A manager that serves another display (another user session, a test's own server)
// keeps nothing of what this window copies.
TEST_F(ClipboardClearTest, AManagerOfAnotherDisplayIsNotOurs) {
    const QByteArray display = qgetenv("DISPLAY");
    qputenv("DISPLAY", ":7");
    const struct {
        QByteArray environment;
        std::optional<QString> found;
    } cases[] = {
        {QByteArray("HOME=/x\0DISPLAY=:7\0", 19), "Diodon"},
        {QByteArray("HOME=/x\0DISPLAY=:8\0", 19), std::nullopt},
        {QByteArray("HOME=/x\0", 8), "Diodon"}, // names no display: may be ours
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.environment.constData());
        Processes processes;
        processes.add("4242", "diodon");
        processes.setEnvironment("4242", c.environment);
        EXPECT_EQ(clipboardHistoryKeeper(processes.path()), c.found);
    }
    if (display.isNull())
        qunsetenv("DISPLAY");
    else
        qputenv("DISPLAY", display);
}

// On X11 whoever owns the CLIPBOARD_MANAGER selection keeps copies: named by its program
// where its window tells its process.
TEST_F(ClipboardClearTest, TheOwnerOfTheClipboardManagerSelectionIsOne) {
    if (QGuiApplication::platformName() != "xcb")
        GTEST_SKIP() << "no X11 selections on " << qPrintable(qGuiApp->platformName());
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    ASSERT_EQ(xcb_connection_has_error(connection), 0);
    const auto atom = [connection](const char* name) {
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
            connection, xcb_intern_atom(connection, 0, uint16_t(strlen(name)), name), nullptr);
        const xcb_atom_t found = reply->atom;
        free(reply);
        return found;
    };
    const auto roundTrip = [connection] {
        free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    };
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    const xcb_window_t window = xcb_generate_id(connection);
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, screen->root_visual, 0, nullptr);
    const xcb_atom_t manager = atom("CLIPBOARD_MANAGER"), pid = atom("_NET_WM_PID");

    Processes processes;
    processes.add("4343", "gpaste-daemon");
    roundTrip();
    EXPECT_EQ(clipboardHistoryKeeper(processes.path()), std::nullopt) << "nobody owns it yet";
    xcb_set_selection_owner(connection, window, manager, XCB_CURRENT_TIME);
    const struct {
        std::optional<uint32_t> pid;
        QString found;
    } cases[] = {{4343, "gpaste-daemon"}, {std::nullopt, ""}, {4444, ""}}; // 4444: no such process
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pid.value_or(0));
        if (c.pid)
            xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, pid, XCB_ATOM_CARDINAL, 32, 1,
                                &*c.pid);
        else
            xcb_delete_property(connection, window, pid);
        roundTrip();
        EXPECT_EQ(clipboardHistoryKeeper(processes.path()), c.found);
    }
    ClipboardClear clear(nullptr, false, [&] { return clipboardHistoryKeeper(processes.path()); });
    ASSERT_TRUE(QTest::qWaitFor([&] { return !clear.note().isEmpty(); }, 2000));
    EXPECT_EQ(clear.note(), "A clipboard manager keeps copies in its history");

    xcb_destroy_window(connection, window);
    roundTrip();
    EXPECT_EQ(clipboardHistoryKeeper(processes.path()), std::nullopt) << "gone with its window";
    xcb_disconnect(connection);
}

} // namespace
