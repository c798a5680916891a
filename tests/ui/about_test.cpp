/*
 * Checks the About window, both opened from the main window's menu action and built directly. The
 * direct tests share a fixture that shows the window over a portable copy in a temporary folder,
 * whose shell writes down what it is asked to open instead of opening it. They drive the window
 * with simulated keys, clicks and timers, then read back its controls, its position, the shell's
 * lists or the pixels on screen. The window destroys itself on closing, so the fixture watches it
 * through a guarded pointer, and deleteDeferred() must run before a test can see that it is gone.
 */
#include "base/identity.h"
#include "support/files.h"
#include "support/mainwindow.h"
#include "support/modal.h"
#include "ui/about.h"
#include "ui/picturebox.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>

namespace {

// The vendor's site of the environment that the window is given.
const QString Host = QStringLiteral("site.quillon.example:8080");

// Destroys what the toolkit was asked to destroy later.
void deleteDeferred() {
    // Deferred deletions wait for an event loop that a test body does not return to, and
    // processEvents() leaves them alone at this level, so they are sent by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// An About window of a portable copy in a temporary folder, shown without blocking.
class AboutBoxTest : public ::testing::Test {
protected:
    void SetUp() override {
        loadIdentity(app.environment.executablePath);
        app.environment.serviceHost = Host;
        // The window may close and free itself during a test; the QPointer then turns null, and
        // the delete in TearDown() does nothing.
        box = new TAboutBox(app.environment);
        box->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(box.data()));
    }
    void TearDown() override { delete box.data(); }

    template <class T> T* find(const char* name) { return findIn<T>(box.data(), name); }
    void doubleClick(QWidget* w) {
        QTest::mouseClick(w, Qt::LeftButton);
        QTest::mouseDClick(w, Qt::LeftButton);
        QTest::mouseRelease(w, Qt::LeftButton);
    }
    // What the window system shows of the window: the rain lives there only.
    QImage onScreen() {
        // Pending paints go first, or the grab could show an older frame. RGB32 gives one opaque
        // format for comparing pixels.
        QCoreApplication::processEvents();
        return box->screen()->grabWindow(box->winId()).toImage().convertToFormat(QImage::Format_RGB32);
    }

    TempApp app;
    QPointer<TAboutBox> box;
};

} // namespace

class AboutFromMainWindowTest : public MainWindowFixture {};

TEST_F(AboutFromMainWindowTest, HelpAboutOpensItModallyAndClosingDestroysIt) {
    startMainWindow();
    QPointer<TAboutBox> opened;
    bool seen = false;
    answerModal<TAboutBox>([&] { find<QAction>("About1")->trigger(); },
                           [&](TAboutBox* about) {
                               opened = about;
                               seen = true;
                               EXPECT_TRUE(about->isModal());
                               EXPECT_EQ(about->windowTitle(), "About Quillon");
                               EXPECT_EQ(findIn<QLabel>(about, "Label2")->text(), "Quillon 2.2");
                               QTest::keyClick(findIn<QPushButton>(about, "BitBtn1"), Qt::Key_Escape);
                           });
    // Without this the check below would pass for a window that never opened, since opened starts
    // out null.
    ASSERT_TRUE(seen);
    deleteDeferred();
    EXPECT_TRUE(opened.isNull());
    // A new window each time, each destroyed when closed.
    int opens = 0;
    for (int i = 0; i < 2; ++i)
        answerModal<TAboutBox>([&] { find<QAction>("About1")->trigger(); },
                               [&](TAboutBox* about) {
                                   ++opens;
                                   about->close();
                               });
    EXPECT_EQ(opens, 2);
    deleteDeferred();
    EXPECT_TRUE(form->findChildren<TAboutBox*>().isEmpty());
}

TEST_F(AboutBoxTest, ShowsTheLayout) {
    EXPECT_EQ(box->windowTitle(), "About Quillon");
    EXPECT_EQ(box->size(), QSize(446, 374));
    EXPECT_EQ(box->minimumSize(), QSize(446, 374));
    EXPECT_EQ(box->maximumSize(), QSize(446, 374));
    const Qt::WindowFlags flags = box->windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(box->testAttribute(Qt::WA_DeleteOnClose));
    // Centred on its screen, give or take the frame that the window system adds once it shows.
    const QPoint off = box->screen()->availableGeometry().center() - box->frameGeometry().center();
    const QSize frame = box->frameGeometry().size() - box->size();
    // Half the frame may shift the centre, and one pixel more is allowed for rounding to whole
    // numbers: without a frame the limit is 1.
    EXPECT_LE(std::abs(off.x()), frame.width() / 2 + 1);
    EXPECT_LE(std::abs(off.y()), frame.height() / 2 + 1);

    EXPECT_EQ(find<QLabel>("Label2")->text(), "Quillon 2.2");
    EXPECT_EQ(find<QPushButton>("BitBtn1")->text().remove(u'&'), "OK");
    EXPECT_EQ(find<QPushButton>("BitBtn2")->text().remove(u'&'), "Info");
    EXPECT_FALSE(find<QPushButton>("BitBtn2")->icon().isNull());
    EXPECT_EQ(QApplication::focusWidget(), find<QPushButton>("BitBtn1"));
    auto* link = find<QLabel>("Label5");
    EXPECT_EQ(link->text(), Host);
    EXPECT_EQ(link->toolTip(), "http://" + Host + "/");
    EXPECT_TRUE(link->font().underline());
    EXPECT_EQ(link->palette().color(QPalette::WindowText), QColor(0, 255, 0));
    QStringList items;
    for (QAction* a : find<QMenu>("PopupMenu1")->actions())
        items << a->text().remove(u'&');
    EXPECT_EQ(items, QStringList({"Acknowledgements...", "How to uninstall...", "License..."}));
    EXPECT_EQ(find<QMenu>("PopupMenu1")->font(), QApplication::font("QMenu"));

    EXPECT_EQ(find<QWidget>("Panel1")->geometry(), QRect(48, 42, 350, 291));
    auto* egg = find<QWidget>("PanelEgg");
    EXPECT_TRUE(egg->isHidden());
    EXPECT_EQ(egg->geometry(), QRect(61, 77, 324, 220));
    EXPECT_EQ(find<QTimer>("tmTimer")->interval(), 50);
    EXPECT_TRUE(find<QTimer>("tmTimer")->isActive());
    // The grid over the window's outer size, which the offscreen platform gives no frame:
    // whole cells over the client area, 448 / 8 columns and 384 / 12 rows.
    EXPECT_EQ(box->rain().matrixWidth, 56);
    // 446 / 8 and 374 / 12 are rounded up, to 56 and 32, so the window's edge cuts off part of the
    // last column and row. The drops are twice the columns.
    EXPECT_EQ(box->rain().matrixHeight, 32);
    EXPECT_EQ(box->rain().dropCount, 112);

    // The pictures are rendered for the window's scale, at the sizes of the layout.
    const qreal ratio = box->devicePixelRatioF();
    const QPixmap& logo = find<PictureBox>("Image2")->picture();
    // Counted in device pixels: at a ratio of 2 the logo has 688 by 210 of them.
    EXPECT_EQ(logo.size(), QSize(344, 105) * ratio);
    EXPECT_EQ(logo.devicePixelRatio(), ratio);
    EXPECT_EQ(find<PictureBox>("ImageEgg")->picture().size(), QSize(320, 214) * ratio);
    EXPECT_EQ(find<PictureBox>("Image1")->picture().size(), QSize(32, 32) * ratio);
    // The key changes when a picture is replaced, so a new one shows that the screen change
    // rendered it again, even though the ratio is the same.
    const qint64 before = logo.cacheKey();
    QEvent screenChange(QEvent::ScreenChangeInternal);
    QCoreApplication::sendEvent(box, &screenChange);
    EXPECT_NE(find<PictureBox>("Image2")->picture().cacheKey(), before);
}

TEST_F(AboutBoxTest, EscapeOnOkOrInfoClosesAndDestroysTheWindow) {
    for (const char* button : {"BitBtn1", "BitBtn2"}) {
        // The first round uses the window from SetUp(); closing destroyed it, so the second needs
        // a new one.
        if (!box) {
            box = new TAboutBox(app.environment);
            box->show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(box.data()));
        }
        auto* b = find<QPushButton>(button);
        b->setFocus();
        QTest::keyClick(b, Qt::Key_Escape);
        // The closed window can still be asked here, since its deletion waits for
        // deleteDeferred().
        EXPECT_FALSE(box->isVisible()) << button;
        deleteDeferred();
        EXPECT_TRUE(box.isNull()) << button;
    }
}

TEST_F(AboutBoxTest, OkClosesTheWindow) {
    QTest::mouseClick(find<QPushButton>("BitBtn1"), Qt::LeftButton);
    deleteDeferred();
    EXPECT_TRUE(box.isNull());
}

TEST_F(AboutBoxTest, TheLinksOpenInTheBrowser) {
    QTest::mouseClick(find<QLabel>("Label5"), Qt::LeftButton);
    find<QAction>("Credits1")->trigger();
    find<QAction>("Howtouninstall1")->trigger();
    EXPECT_EQ(app.shell.urls, QStringList({
                                  "http://" + Host + "/",
                                  "https://" + Host + "/blog/credits-and-acknowledgements/",
                                  "http://" + Host + "/blog/how-to-uninstall-brantel-software/",
                              }));
    // The link keeps its clicks: pressing it does not drag the window.
    const QPoint at = box->pos();
    auto* link = find<QLabel>("Label5");
    QTest::mousePress(link, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseMove(link, QPoint(60, 9));
    QTest::mouseRelease(link, Qt::LeftButton, {}, QPoint(60, 9));
    EXPECT_EQ(box->pos(), at);
}

TEST_F(AboutBoxTest, TabReachesTheLinkAndEnterOrSpaceOpensIt) {
    auto* link = find<QLabel>("Label5");
    find<QPushButton>("BitBtn1")->setFocus();
    // Each Tab goes to whichever widget has the focus by then. The limit of three makes a link
    // outside the tab order fail instead of looping for ever.
    for (int i = 0; i < 3 && !link->hasFocus(); ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_TRUE(link->hasFocus());
    QTest::keyClick(link, Qt::Key_Return);
    QTest::keyClick(link, Qt::Key_Space);
    EXPECT_EQ(app.shell.urls, QStringList({"http://" + Host + "/", "http://" + Host + "/"}));
    EXPECT_TRUE(box->isVisible()); // Enter on the link opens it, not the window's default button
}

TEST_F(AboutBoxTest, LicenseOpensTheTextBesideTheExecutableOrSaysItIsMissing) {
    const QString path = app.folder.filePath("license.txt");
    const QString text = app.folder.filePath("text");
    writeFile(text, "licence\n");
    struct Case {
        const char* what;
        std::function<void()> prepare;
        bool opened;
    };
    // prepare puts something, or nothing, at path. A dangling link and a folder count as missing:
    // it takes a file at the end of the path, reached through a link or not.
    const Case cases[] = {
        {"missing", [] {}, false},
        {"a file", [&] { QFile::copy(text, path); }, true},
        {"a link to a file", [&] { QFile::link(text, path); }, true},
        {"a dangling link", [&] { QFile::link(app.folder.filePath("nothing"), path); }, false},
        {"a folder", [&] { QDir().mkdir(path); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears what the case before left: remove() takes a file or the link itself, not its
        // target, and rmdir() a folder. The call that does not fit fails without effect.
        QFile::remove(path);
        QDir().rmdir(path);
        c.prepare();
        app.shell.files.clear();
        // A box when the file is missing, none when it opens.
        std::optional<SeenBox> seen;
        answerModal<QMessageBox>([&] { find<QAction>("LicensePrivacyPolicy1")->trigger(); },
                                 [&](QMessageBox* b) { seen = answerBox(b, "OK", 0); }, c.opened ? 0 : 1);
        if (c.opened) {
            EXPECT_FALSE(seen.has_value());
            EXPECT_EQ(app.shell.files, QStringList({path}));
        } else {
            ASSERT_TRUE(seen.has_value());
            EXPECT_EQ(seen->title, "License");
            EXPECT_EQ(seen->text, "File not found!");
            EXPECT_EQ(seen->icon, QMessageBox::Critical);
            EXPECT_EQ(seen->buttons, QStringList({"OK"}));
            EXPECT_TRUE(app.shell.files.isEmpty());
        }
    }
}

TEST_F(AboutBoxTest, InfoOpensItsMenuAndAClickOnInfoWhileItIsOpenClosesIt) {
    // The window reads its time from here, so the 100 ms limit is tested without waiting: the
    // clock moves only where the test moves it.
    std::uint32_t now = 1000;
    box->setTickCount([&] { return now; });
    auto* info = find<QPushButton>("BitBtn2");
    auto* menu = find<QMenu>("PopupMenu1");
    int shown = 0;
    int clicks = 0;
    QObject::connect(menu, &QMenu::aboutToShow, [&] { ++shown; });
    QObject::connect(info, &QPushButton::clicked, [&] { ++clicks; });
    QWindow* window = box->windowHandle();
    const QPoint onInfo = info->mapTo(box.data(), info->rect().center());

    // While the menu is open, handles it with then, once.
    auto whileOpen = [&](const std::function<void()>& then) {
        // The click on Info returns only when the menu has closed, so what happens in between has
        // to come from a timer set beforehand.
        auto* poll = new QTimer(box);
        // poll and then are captured by value, as they are gone when this call returns and the
        // timer fires later.
        QObject::connect(poll, &QTimer::timeout, [&, poll, then] {
            if (QApplication::activePopupWidget() != menu) return;
            poll->stop();
            poll->deleteLater();
            then();
        });
        poll->start(5);
    };

    // The menu opens under the button. A press on Info closes it, and the desktop hands
    // that click on to Info (the offscreen platform does not, so the test does): it
    // does not open the menu again.
    whileOpen([&] {
        EXPECT_EQ(menu->pos(), info->mapToGlobal(QPoint(0, info->height())));
        QTest::mousePress(window, Qt::LeftButton, {}, onInfo);
    });
    QTest::mouseClick(info, Qt::LeftButton);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    // Ends the press that closed the menu, then clicks as the desktop would. The clock still
    // stands at 1000, so the click is swallowed: clicks goes to 2, shown stays 1.
    QTest::mouseRelease(window, Qt::LeftButton, {}, onInfo);
    QTest::mouseClick(info, Qt::LeftButton);
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);

    // The next click opens it again.
    whileOpen([&] { QTest::keyClick(menu, Qt::Key_Escape); });
    // The clock has not moved, yet the menu opens: a closing swallows one click at most.
    QTest::mouseClick(info, Qt::LeftButton);
    EXPECT_EQ(shown, 2);

    // Only a click within 100 ms of the menu's closing is swallowed.
    now += 99;
    // At 1099, 99 ms after the closing at 1000, the click is swallowed. The one after it opens the
    // menu, which closes at 1099.
    QTest::mouseClick(info, Qt::LeftButton);
    EXPECT_EQ(shown, 2);
    whileOpen([&] { QTest::keyClick(menu, Qt::Key_Escape); });
    QTest::mouseClick(info, Qt::LeftButton);
    EXPECT_EQ(shown, 3);
    // At 1199 a full 100 ms have passed since that closing, so the click opens the menu.
    now += 100;
    whileOpen([&] { QTest::keyClick(menu, Qt::Key_Escape); });
    QTest::mouseClick(info, Qt::LeftButton);
    EXPECT_EQ(shown, 4);
    EXPECT_EQ(clicks, 6);
}

TEST_F(AboutBoxTest, TheIconSlidesThePanelAwayAndThePicturePutsItBack) {
    auto* panel = find<QWidget>("Panel1");
    auto* egg = find<QWidget>("PanelEgg");
    auto* icon = find<QWidget>("Image1");
    auto* picture = find<QWidget>("ImageEgg");
    auto* slide = find<QTimer>("TimerEgg");
    EXPECT_EQ(slide->interval(), 5);
    // The second round shows that putting the panel back leaves everything ready for another
    // slide.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        doubleClick(icon);
        EXPECT_TRUE(egg->isVisible());
        EXPECT_TRUE(slide->isActive());
        // While it slides, double clicks do nothing.
        ASSERT_TRUE(QTest::qWaitFor([&] { return panel->x() > 100; }, 5000));
        // The panel is past x = 100 after 11 steps (48 + 55 = 103), well before step 80, so the
        // slide is under way.
        doubleClick(icon);
        doubleClick(picture);
        EXPECT_TRUE(egg->isVisible());
        EXPECT_TRUE(slide->isActive());
        // It stops once it has left the window: 48 + 5 k > 446 first for k = 80.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !slide->isActive(); }, 5000));
        // That is 48 + 5 * 80; at 5 ms a step the way there takes about 400 ms.
        EXPECT_EQ(panel->pos(), QPoint(448, 42));
        doubleClick(picture);
        EXPECT_TRUE(egg->isHidden());
        EXPECT_EQ(panel->pos(), QPoint(48, 42));
    }
}

TEST_F(AboutBoxTest, DraggingTheContentWithTheLeftOrMiddleButtonMovesTheWindow) {
    struct Case {
        const char* control;
        Qt::MouseButton button;
        bool moves;
    };
    const Case cases[] = {
        {"Panel1", Qt::LeftButton, true},   {"Panel1", Qt::MiddleButton, true},
        {"Panel1", Qt::RightButton, false}, {"Label2", Qt::LeftButton, true},
        {"Image2", Qt::MiddleButton, true}, {"AboutBox", Qt::LeftButton, true},
        {"Image1", Qt::RightButton, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.control) + " " + std::to_string(c.button));
        // AboutBox stands for the window itself, which is used directly rather than looked up with
        // find().
        QWidget* control = c.control == std::string("AboutBox") ? box.data() : find<QWidget>(c.control);
        const QPoint start = box->pos();
        QTest::mousePress(control, c.button, {}, QPoint(4, 4));
        QTest::mouseMove(control, QPoint(34, 19));
        // From (4, 4) to (34, 19) the pointer goes 30 right and 15 down, and the window must
        // follow by the same.
        const QPoint expected = c.moves ? start + QPoint(30, 15) : start;
        EXPECT_TRUE(QTest::qWaitFor([&] { return box->pos() == expected; }, 2000));
        QTest::mouseRelease(control, c.button, {}, QPoint(34, 19));
        // Asked again after the release: where nothing should move, the wait above succeeds at
        // once and proves little.
        EXPECT_EQ(box->pos(), expected);
        QCoreApplication::processEvents();
    }
}

TEST_F(AboutBoxTest, TheRainFallsAroundThePanelAndNeverOnIt) {
    auto* rainTimer = find<QTimer>("tmTimer");
    rainTimer->stop();
    box->update();
    const QImage before = onScreen();
    const QRect panel = find<QWidget>("Panel1")->geometry();

    // Frames have already fallen since the window was shown, so the 150 are counted from here. At
    // the usual 50 ms they would take 7.5 seconds, hence the shorter interval.
    const std::uint32_t start = box->rain().frameCount;
    rainTimer->start(1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return box->rain().frameCount >= start + 150; }, 10'000));
    rainTimer->stop();
    const QImage after = onScreen();

    int changed = 0;
    // bottom() and right() are the last row and column inside, 332 and 397 here, hence <=.
    for (int y = panel.top(); y <= panel.bottom(); ++y)
        for (int x = panel.left(); x <= panel.right(); ++x)
            if (after.pixel(x, y) != before.pixel(x, y)) ++changed;
    EXPECT_EQ(changed, 0) << "pixels of the panel changed";
    // Outside the panel the rain shows: green characters, brighter green than red or blue.
    int lit = 0;
    int green = 0;
    for (int y = 0; y < after.height(); ++y)
        for (int x = 0; x < after.width(); ++x) {
            if (panel.contains(x, y)) continue;
            const QColor c = after.pixelColor(x, y);
            if (c == Qt::black) continue;
            ++lit;
            // A tie counts as green, so white and grey pass too; a stronger red or blue does not.
            if (c.green() >= c.red() && c.green() >= c.blue()) ++green;
        }
    // Guards the next line, which would hold for a black screen as well, with 0 equal to 0.
    EXPECT_GT(lit, 500);
    EXPECT_EQ(green, lit);
}

TEST_F(AboutBoxTest, TheRainReachesTheRightEdgeOfTheWindow) {
    const MatrixRain& rain = box->rain();
    EXPECT_GE(rain.matrixWidth * rain.charWidth, box->width());
    EXPECT_GE(rain.matrixHeight * rain.charHeight, box->height());
    // The last 6 pixels on the right get green characters too.
    find<QTimer>("tmTimer")->start(1);
    const auto rightEdgeLit = [&] {
        const QImage image = onScreen();
        // At a scale of 1 the 56th column starts at x = 440, so these pixels, 440 to 445, are its
        // visible part. A grid rounded down to 55 columns would leave them black.
        for (int y = 0; y < image.height(); ++y)
            for (int x = image.width() - 6; x < image.width(); ++x)
                if (image.pixelColor(x, y) != Qt::black) return true;
        return false;
    };
    // Grabs the screen again and again, since it takes time until a character lights up at the
    // edge.
    EXPECT_TRUE(QTest::qWaitFor(rightEdgeLit, 10'000));
}
