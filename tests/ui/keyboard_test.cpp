/*
 * Brings up the pages of the main window and four other windows in turn and checks how keys behave
 * there: Alt with a character must not type, and Return and Enter must press push buttons. The
 * walk rests on a list of closures, each of which shows its window, or makes it anew if it has
 * gone, and waits until it is active, since focus needs an active window. Fields and buttons are
 * then found at run time, so the final counts guard against loops that found nothing. One test
 * uses a small window of its own to show that access keys still move the focus.
 */
#include "base/identity.h"
#include "support/mainwindow.h"
#include "ui/about.h"
#include "ui/feedback.h"
#include "ui/multipasswords.h"
#include "ui/newversion.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

// The keys that every window answers alike (installed by the test main as by the
// application).

namespace {

// What a field shows: line edits, text fields and spin boxes.
QString textOf(QWidget* field) {
    if (auto* line = qobject_cast<QLineEdit*>(field)) return line->text();
    if (auto* plain = qobject_cast<QPlainTextEdit*>(field)) return plain->toPlainText();
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(field)) return spin->text();
    // ADD_FAILURE marks the test as failed but goes on, which a function that returns a value
    // needs; the ASSERT macros return without one.
    ADD_FAILURE() << "not a field: " << field->objectName().toStdString();
    return {};
}

// Expects one of the three kinds that fieldsOf collects: whatever is neither a line edit nor a
// text field is taken for a spin box.
bool readOnly(QWidget* field) {
    if (auto* line = qobject_cast<QLineEdit*>(field)) return line->isReadOnly();
    if (auto* plain = qobject_cast<QPlainTextEdit*>(field)) return plain->isReadOnly();
    return qobject_cast<QAbstractSpinBox*>(field)->isReadOnly();
}

// The fields of window that can be typed into now: the spin boxes (not their inner line
// edits), line edits and text fields in sight and enabled.
std::vector<QWidget*> fieldsOf(QWidget* window) {
    std::vector<QWidget*> fields;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        // A spin box holds a line edit as its direct child, so a line edit with such a parent is
        // left out and the pair counts as one field.
        const bool field =
            qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QPlainTextEdit*>(w) ||
            (qobject_cast<QLineEdit*>(w) && !qobject_cast<QAbstractSpinBox*>(w->parentWidget()));
        // Widgets on a tab page that is not in front are not visible, so each page has to be
        // opened before its fields are collected.
        if (field && w->isVisible() && w->isEnabled()) fields.push_back(w);
    }
    return fields;
}

// Presses key with modifiers and text on the focused control.
void press(Qt::Key key, Qt::KeyboardModifiers modifiers, const QString& text) {
    // The event goes to whatever has the focus at this moment, so callers set and await the focus
    // first. A failed ASSERT leaves only this function, not the test that called it.
    QWidget* focused = QApplication::focusWidget();
    ASSERT_NE(focused, nullptr);
    // The text is given explicitly, because a field inserts the text of the event and not its key
    // code.
    QTest::sendKeyEvent(QTest::Press, focused, key, text, modifiers);
    QTest::sendKeyEvent(QTest::Release, focused, key, text, modifiers);
}

// Closes every file dialog, message box and menu that opens while it lives.
class Dismisser {
public:
    // The timer also fires inside the event loop that a modal dialog or menu runs, so a key press
    // that opened one gets to return. Without it the test would hang there.
    Dismisser() {
        timer.setInterval(10);
        QObject::connect(&timer, &QTimer::timeout, [this] {
            if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
            QWidget* modal = QApplication::activeModalWidget();
            // Other modal windows are left open, so that only what a button brought up is
            // rejected. The cast of a null modal gives null, which covers the ticks with nothing
            // open.
            if (qobject_cast<QFileDialog*>(modal) || qobject_cast<QMessageBox*>(modal))
                static_cast<QDialog*>(modal)->reject();
        });
        timer.start();
    }

private:
    QTimer timer;
};

// A window to try, and how to bring it up: shown and active, made again when it went.
struct Window {
    std::string name;
    // May be called again and again; the button test does so before each key press.
    std::function<QWidget*()> open;
};

class KeyboardTest : public MainWindowFixture {
protected:
    void SetUp() override {
        startMainWindow();
        loadIdentity(app.environment.executablePath);
    }

    // The main window with each of its pages in turn, and every other window.
    std::vector<Window> everyWindow() {
        // Nothing is opened here apart from what already exists: the closures do it when called.
        // They capture this and the page control, so they must not outlive the fixture or its main
        // window.
        std::vector<Window> windows;
        auto* pages = find<QTabWidget>("PageControl1");
        for (int page = 0; page < pages->count(); ++page)
            windows.push_back({"main window, page " + std::to_string(page), [this, pages, page] {
                                   pages->setCurrentIndex(page);
                                   return bringUp(form.get());
                               }});
        windows.push_back({"multiple passwords", [this] {
                               if (!multiple) {
                                   find<QAction>("GenerateMultiplePasswords1")->trigger();
                                   // Takes the last match, so that an earlier window that is still
                                   // a child of the form is not picked.
                                   multiple = form->findChildren<TFormMultiPassword*>().constLast();
                               }
                               return bringUp(multiple);
                           }});
        windows.push_back({"feedback", [this] {
                               if (!feedback) feedback = new TFeedbackForm(app.environment, form.get());
                               return bringUp(feedback);
                           }});
        windows.push_back({"about", [this] {
                               delete about; // closing deletes it, later
                               about = new TAboutBox(app.environment, form.get());
                               return bringUp(about);
                           }});
        windows.push_back({"update notice", [this] {
                               delete notice; // it shows itself once
                               notice = new TNewVer("Quillon", "2.3", "https://quillon.example/download/",
                                                    app.environment, form.get());
                               // Waits for the notice to appear by itself before bringUp calls
                               // show, which would hide that it had not. EXPECT is used since the
                               // closure returns a value.
                               EXPECT_TRUE(QTest::qWaitFor([&] { return notice->isVisible(); }, 2000));
                               return bringUp(notice);
                           }});
        return windows;
    }

    static QWidget* bringUp(QWidget* window) {
        window->show();
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
        return window;
    }

    // These pointers turn null when their window is destroyed, which is how the closures know that
    // a new one is needed.
    QPointer<TFormMultiPassword> multiple;
    QPointer<TFeedbackForm> feedback;
    QPointer<TAboutBox> about;
    QPointer<TNewVer> notice;
};

} // namespace

TEST_F(KeyboardTest, AltWithACharacterNeverTypesIntoAField) {
    // Counts a field again for each page on which it is in sight.
    int walked = 0;
    for (const Window& w : everyWindow()) {
        SCOPED_TRACE(w.name);
        for (QWidget* field : fieldsOf(w.open())) {
            SCOPED_TRACE(field->objectName().toStdString());
            ++walked;
            field->setFocus();
            ASSERT_TRUE(QTest::qWaitFor([&] { return field->hasFocus(); }, 2000));
            // Taken after the focus has arrived, so that only the keys below can make a
            // difference.
            const QString before = textOf(field);
            // The access keys of Generate and Copy, buttons that leave the focus where it is.
            press(Qt::Key_G, Qt::AltModifier, "g");
            press(Qt::Key_Y, Qt::AltModifier, "y");
            press(Qt::Key_Z, Qt::AltModifier | Qt::ShiftModifier, "Z");
            press(Qt::Key_5, Qt::AltModifier, "5");
            EXPECT_EQ(textOf(field), before);
            // A read-only field would not change with plain keys either, so the counter-check
            // below would fail on it.
            if (readOnly(field)) continue;
            // The same keys without Alt type; with Ctrl and Alt, as some systems send AltGr, too.
            const bool digitsOnly = qobject_cast<QAbstractSpinBox*>(field);
            // Shows that the field does take keys, without which the unchanged text above would
            // prove nothing.
            press(Qt::Key_5, Qt::NoModifier, "5");
            if (!digitsOnly)
                press(Qt::Key_unknown, Qt::ControlModifier | Qt::AltModifier, QStringLiteral("ł"));
            EXPECT_NE(textOf(field), before);
            if (!digitsOnly) {
                EXPECT_TRUE(textOf(field).contains(QStringLiteral("5ł"))) << textOf(field).toStdString();
            }
        }
    }
    EXPECT_GE(walked, 12) << "the fields of every window are walked";
}

TEST_F(KeyboardTest, AnAccessKeyStillWorksFromAField) {
    QWidget window;
    auto* row = new QHBoxLayout(&window);
    auto* first = new QLineEdit(&window);
    auto* label = new QLabel("&Name:", &window);
    auto* second = new QLineEdit(&window);
    // The buddy makes Alt+N of the label move the focus to the second field.
    label->setBuddy(second);
    // The casts give the braced list one element type, which the loop needs.
    for (QWidget* w :
         {static_cast<QWidget*>(first), static_cast<QWidget*>(label), static_cast<QWidget*>(second)})
        row->addWidget(w);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    // Starting in the other field means that only the access key can have moved the focus to the
    // second.
    first->setFocus();
    press(Qt::Key_N, Qt::AltModifier, "n");
    EXPECT_TRUE(second->hasFocus());
    EXPECT_TRUE(first->text().isEmpty());
    EXPECT_TRUE(second->text().isEmpty());
}

TEST_F(KeyboardTest, ReturnAndEnterPressEveryPushButtonOfEveryWindow) {
    const Dismisser dismisser; // of the dialogs and menus that the buttons open
    int pressed = 0;
    for (const Window& w : everyWindow()) {
        SCOPED_TRACE(w.name);
        QWidget* window = w.open();
        if (auto* list = qobject_cast<TFormMultiPassword*>(window)) {
            QTest::mouseClick(findIn<QPushButton>(list, "Button1"), Qt::LeftButton);
            ASSERT_TRUE(QTest::qWaitFor([&] { return !list->busy(); }, 10'000)); // Save... is offered
        }
        // Names are kept instead of pointers, because a press may close the window and the next
        // open may build new buttons.
        QStringList names;
        for (QPushButton* button : window->findChildren<QPushButton*>())
            if (button->isVisible() && button->isEnabled()) names << button->objectName();
        for (const QString& name : names) {
            for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
                SCOPED_TRACE(name.toStdString() + (key == Qt::Key_Return ? " Return" : " Enter"));
                window = w.open(); // a button may have closed it
                auto* button = findIn<QPushButton>(window, name.toLatin1().constData());
                button->setFocus();
                ASSERT_TRUE(QTest::qWaitFor([&] { return button->hasFocus(); }, 2000));
                int clicks = 0;
                // Counts the signal itself, so a key that is ignored gives 0 and one handled twice
                // gives 2; both fail.
                QObject::connect(button, &QPushButton::clicked, button, [&] { ++clicks; });
                QTest::keyClick(button, key, key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
                EXPECT_EQ(clicks, 1);
                ++pressed;
                if (auto* list = qobject_cast<TFormMultiPassword*>(window)) {
                    // A press may have started the list's work, which has to end before the next
                    // key.
                    ASSERT_TRUE(QTest::qWaitFor([&] { return !list->busy(); }, 10'000));
                }
                if (button) QObject::disconnect(button, &QPushButton::clicked, button, nullptr);
            }
        }
    }
    // Eight buttons with two keys each make 16 presses, the least that is accepted.
    EXPECT_GE(pressed, 2 * 8) << "the buttons of every window are pressed";
}
