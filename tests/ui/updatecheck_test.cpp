/*
 * Runs the main window's update check against a local test server and watches the menu item, the
 * notice and the stored settings. A test first prepares the server's answer or the store, then
 * calls start(), which points the window at the server and speeds up its timer. The check counts
 * as finished once that timer has stopped, and only then are the results read. Two tests close the
 * window in the middle of a request or a host lookup and time it. A build without the update check
 * runs a different test in place of these.
 */
#include "support/blackhole.h"
#include "support/mainwindow.h"
#include "support/modal.h"
#include "support/testserver.h"
#include "support/updatestore.h"
#include "ui/feedback.h"
#include "ui/newversion.h"

#include <QAction>
#include <QElapsedTimer>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <iostream>

namespace {

// The main window against a test service; its check timer ticks every 10 ms.
class UpdateCheckWindowTest : public MainWindowFixture {
protected:
    // The host is set before the window opens, so that its requests go to the test server. The
    // normal interval of 1000 ms is checked before it is shortened.
    void start() {
        app.environment.serviceHost = server.host();
        startMainWindow();
        auto* timer = find<QTimer>("TimerChecker");
        EXPECT_EQ(timer->interval(), 1000);
        timer->setInterval(10);
    }
    QAction* item() { return find<QAction>("UpdateNotifications1"); }
    // Waits for requests while the window's events go on.
    bool waitForRequests(int count) {
        // Succeeds on count or more requests, so a test that needs an exact number has to compare
        // it afterwards.
        return QTest::qWaitFor([&] { return server.requests().size() >= count; }, 5000);
    }
    // A stopped timer is the sign that the check is over, whether it brought a notice, none, or
    // was never asked for.
    bool waitForTheOutcome() {
        return QTest::qWaitFor([&] { return !find<QTimer>("TimerChecker")->isActive(); }, 10000);
    }

    TestServer server;
    UpdateStoreFile store{app.folder.filePath("roaming/BRANTEL/Quillon.conf")};
};

} // namespace

#if QUILLON_UPDATE_CHECK

TEST_F(UpdateCheckWindowTest, TheItemWaitsForTheCheckAndANewerVersionBringsOneNotice) {
    server.answer(serviceAnswer("2.3"));
    // Keeps the answer back, so that the item can be seen disabled while the request is still
    // open.
    server.hold();
    start();
    ASSERT_TRUE(waitForRequests(1));
    QTest::qWait(50);
    EXPECT_FALSE(item()->isEnabled());
    EXPECT_TRUE(item()->isChecked());
    EXPECT_EQ(form->findChild<TNewVer*>(), nullptr);
    server.release();

    ASSERT_TRUE(waitForTheOutcome());
    EXPECT_TRUE(item()->isEnabled());
    EXPECT_TRUE(item()->isChecked());
    auto* notice = form->findChild<TNewVer*>();
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->findChild<QLabel*>("Label2")->text(), "Click to download Quillon 2.3");
    EXPECT_TRUE(QTest::qWaitFor([&] { return notice->isVisible(); }, 2000));
    // Leaves time for a second notice or request to turn up before both are counted.
    QTest::qWait(50);
    EXPECT_EQ(form->findChildren<TNewVer*>().size(), 1);
    EXPECT_EQ(server.requests().size(), 1);
    EXPECT_EQ(store.value("HowMany"), "1");
}

TEST_F(UpdateCheckWindowTest, TheSameVersionBringsNoNotice) {
    server.answer(serviceAnswer("2.2"));
    start();
    ASSERT_TRUE(waitForTheOutcome());
    EXPECT_TRUE(item()->isEnabled());
    EXPECT_EQ(form->findChild<TNewVer*>(), nullptr);
    EXPECT_EQ(store.value("CurrentVersion"), "2.2");
}

TEST_F(UpdateCheckWindowTest, NoticesSwitchedOffAskNothingAndTheItemStoresTheChoice) {
    // Written before the window opens, so that the check already finds notices switched off.
    store.write("ShowUpdate=0\r\n");
    server.answer(serviceAnswer("2.3"));
    start();
    ASSERT_TRUE(waitForTheOutcome());
    EXPECT_TRUE(server.requests().isEmpty());
    EXPECT_TRUE(item()->isEnabled());
    EXPECT_FALSE(item()->isChecked());
    EXPECT_EQ(form->findChild<TNewVer*>(), nullptr);

    item()->trigger();
    EXPECT_TRUE(item()->isChecked());
    EXPECT_EQ(store.value("ShowUpdate"), "1");
    item()->trigger();
    EXPECT_FALSE(item()->isChecked());
    EXPECT_EQ(store.value("ShowUpdate"), "0");
}

TEST_F(UpdateCheckWindowTest, ClosingTheWindowWhileAPostHangsEndsAtOnce) {
    server.hold(); // accepts and never answers
    start();
    ASSERT_TRUE(waitForRequests(1));
    QElapsedTimer clock;
    clock.start();
    form->close();
    // Destroying the window is timed along with closing it, since a destructor that waited for the
    // open request would also hold up the user.
    form.reset();
    EXPECT_LT(clock.elapsed(), 500);
}

TEST_F(UpdateCheckWindowTest, ClosingTheWindowWhileTheLookupOfItsHostHangsEndsAtOnce) {
    RUN_WITH_A_SILENT_NAME_SERVER();
    const blackhole::NameServer silent;
    // Set by hand because start() would put the test server's host here instead.
    app.environment.serviceHost = blackhole::Host;
    startMainWindow();
    find<QTimer>("TimerChecker")->setInterval(10);
    // qWaitFor keeps the window's events running between polls, so the timer can tick and begin
    // the lookup.
    ASSERT_TRUE(QTest::qWaitFor([&] { return silent.waitForQuestion(0); }, 5000));
    QElapsedTimer clock;
    clock.start();
    form->close();
    form.reset();
    const qint64 took = clock.elapsed();
    EXPECT_LT(took, 500);
    std::cout << "main window closed during the lookup: gone after " << took << " ms\n";
}

#else

TEST_F(UpdateCheckWindowTest, WithoutTheUpdateCheckNothingIsAskedAndTheItemStaysDisabled) {
    server.answer(serviceAnswer("2.3"));
    app.environment.serviceHost = server.host();
    startMainWindow();
    // The timer keeps its own pace here, so the wait spans two intervals of 1000 ms.
    QTest::qWait(2500);
    EXPECT_TRUE(server.requests().isEmpty());
    EXPECT_FALSE(item()->isEnabled());
    EXPECT_TRUE(item()->isChecked());
    EXPECT_FALSE(QFile::exists(store.path));
}

#endif

TEST_F(UpdateCheckWindowTest, SendFeedbackOpensTheFeedbackWindowModally) {
    start();
    bool seen = false;
    answerModal<TFeedbackForm>([&] { find<QAction>("SendFeedback1")->trigger(); },
                               [&](TFeedbackForm* feedback) {
                                   // Shows that the callback ran; without it, the expectations
                                   // inside could be skipped unnoticed.
                                   seen = true;
                                   EXPECT_EQ(feedback->windowTitle(), "Quillon feedback");
                                   EXPECT_TRUE(feedback->isModal());
                                   feedback->reject();
                               });
    EXPECT_TRUE(seen);
    EXPECT_EQ(form->findChild<TFeedbackForm*>(), nullptr); // gone once closed
}
