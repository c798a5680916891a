/*
 * Opens the update notice over an active owner window, then reads its text, place, flags and
 * colours, or sends it mouse events and checks what changed. Child widgets are looked up by object
 * name inside the current notice, so open() has to run before find() or drag(). What the notice
 * opens is read back from the recording shell, which the environment hands to it. Two tests open a
 * notice once per case within a single test, and the others open one.
 */
#include "support/mainwindow.h"
#include "support/recordingshell.h"
#include "ui/newversion.h"

#include <QCursor>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTextDocumentFragment>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>

namespace {

const QString Download = "https://quillon.example/download/quillon-2.3.tar.gz";

class NoticeTest : public ::testing::Test {
protected:
    void open(const QString& version = "2.3", const QString& url = Download) {
        // The shell and the host go into the environment before the notice is built from it. The
        // host is what the link falls back on when there is no download address.
        environment.shell = &shell;
        environment.serviceHost = "service.example:8443";
        owner.show();
        owner.activateWindow();
        // The owner must be active before the notice appears, or the later check that the notice
        // leaves the focus alone would mean nothing.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&owner));
        // On a second call the new notice is built first and the assignment then deletes the old
        // one, so widgets found in the old notice must not be used after open().
        notice = std::make_unique<TNewVer>("Quillon", version, url, environment, &owner);
        ASSERT_TRUE(QTest::qWaitFor([&] { return notice->isVisible(); }, 2000));
        QTest::qWait(150); // the unfolding
    }
    template <class T> T* find(const char* name) { return findIn<T>(notice.get(), name); }

    // A mouse event at pos (in w's coordinates), as the toolkit delivers it.
    static void mouse(QWidget* w, QEvent::Type type, QPoint pos, Qt::MouseButton button) {
        // buttons() of a Qt mouse event is the state after it: a press includes its own button,
        // while the release of the one button held leaves none.
        const Qt::MouseButtons held =
            type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
        // No button causes a move, so its button() is NoButton and the held one shows in buttons()
        // alone.
        QMouseEvent event(type, QPointF(pos), QPointF(w->mapToGlobal(pos)),
                          type == QEvent::MouseMove ? Qt::NoButton : button, held, Qt::NoModifier);
        QApplication::sendEvent(w, &event);
    }
    // Presses button at from, moves by step and lets go; returns how far the notice moved.
    QPoint drag(QWidget* w, Qt::MouseButton button, QPoint step) {
        const QPoint before = notice->pos();
        const QPoint from(5, 5);
        // The target is fixed in screen coordinates, because the widget's own coordinates shift as
        // the notice moves. With the widget's corner at (1000, 10) and a step of (-30, 20), the
        // pointer goes from (1005, 15) to (975, 35).
        const QPoint to = w->mapToGlobal(from) + step;
        mouse(w, QEvent::MouseButtonPress, from, button);
        // The widget still stands where it was pressed, so for that step the local position is
        // (-25, 25).
        QMouseEvent move(QEvent::MouseMove, QPointF(w->mapFromGlobal(to)), QPointF(to), Qt::NoButton, button,
                         Qt::NoModifier);
        QApplication::sendEvent(w, &move);
        // Mapped again after the move: if the notice followed, the pointer is back at (5, 5) in
        // the widget; if it stayed, it is still at (-25, 25).
        mouse(w, QEvent::MouseButtonRelease, w->mapFromGlobal(to), button); // where the pointer is now
        return notice->pos() - before;
    }

    QWidget owner;
    RecordingShell shell;
    Environment environment;
    // Declared last, so it is destroyed first, while the owner, the shell and the environment
    // still exist.
    std::unique_ptr<TNewVer> notice;
};

} // namespace

TEST_F(NoticeTest, ShowsTheVersionInTheTopRightCornerAboveOtherWindows) {
    open();
    EXPECT_EQ(find<QLabel>("Label1")->text(), "UPDATE AVAILABLE");
    EXPECT_EQ(find<QLabel>("Label2")->text(), "Click to download Quillon 2.3");
    EXPECT_EQ(notice->size(), QSize(320, 68));
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // QRect::right() is the last column inside, hence the + 1. On a screen 800 wide starting at 0,
    // the left edge is 799 + 1 - 320 - 5 = 475.
    EXPECT_EQ(notice->frameGeometry().topLeft(), QPoint(screen.right() + 1 - 320 - 5, screen.top() + 5));
    const Qt::WindowFlags flags = notice->windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowStaysOnTopHint));
    // It shows without taking the focus, but a keyboard user can turn to it and Tab
    // to its link and its close button.
    EXPECT_FALSE(flags.testFlag(Qt::WindowDoesNotAcceptFocus));
    EXPECT_TRUE(notice->testAttribute(Qt::WA_ShowWithoutActivating));
    EXPECT_EQ(find<QPushButton>("Button1")->focusPolicy(), Qt::StrongFocus);
    EXPECT_EQ(find<QLabel>("Label2")->focusPolicy(), Qt::StrongFocus);
    // The offscreen platform activates every window it shows; a real one keeps the owner active.
    if (QGuiApplication::platformName() != "offscreen") {
        EXPECT_EQ(QApplication::activeWindow(), &owner);
    }
    EXPECT_EQ(find<QTimer>("TimerStart")->interval(), 1);
    // The start timer has done its work by the time the notice is unfolded.
    EXPECT_FALSE(find<QTimer>("TimerStart")->isActive());
    // One tick a second, so closing at the eleventh tick leaves the notice up for about eleven
    // seconds.
    EXPECT_EQ(find<QTimer>("TimerClose")->interval(), 1000);
    EXPECT_EQ(find<QTimer>("TimerLink")->interval(), 100);
}

TEST_F(NoticeTest, TheServersVersionIsShownAsPlainText) {
    open("<b>2.3</b><img src=x>");
    auto* link = find<QLabel>("Label2");
    // With QLabel's default format, text that looks like markup would be drawn as rich text; here
    // the tags must stay visible as characters.
    EXPECT_EQ(link->textFormat(), Qt::PlainText);
    EXPECT_EQ(link->text(), "Click to download Quillon <b>2.3</b><img src=x>");
}

TEST_F(NoticeTest, WhatDoesNotFitTheLinkIsElidedAndTheWholeTextIsItsToolTip) {
    const struct {
        QString version;
        bool elided;
    } cases[] = {
        {"2.3", false},
        {QString(32, u'W'), true},
        {"<b>" + QString(25, u'M') + "</b>", true},
        {"2.3 " + QString(28, u'W'), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version.toStdString());
        open(c.version);
        auto* link = find<QLabel>("Label2");
        const QString whole = "Click to download Quillon " + c.version;
        EXPECT_EQ(link->textFormat(), Qt::PlainText);
        if (c.elided) {
            EXPECT_TRUE(link->text().endsWith(u'\u2026')) << link->text().toStdString();
            // The ellipsis is one character, so what remains without it must be an unchanged
            // beginning of the whole text.
            EXPECT_TRUE(whole.startsWith(link->text().chopped(1))) << link->text().toStdString();
            // The tool tip shows the text as it is, markup and all.
            const QString tip = link->toolTip();
            // A tip that Qt would take for rich text is first turned into the text a user sees.
            // Escaped tags then compare equal to the original, while tags left raw would vanish
            // and fail the check.
            EXPECT_EQ(Qt::mightBeRichText(tip) ? QTextDocumentFragment::fromHtml(tip).toPlainText() : tip,
                      whole);
        } else {
            EXPECT_EQ(link->text(), whole);
        }
        // What the label shows fits within it, wrapped as it draws it.
        const QRect box = link->contentsRect();
        // boundingRect() may return a rectangle larger than the box it is given, which is how text
        // that overflows is noticed.
        const QRect used =
            link->fontMetrics().boundingRect(box, int(link->alignment()) | Qt::TextWordWrap, link->text());
        EXPECT_TRUE(box.contains(used))
            << used.width() << 'x' << used.height() << " in " << box.width() << 'x' << box.height();
    }
}

TEST_F(NoticeTest, ClosesByItselfAtTheEleventhTickEvenDuringADrag) {
    open();
    auto* timer = find<QTimer>("TimerClose");
    // Eleven ticks then take about 55 milliseconds instead of eleven seconds.
    timer->setInterval(5);
    int ticks = 0;
    bool visibleAtTen = false;
    // Slots run in the order they were connected, so this one sees the state after those connected
    // while the notice was built. It also still counts the tick at which the timer is stopped.
    QObject::connect(timer, &QTimer::timeout, [&] {
        if (++ticks == 10) visibleAtTen = notice->isVisible() && timer->isActive();
    });
    mouse(find<QLabel>("Image1"), QEvent::MouseButtonPress, {5, 5}, Qt::LeftButton); // a drag begins
    ASSERT_TRUE(QTest::qWaitFor([&] { return !notice->isVisible(); }, 3000));
    EXPECT_TRUE(visibleAtTen);
    EXPECT_EQ(ticks, 11);
    EXPECT_FALSE(timer->isActive());
    // Time for ten more ticks, had the timer gone on.
    QTest::qWait(50);
    EXPECT_EQ(ticks, 11);
}

TEST_F(NoticeTest, TheLinkOpensTheDownloadOrTheVendorsSiteAndCloses) {
    const struct {
        QString url, opened;
    } cases[] = {
        {Download, Download},
        {"", "http://service.example:8443"},
    };
    for (const auto& c : cases) {
        // The shell outlives the notices, so the record of the case before has to go.
        shell.urls.clear();
        open("2.3", c.url);
        auto* link = find<QLabel>("Label2");
        QTest::mouseClick(link, Qt::RightButton);
        EXPECT_TRUE(shell.urls.isEmpty());
        QTest::mouseClick(link, Qt::LeftButton);
        EXPECT_EQ(shell.urls, QStringList{c.opened});
        EXPECT_FALSE(notice->isVisible());
    }
}

TEST_F(NoticeTest, TheCloseButtonClosesWithoutOpeningAnything) {
    open();
    QTest::mouseClick(find<QPushButton>("Button1"), Qt::LeftButton);
    EXPECT_FALSE(notice->isVisible());
    EXPECT_TRUE(shell.urls.isEmpty());
}

TEST_F(NoticeTest, TheLeftOrMiddleButtonDragsTheWindowAndTheRightOneDoesNot) {
    open();
    // Left and down, away from the top right corner where the notice opens. drag() measures from
    // the current position, so the moves may add up.
    const QPoint step(-30, 20);
    EXPECT_EQ(drag(find<QLabel>("Image1"), Qt::LeftButton, step), step);
    EXPECT_EQ(drag(find<QLabel>("Label1"), Qt::MiddleButton, step), step);
    EXPECT_EQ(drag(find<QWidget>("Panel3"), Qt::LeftButton, step), step);
    EXPECT_EQ(drag(find<QWidget>("Panel1"), Qt::LeftButton, step), step);
    EXPECT_EQ(drag(find<QLabel>("Image1"), Qt::RightButton, step), QPoint());
    // The link's panel and the link itself do not move it.
    EXPECT_EQ(drag(find<QWidget>("Panel2"), Qt::LeftButton, step), QPoint());
    EXPECT_EQ(drag(find<QLabel>("Label2"), Qt::LeftButton, step), QPoint());
}

TEST_F(NoticeTest, TheLinkTakesTheHighlightColourWhileThePointerIsOnIt) {
    open();
    auto* link = find<QLabel>("Label2");
    const QColor highlight = notice->palette().color(QPalette::Highlight);
    const QColor text = notice->palette().color(QPalette::WindowText);
    // Were the two colours equal, the waits below would succeed without any change.
    ASSERT_NE(highlight, text);
    QCursor::setPos(link->mapToGlobal(link->rect().center()));
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return link->palette().color(QPalette::WindowText) == highlight; }, 1000));
    QCursor::setPos(notice->mapToGlobal(QPoint(-50, -50)));
    EXPECT_TRUE(QTest::qWaitFor([&] { return link->palette().color(QPalette::WindowText) == text; }, 1000));
}
