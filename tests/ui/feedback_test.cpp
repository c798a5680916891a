/*
 * Drives the feedback window through its widgets and compares what it shows with what a local
 * server received. In most tests open() first points the environment at the server and then builds
 * the window, which is given the environment when it is made. write() fills the boxes; send()
 * clicks the button, lets events run until the pointer is normal again and returns the message box
 * seen. The secure post goes first and the plain one follows if it can't be made, so the server's
 * scheme and the trusted bundle decide which path a test takes.
 */
#include "base/identity.h"
#include "support/blackhole.h"
#include "support/mainwindow.h"
#include "support/modal.h"
#include "support/testserver.h"
#include "ui/feedback.h"

#include <QClipboard>
#include <QElapsedTimer>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <iostream>
#include <memory>

namespace {

using Scheme = TestServer::Scheme;
const QString Received = "Your feedback is received.\n\nThank you!";
const QString NotDelivered =
    "Something went wrong. Your feedback could not be delivered.\n\nPlease try again later.";

// form is declared after environment, so it is destroyed first. Each test gets a fresh fixture,
// but a test that calls open() in a loop replaces the window each time.
class FeedbackTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { loadIdentity(QUILLON_EXE); }

    // The window against server (https first, trusting the test authority).
    void open(TestServer& server) {
        environment.serviceHost = server.host();
        environment.caBundle = TestServer::caBundle();
        form = std::make_unique<TFeedbackForm>(environment);
        form->show();
        // ASSERT_TRUE returns from the function it stands in, so open() has to return void, and a
        // failure here doesn't end the calling test.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }
    template <class T> T* find(const char* name) { return findIn<T>(form.get(), name); }
    QFrame* panel(const char* name) { return find<QFrame>(name); }
    // A panel counts as chosen when its background is the window's highlight colour. Each call
    // also checks that the frame agrees, sunken if chosen and raised if not, so a mere query can
    // fail a test.
    bool selected(const char* name) {
        QFrame* p = panel(name);
        const bool highlighted =
            p->palette().color(QPalette::Window) == form->palette().color(QPalette::Highlight);
        EXPECT_EQ(p->frameShadow(), highlighted ? QFrame::Sunken : QFrame::Raised) << name;
        return highlighted;
    }
    // Replaces both boxes: leaving out the email empties Edit1 instead of keeping its earlier
    // text.
    void write(const QString& text, const QString& email = {}) {
        find<QPlainTextEdit>("Memo1")->setPlainText(text);
        find<QLineEdit>("Edit1")->setText(email);
    }
    // Clicks Send and answers the message box that follows, if any: at once, or once
    // the answer of the web service is back (the pointer shows work until then).
    std::optional<SeenBox> send() {
        return answerMessageBox([&] {
            QTest::mouseClick(find<QPushButton>("BitBtn1"), Qt::LeftButton);
            // qWaitFor keeps events running, without which no answer could arrive. If nothing was
            // posted there is no override cursor and the wait ends at once.
            EXPECT_TRUE(QTest::qWaitFor([] { return QApplication::overrideCursor() == nullptr; }, 30'000));
        });
    }

    Environment environment;
    std::unique_ptr<TFeedbackForm> form;
};

} // namespace

TEST_F(FeedbackTest, OpensEmptyWithItsLayoutAndTheFocusInTheTextBox) {
    TestServer server;
    open(server);
    EXPECT_EQ(form->windowTitle(), "Quillon feedback");
    EXPECT_EQ(form->size(), QSize(525, 326));
    EXPECT_FALSE(form->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(form->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(find<QLabel>("Label1")->text(), "We would really appreciate your feedback.");
    // An ampersand in the text marks the access key, so it is taken out before the wording is
    // compared.
    EXPECT_EQ(find<QLabel>("Label2")->text().remove(u'&'), "What did you like or dislike?");
    EXPECT_EQ(find<QLabel>("Label3")->text().remove(u'&'), "Include my e-mail:");
    EXPECT_EQ(find<QPushButton>("BitBtn1")->text().remove(u'&'), "Send");
    EXPECT_EQ(find<QPushButton>("BitBtn1")->size(), QSize(172, 33));
    QStringList panelTexts;
    for (const char* name : {"likePanel", "dislikePanel"})
        for (const QLabel* l : panel(name)->findChildren<QLabel*>())
            if (!l->text().isEmpty()) panelTexts << l->text().remove(u'&');
    EXPECT_EQ(panelTexts, QStringList({"I like it!", "I dislike it!"}));
    EXPECT_EQ(panel("dislikePanel")->width(), 256);
    // The two panels share the full width of 525 without a gap: 256 for one and 269 for the other.
    EXPECT_EQ(panel("likePanel")->width(), 525 - 256);
    EXPECT_EQ(find<QLabel>("Image1")->size(), QSize(32, 32));
    EXPECT_EQ(QApplication::focusWidget(), find<QPlainTextEdit>("Memo1"));
    EXPECT_FALSE(selected("likePanel"));
    EXPECT_FALSE(selected("dislikePanel"));
}

TEST_F(FeedbackTest, TheBoxesTakeAtMostTheirLimits) {
    TestServer server;
    open(server);
    auto* memo = find<QPlainTextEdit>("Memo1");
    // Five characters over the limit are cut from the insertion; the two keys typed next find the
    // box full and change nothing.
    memo->insertPlainText(QString(10005, 'a'));
    EXPECT_EQ(memo->toPlainText().size(), 10000);
    QTest::keyClicks(memo, "bc");
    EXPECT_EQ(memo->toPlainText(), QString(10000, 'a'));
    auto* email = find<QLineEdit>("Edit1");
    QTest::keyClicks(email, QString(105, 'e'));
    EXPECT_EQ(email->text().size(), 100);
}

TEST_F(FeedbackTest, APasteIntoTheBoxIsCutAtTheLimit) {
    TestServer server;
    open(server);
    auto* memo = find<QPlainTextEdit>("Memo1");
    // The message handler is a plain function pointer, so its lambda can't capture; a static list
    // is reachable without that. It outlives the test, hence the clearing before use.
    static QStringList warnings;
    warnings.clear();
    const QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
            if (type != QtDebugMsg) warnings << message;
        });
    // The limit counts what is already there: "abcd" leaves room for 10000 - 4 = 9996 pasted
    // characters, which go in at position 2 and push "cd" behind them. A full box takes none.
    const struct {
        const char* name;
        QString before;
        int cursor;
        QString pasted;
        QString after;
    } cases[] = {
        {"into an empty box", "", 0, QString(10050, 'p'), QString(10000, 'p')},
        {"a little too much", "", 0, QString(10001, 'p'), QString(10000, 'p')},
        {"just what fits", "", 0, QString(10000, 'p'), QString(10000, 'p')},
        {"in the middle", "abcd", 2, QString(10050, 'p'), "ab" + QString(9996, 'p') + "cd"},
        {"at the end of a full box", QString(10000, 'a'), 10000, "pp", QString(10000, 'a')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        memo->setPlainText(c.before);
        QTextCursor at = memo->textCursor();
        at.setPosition(c.cursor);
        memo->setTextCursor(at);
        QGuiApplication::clipboard()->setText(c.pasted);
        QTest::keyClick(memo, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(memo->toPlainText(), c.after);
    }
    // The handler is global to the process, so the previous one must come back before the test
    // ends. The loop uses EXPECT only, as an early return would skip this line.
    qInstallMessageHandler(previous);
    EXPECT_EQ(warnings, QStringList());
}

TEST_F(FeedbackTest, AChoiceCanBeSwitchedButNotCleared) {
    TestServer server;
    open(server);
    // The steps build on each other within one window. The second click on likePanel shows that a
    // repeated click keeps the choice, and the last two that a click on a picture counts for its
    // panel.
    const struct {
        const char* click;
        bool like, dislike;
    } steps[] = {
        {"likePanel", true, false}, {"likePanel", true, false}, {"dislikePanel", false, true},
        {"Image2", false, true},    {"Image1", true, false},
    };
    for (const auto& s : steps) {
        // Looked up as QWidget because the names cover both frames and labels. The point (16, 16)
        // is the middle of a 32 x 32 picture.
        QTest::mouseClick(find<QWidget>(s.click), Qt::LeftButton, {}, QPoint(16, 16));
        EXPECT_EQ(selected("likePanel"), s.like) << s.click;
        EXPECT_EQ(selected("dislikePanel"), s.dislike) << s.click;
    }
}

TEST_F(FeedbackTest, AChoiceIsMadeWithItsAccessKey) {
    TestServer server;
    open(server);
    // Access keys are shortcuts of the active window, so the keys below would do nothing before
    // activation.
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    QTest::keyClick(form.get(), Qt::Key_D, Qt::AltModifier); // I &dislike it!
    EXPECT_TRUE(selected("dislikePanel"));
    EXPECT_FALSE(selected("likePanel"));
    QTest::keyClick(form.get(), Qt::Key_L, Qt::AltModifier); // I &like it!
    EXPECT_TRUE(selected("likePanel"));
    EXPECT_FALSE(selected("dislikePanel"));
    QTest::keyClick(form.get(), Qt::Key_E, Qt::AltModifier); // Include my &e-mail:
    EXPECT_EQ(QApplication::focusWidget(), find<QLineEdit>("Edit1"));
}

TEST_F(FeedbackTest, AnEmptyTextSendsNothing) {
    TestServer server;
    open(server);
    // A choice is made first, to show that it isn't enough to send without a text.
    QTest::mouseClick(panel("dislikePanel"), Qt::LeftButton);
    for (const QString& text : QStringList{"", " \n\t \n "}) {
        write(text);
        // Focus starts in the other box, so finding it in Memo1 afterwards proves that the refused
        // click moved it.
        find<QLineEdit>("Edit1")->setFocus();
        QTest::mouseClick(find<QPushButton>("BitBtn1"), Qt::LeftButton);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        EXPECT_EQ(form->focusWidget(), find<QPlainTextEdit>("Memo1"));
    }
    EXPECT_TRUE(server.requests().isEmpty());
    EXPECT_TRUE(form->isVisible());
}

TEST_F(FeedbackTest, AnInvalidAddressIsRefusedBeforeAnythingIsSent) {
    TestServer server;
    open(server);
    // In turn: no dot after the at sign, a dot at the end, nothing between the at sign and the
    // dot, and a letter outside ASCII, written as its UTF-8 bytes.
    for (const QString& email :
         QStringList{"a@b", "a@b.c.", "a@.c", QString::fromUtf8("j\xC3\xBCrgen@b.de")}) {
        write("x", email);
        const auto box = send();
        ASSERT_TRUE(box) << email.toStdString();
        EXPECT_EQ(box->title, "Failure");
        EXPECT_EQ(box->text, "Invalid e-mail address!");
        EXPECT_EQ(box->icon, QMessageBox::Critical);
        EXPECT_EQ(form->focusWidget(), find<QLineEdit>("Edit1"));
    }
    EXPECT_TRUE(server.requests().isEmpty());
}

TEST_F(FeedbackTest, SendsTheFieldsInOrderAndClosesOnOk) {
    // The choice goes before the text, parted by a lone %0D, while a line break inside the text
    // becomes %0D%0A. Both boxes are trimmed: "\n  too\nslow \t\n" is sent as "too%0D%0Aslow".
    // Without a choice the text stands alone, and an empty address leaves out the email field.
    const struct {
        const char* choice;
        QString text, email;
        QByteArray body;
    } cases[] = {
        {"likePanel", "Great tool", "",
         "cmd=feedback&appname=BRANTEL+-+Quillon&version=2.2&feedback=I+like+it%21%0DGreat+tool"},
        {"dislikePanel", "\n  too\nslow \t\n", " x.y+z@b.c.d ",
         "cmd=feedback&appname=BRANTEL+-+Quillon&version=2.2&feedback=I+dislike+it%21%0Dtoo%0D%0Aslow"
         "&email=x.y%2Bz%40b.c.d"},
        {nullptr, "x", "", "cmd=feedback&appname=BRANTEL+-+Quillon&version=2.2&feedback=x"},
    };
    for (const auto& c : cases) {
        // A new server for each case keeps the count of requests at one and makes requests()[0]
        // the post of this case.
        TestServer server(Scheme::Https);
        server.answer("OK");
        open(server);
        if (c.choice) QTest::mouseClick(panel(c.choice), Qt::LeftButton);
        write(c.text, c.email);
        const auto box = send();
        ASSERT_TRUE(box);
        EXPECT_EQ(box->title, "Success");
        EXPECT_EQ(box->text, Received);
        EXPECT_EQ(box->icon, QMessageBox::Information);
        ASSERT_EQ(server.requests().size(), 1);
        EXPECT_EQ(server.requests()[0].path, "/php/feedback.php");
        EXPECT_EQ(server.requests()[0].body, c.body);
        EXPECT_FALSE(form->isVisible());
        EXPECT_EQ(form->result(), QDialog::Accepted);
    }
}

TEST_F(FeedbackTest, OnlyOkIsSuccessAndAnAnsweredSecurePostIsNotRepeated) {
    // Space around the answer is ignored, but the rest must be exactly "OK", in capitals. A 500
    // over the secure connection is still an answer, so no plain post follows and the count stays
    // at one.
    const struct {
        QByteArray answer;
        int status;
        bool received;
    } cases[] = {
        {"OK\r\n", 200, true}, {" OK ", 200, true}, {"ok", 200, false},
        {"OK.", 200, false},   {"", 200, false},    {"<html>Server Error</html>", 500, false},
    };
    for (const auto& c : cases) {
        TestServer server(Scheme::Https);
        server.answer(c.answer, c.status);
        open(server);
        write("x");
        const auto box = send();
        ASSERT_TRUE(box);
        EXPECT_EQ(box->text, c.received ? Received : NotDelivered) << c.answer.constData();
        EXPECT_EQ(box->title, c.received ? "Success" : "Failure");
        EXPECT_EQ(box->icon, c.received ? QMessageBox::Information : QMessageBox::Critical);
        EXPECT_EQ(server.requests().size(), 1);
        EXPECT_EQ(form->isVisible(), !c.received);
        if (!c.received) {
            EXPECT_EQ(find<QPlainTextEdit>("Memo1")->toPlainText(), "x");
        }
    }
}

TEST_F(FeedbackTest, WhenTheSecurePostFailsThePlainOneIsSent) {
    TestServer server; // plain only: the secure post can't be set up
    server.answer("OK\n");
    open(server);
    write("x");
    const auto box = send();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->text, Received);
    // The failed secure attempt never becomes a request on this server, so only the plain post is
    // counted.
    EXPECT_EQ(server.requests().size(), 1);
    EXPECT_FALSE(form->isVisible());
}

TEST_F(FeedbackTest, WhenBothPostsFailTheWindowKeepsEverything) {
    TestServer server(Scheme::Https);
    server.answer("OK");
    open(server);
    // Without the authority the secure post fails, and the plain one fails too because this server
    // speaks HTTPS only. This must follow open(), which sets the bundle, and needs a new window
    // built from the changed environment.
    environment.caBundle.clear(); // the test authority is not trusted now
    form = std::make_unique<TFeedbackForm>(environment);
    form->show();
    QTest::mouseClick(panel("likePanel"), Qt::LeftButton);
    write("kept", "me@example.org");
    const auto box = send();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->title, "Failure");
    EXPECT_EQ(box->text, NotDelivered);
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(selected("likePanel"));
    EXPECT_EQ(find<QPlainTextEdit>("Memo1")->toPlainText(), "kept");
    EXPECT_EQ(find<QLineEdit>("Edit1")->text(), "me@example.org");
    EXPECT_TRUE(server.requests().isEmpty());
}

TEST_F(FeedbackTest, WhileSendingThePointerIsBusyAndTheWindowRepaintsButTakesNoInput) {
    TestServer server(Scheme::Https);
    server.answer("OK");
    // Holds the answer back until release(), so that the window can be examined in the middle of
    // sending.
    server.hold();
    open(server);
    write("x");
    int paints = 0;
    struct PaintCounter : QObject {
        int& count;
        explicit PaintCounter(int& count) : count(count) {}
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::Paint) ++count;
            // Returning false passes the event on, so painting is counted but not prevented.
            return false;
        }
    } counter(paints);
    form->installEventFilter(&counter);

    bool checked = false;
    // send() doesn't return until the answer is in, so the checks run from a timer that fires
    // while it waits. The flag checked tells afterwards that they ran to their end.
    QTimer probe;
    probe.setInterval(10);
    QObject::connect(&probe, &QTimer::timeout, [&] {
        if (server.requests().isEmpty()) return;
        // Stopped first, because the wait for a repaint below runs events and the timer would
        // enter this lambda again.
        probe.stop();
        ASSERT_NE(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::BusyCursor);
        const int before = paints;
        form->update();
        EXPECT_TRUE(QTest::qWaitFor([&] { return paints > before; }, 2000));
        // Typing, a second click, Escape and closing are tried in turn; the window must stay open
        // with its text unchanged, and the final count of one request shows that the click sent
        // nothing.
        QTest::keyClicks(find<QPlainTextEdit>("Memo1"), "typed");
        QTest::mouseClick(find<QPushButton>("BitBtn1"), Qt::LeftButton);
        QTest::keyClick(find<QPlainTextEdit>("Memo1"), Qt::Key_Escape);
        form->close();
        EXPECT_TRUE(form->isVisible());
        EXPECT_EQ(find<QPlainTextEdit>("Memo1")->toPlainText(), "x");
        checked = true;
        server.release();
    });
    probe.start();
    const auto box = send();
    EXPECT_TRUE(checked);
    ASSERT_TRUE(box);
    EXPECT_EQ(box->text, Received);
    EXPECT_EQ(server.requests().size(), 1);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(FeedbackTest, AWindowThatGoesWhileItsPostHangsEndsAtOnce) {
    TestServer server(Scheme::Https);
    server.hold(); // accepts and never answers
    open(server);
    write("x");
    // Clicked directly, since send() would wait for the end of the post, and the window has to go
    // before that.
    QTest::mouseClick(find<QPushButton>("BitBtn1"), Qt::LeftButton);
    // The post must have reached the server before the window goes. The clock starts after this,
    // so it measures the destruction alone.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !server.requests().isEmpty(); }, 5000));
    QElapsedTimer clock;
    clock.start();
    form.reset();
    EXPECT_LT(clock.elapsed(), 1000) << "well within the post's time-out of 3 seconds";
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(FeedbackTest, ASendWhoseHostIsNeverLookedUpFailsWithinItsTimeOuts) {
    RUN_WITH_A_SILENT_NAME_SERVER();
    const blackhole::NameServer silent;
    environment.serviceHost = blackhole::Host;
    // There is no test server to pass to open(), so the window is built here, after the host is
    // set.
    form = std::make_unique<TFeedbackForm>(environment);
    form->show();
    write("x");
    QElapsedTimer clock;
    clock.start();
    const auto box = send();
    const qint64 took = clock.elapsed();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->text, NotDelivered);
    EXPECT_TRUE(silent.waitForQuestion(0));
    // Two posts, each within its connection time-out of 3 seconds.
    EXPECT_GE(took, 2 * 3000 - 200);
    EXPECT_LT(took, 2 * 3000 + 1500);
    std::cout << "Send with a silent name server: the failure shown after " << took << " ms\n";
}

TEST_F(FeedbackTest, TabFollowsTheLayoutWithTheChoiceBeforeTheMessageAndSend) {
    TestServer server;
    open(server);
    // The first name is repeated at the end to check that the chain closes into a ring.
    const char* order[] = {"likePanel", "dislikePanel", "Memo1", "Edit1", "BitBtn1", "likePanel"};
    QWidget* w = find<QWidget>(order[0]);
    ASSERT_NE(w, nullptr);
    for (std::size_t i = 1; i < std::size(order); ++i) {
        // Steps at least once, then passes over widgets that take no focus, are hidden or have no
        // name, and those Qt names itself with "qt_".
        do
            w = w->nextInFocusChain();
        while (w->focusPolicy() == Qt::NoFocus || !w->isVisibleTo(form.get()) || w->objectName().isEmpty() ||
               w->objectName().startsWith("qt_"));
        EXPECT_EQ(w->objectName(), order[i]);
    }
}

TEST_F(FeedbackTest, EscapeClosesTheWindowAndEnterSendsNothing) {
    TestServer server;
    for (const char* from : {"Memo1", "BitBtn1", "Edit1"}) {
        // Escape closed the window of the round before, so each round opens a new one.
        open(server);
        // Text and address are both valid, so a post would go out if Enter pressed Send; the empty
        // request list at the end covers all three rounds.
        write("x", "me@example.org");
        QTest::keyClick(find<QWidget>("Edit1"), Qt::Key_Return);
        EXPECT_TRUE(form->isVisible());
        QTest::keyClick(find<QWidget>(from), Qt::Key_Escape);
        EXPECT_FALSE(form->isVisible()) << from;
        EXPECT_EQ(form->result(), QDialog::Rejected);
    }
    EXPECT_TRUE(server.requests().isEmpty());
}
