/*
 * Opens the program's windows one after another and checks the tree that the toolkit gives a
 * screen reader. A window goes through expectNamed, which has treeOf copy the visible tree by way
 * of walk, then reports nameless controls and compares the listed ones by role and exact name.
 * Names alone are not enough, so the tests also perform actions, move the focus by key and read
 * values back through the accessible interfaces. A tree is a snapshot: after a change of page or
 * content the window has to be walked again.
 */
#include "base/identity.h"
#include "support/mainwindow.h"
#include "ui/about.h"
#include "ui/feedback.h"
#include "ui/multipasswords.h"
#include "ui/newversion.h"
#include "ui/spinedit.h"
#include "ui/spoolview.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAccessibleValueInterface>
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>

// Every window as a screen reader sees it: the tree of accessibles that the toolkit
// hands to the desktop's accessibility bus.

namespace {

// Roles a user acts on: each needs a name that a screen reader can speak.
bool interactive(QAccessible::Role role) {
    switch (role) {
    case QAccessible::PushButton:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::EditableText:
    case QAccessible::SpinBox:
    case QAccessible::ComboBox:
    case QAccessible::PageTab:
    case QAccessible::Link:
    case QAccessible::MenuItem:
    case QAccessible::ProgressBar:
    case QAccessible::Indicator:
    case QAccessible::List:
    case QAccessible::Slider:
        return true;
    // A role that falls through here, such as a list item, can still be reported by walk when it
    // is focusable and enabled.
    default:
        return false;
    }
}

// Holds copies of what an interface said during the walk, so an entry stays readable when the
// control later changes.
struct Accessible {
    QAccessible::Role role = QAccessible::NoRole;
    QString name;
    QString description;
    bool focusable = false;
};

// What a screen reader learns of window: each accessible by the object name of its
// control (the first one of a name), and a line for every interactive or focusable
// one without a name.
struct Tree {
    std::map<QString, Accessible> byName;
    QStringList unnamed;
};

// Goes depth first and records children, not the node it is given, so the window itself is never
// an entry. It returns void because ASSERT_LT can only be used in such a function.
void walk(QAccessibleInterface* node, const QString& path, Tree& tree, int depth = 0) {
    // The window's own children are handled at depth 0, and a call at depth 40 fails. The
    // assertion leaves this call only; the loops of the callers go on with their next child.
    ASSERT_LT(depth, 40) << "a cycle in the tree at " << path.toStdString();
    for (int i = 0; i < node->childCount(); ++i) {
        QAccessibleInterface* child = node->child(i);
        if (!child || !child->isValid()) continue;
        const QAccessible::State state = child->state();
        // Skips the whole subtree, not just this node. Controls on a tab page that is not current
        // are therefore missing from the tree, and a test has to switch to the page before it
        // looks for them.
        if (state.invisible) continue;
        // Some accessibles have no QObject behind them, such as the single tabs of a tab bar. They
        // get an empty name here, so they stay out of byName, but they are still checked for a
        // spoken name below.
        const QString objectName = child->object() ? child->object()->objectName() : QString();
        const QString className = child->object() ? child->object()->metaObject()->className() : QString();
        const Accessible seen{child->role(), child->text(QAccessible::Name),
                              child->text(QAccessible::Description), bool(state.focusable)};
        const QString here = path + " > " + (objectName.isEmpty() ? className : objectName);
        if (!objectName.isEmpty()) tree.byName.try_emplace(objectName, seen);
        // An interactive role needs a name even when the control is disabled; any other role only
        // when it is focusable and enabled. A name of nothing but spaces counts as none.
        if ((interactive(seen.role) || (seen.focusable && !state.disabled)) && seen.name.trimmed().isEmpty())
            tree.unnamed << here + " (role " + QString::number(seen.role) + ")";
        walk(child, here, tree, depth + 1);
    }
}

// Uses EXPECT rather than ASSERT because a function that returns a value cannot hold a fatal
// assertion. A window without an interface gives an empty tree, which fails the size check as
// well.
Tree treeOf(QWidget* window) {
    QAccessibleInterface* root = QAccessible::queryAccessibleInterface(window);
    EXPECT_NE(root, nullptr);
    Tree tree;
    if (root) walk(root, window->objectName(), tree);
    // An empty tree has no nameless controls either and would pass that check unnoticed. At least
    // four named objects must have been met.
    EXPECT_GT(tree.byName.size(), 3u) << "the tree of " << window->objectName().toStdString() << " is walked";
    return tree;
}

// The name is compared character for character, so a colon or trailing dots belong to it, as in
// "Integers:" and "Save...".
struct Expected {
    const char* control;
    QAccessible::Role role;
    QString name;
};

// The check for nameless controls covers everything visible in the window, not just the controls
// listed. A short list therefore still tests the whole page.
void expectNamed(QWidget* window, std::initializer_list<Expected> expected) {
    const Tree tree = treeOf(window);
    EXPECT_TRUE(tree.unnamed.isEmpty()) << "without a name:\n" << tree.unnamed.join('\n').toStdString();
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.control);
        const auto found = tree.byName.find(QString::fromLatin1(e.control));
        // Guards the use of found below. A missing control ends this function, so the rest of the
        // list goes unchecked, while the calling test continues.
        ASSERT_NE(found, tree.byName.end());
        EXPECT_EQ(found->second.role, e.role);
        EXPECT_EQ(found->second.name, e.name);
    }
}

class AccessibilityTest : public MainWindowFixture {
protected:
    void SetUp() override {
        startMainWindow();
        loadIdentity(app.environment.executablePath);
    }
};

} // namespace

TEST_F(AccessibilityTest, EveryControlOfTheMainWindowHasAName) {
    QTest::mouseClick(find<QToolButton>("Button1"), Qt::LeftButton); // the strength bar shows
    expectNamed(form.get(), {
                                {"Button1", QAccessible::ButtonMenu, "Generate"},
                                {"Edit1", QAccessible::EditableText, "Password"},
                                {"BitBtn2", QAccessible::PushButton, "Copy"},
                                {"SpinEdit1", QAccessible::SpinBox, "Length"},
                                {"CheckBox1", QAccessible::CheckBox, "Integers:"},
                                {"Memo1", QAccessible::EditableText, "Others"},
                                {"Panel5", QAccessible::ProgressBar, "Strength"},
                            });
    // Each page must be current before its walk, because walk passes over what is invisible.
    find<QTabWidget>("PageControl1")->setCurrentIndex(1);
    expectNamed(form.get(), {{"Edit2", QAccessible::EditableText, "Keyword"}});
    find<QTabWidget>("PageControl1")->setCurrentIndex(2);
    expectNamed(form.get(), {
                                {"wordsSpin", QAccessible::SpinBox, "Words"},
                                {"separatorEdit", QAccessible::EditableText, "Separator"},
                                {"capitaliseBox", QAccessible::CheckBox, "Capitalise each word"},
                                // On Linux a drop-down's name is its item; its label is
                                // named through the relation below.
                                {"wordListBox", QAccessible::ComboBox, "English (eff)"},
                            });
    // The bar says its value in bits, as its label shows it.
    const QString bits = find<QLabel>("LabelPercent")->text();
    // Makes sure the label really holds a strength, so that the comparison below cannot succeed
    // with two empty strings.
    ASSERT_TRUE(bits.endsWith(" bits"));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(find<QWidget>("Panel5"))->text(QAccessible::Description),
              bits);
    // A screen reader can press Generate, and open its menu.
    QAccessibleActionInterface* generate =
        QAccessible::queryAccessibleInterface(find<QWidget>("Button1"))->actionInterface();
    ASSERT_NE(generate, nullptr);
    EXPECT_TRUE(generate->actionNames().contains(QAccessibleActionInterface::showMenuAction()));
    // The press is judged by a change of this text, since the generated value cannot be known
    // beforehand.
    const QString before = find<QLineEdit>("Edit1")->text();
    generate->doAction(QAccessibleActionInterface::pressAction());
    // A passphrase once the page has read its word list.
    EXPECT_TRUE(QTest::qWaitFor([&] { return find<QLineEdit>("Edit1")->text() != before; }, 10'000));
    // The labels are the buddies of their fields.
    EXPECT_EQ(find<QLabel>("Label2")->buddy(), find<QWidget>("SpinEdit1"));
    EXPECT_EQ(find<QLabel>("Label5")->buddy(), find<QWidget>("Edit2"));
    // The relation matters most for wordListBox: its accessible name is the current item, so the
    // label's text does not appear there.
    for (const auto& [label, field] :
         {std::pair{"wordsLabel", "wordsSpin"}, std::pair{"separatorLabel", "separatorEdit"},
          std::pair{"wordListLabel", "wordListBox"}})
        EXPECT_EQ(find<QLabel>(label)->buddy(), find<QWidget>(field)) << label;
}

TEST_F(AccessibilityTest, EveryControlOfTheMultiplePasswordWindowHasAName) {
    find<QAction>("GenerateMultiplePasswords1")->trigger();
    auto* window = form->findChild<TFormMultiPassword*>();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    expectNamed(window, {
                            {"SpinEdit1", QAccessible::SpinBox, "How many"},
                            {"Button1", QAccessible::PushButton, "Generate"},
                            {"Button2", QAccessible::PushButton, "Save..."},
                            {"Memo1", QAccessible::EditableText, "Passwords"},
                        });
    EXPECT_EQ(findIn<QLabel>(window, "Label1")->buddy(), findIn<QWidget>(window, "SpinEdit1"));
    // A long list is shown read-only, a list of passwords all the same.
    findIn<SpinEdit>(window, "SpinEdit1")->setValue(int(TFormMultiPassword::EditableLimit) + 1);
    QTest::mouseClick(findIn<QPushButton>(window, "Button1"), Qt::LeftButton);
    // The list is produced while the event loop runs, so the window must stop being busy before
    // its tree is walked again.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window->busy(); }, 60'000));
    expectNamed(window, {{"spoolView", QAccessible::List, "Passwords"}});
    // The list tells how many lines it holds and which one is current.
    auto* view = findIn<SpoolView>(window, "spoolView");
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(view);
    const int lines = int(TFormMultiPassword::EditableLimit) + 1;
    EXPECT_EQ(list->childCount(), lines);
    view->setFocus();
    ASSERT_TRUE(view->hasFocus());
    // The view has the keyboard focus here, yet no line is current until a key moves to one.
    EXPECT_EQ(list->focusChild(), nullptr) << "no line is current yet";
    // Each key is paired with the line it should reach: Down from no line gives 0, Down again 1,
    // End the last line. How far Page Up goes depends on the height of the view, so -1 means that
    // the expected line is read from the view itself.
    for (const auto& [key, line] : {std::pair{Qt::Key_Down, 0}, std::pair{Qt::Key_Down, 1},
                                    std::pair{Qt::Key_End, lines - 1}, std::pair{Qt::Key_PageUp, -1}}) {
        QTest::keyClick(view, key);
        const int current = line >= 0 ? line : int(*view->currentLine());
        QAccessibleInterface* focused = list->focusChild();
        ASSERT_NE(focused, nullptr);
        EXPECT_EQ(list->indexOfChild(focused), current);
        // Compares pointers, not contents: focusChild() and child() must hand out the same object
        // for one line.
        EXPECT_EQ(focused, list->child(current)) << "one description a line";
        EXPECT_EQ(focused->role(), QAccessible::ListItem);
        EXPECT_EQ(focused->text(QAccessible::Name), view->record(quint64(current)));
        EXPECT_EQ(focused->parent(), list);
        EXPECT_TRUE(focused->state().focused);
        EXPECT_TRUE(focused->state().selected);
        EXPECT_FALSE(focused->state().offscreen) << "the current line is in sight";
        // An accessible's rectangle is in screen coordinates, so the view's own area is mapped to
        // the screen before the two are compared.
        EXPECT_TRUE(focused->rect().intersects(QRect(view->mapToGlobal(QPoint(0, 0)), view->size())));
    }
    EXPECT_GT(*view->currentLine(), 0u);
    EXPECT_TRUE(list->child(0)->state().offscreen);
    EXPECT_FALSE(list->child(0)->state().focused);
    // Indexes run from 0 to lines - 1, so this one is just past the end and must give null.
    EXPECT_EQ(list->child(lines), nullptr);
}

TEST_F(AccessibilityTest, EveryControlOfTheAboutWindowHasANameAndTheLinkIsALink) {
    // Set before the window is built, because the link's name is expected to be this host.
    app.environment.serviceHost = "site.quillon.example";
    TAboutBox about(app.environment);
    about.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&about));
    expectNamed(&about, {
                            {"BitBtn1", QAccessible::PushButton, "OK"},
                            {"BitBtn2", QAccessible::PushButton, "Info"},
                            {"Label5", QAccessible::Link, "site.quillon.example"},
                        });
    // A screen reader opens the link with its press action.
    QAccessibleInterface* link = QAccessible::queryAccessibleInterface(findIn<QWidget>(&about, "Label5"));
    QAccessibleActionInterface* actions = link->actionInterface();
    ASSERT_NE(actions, nullptr);
    ASSERT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
    actions->doAction(QAccessibleActionInterface::pressAction());
    // The whole list is compared, so opening the link twice would fail too. The label shows the
    // bare host, while the opened address adds a scheme and a final slash.
    EXPECT_EQ(app.shell.urls, QStringList{"http://site.quillon.example/"});
}

TEST_F(AccessibilityTest, EveryControlOfTheFeedbackWindowHasAName) {
    TFeedbackForm feedback(app.environment);
    feedback.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&feedback));
    expectNamed(&feedback, {
                               {"Memo1", QAccessible::EditableText, "What did you like or dislike?"},
                               {"Edit1", QAccessible::EditableText, "Include my e-mail"},
                               {"BitBtn1", QAccessible::PushButton, "Send"},
                               {"likePanel", QAccessible::RadioButton, "I like it!"},
                               {"dislikePanel", QAccessible::RadioButton, "I dislike it!"},
                           });
    // A choice is pressed like a radio button, and says when it is chosen.
    auto* likePanel = findIn<QWidget>(&feedback, "likePanel");
    QAccessibleInterface* like = QAccessible::queryAccessibleInterface(likePanel);
    // Checked before the press as well, so that the later check proves the press made the choice.
    EXPECT_FALSE(like->state().checked);
    like->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_TRUE(like->state().checkable);
    EXPECT_TRUE(like->state().checked);
    // From the keyboard: Tab goes on from Send to the choices, Space chooses.
    auto* dislikePanel = findIn<QWidget>(&feedback, "dislikePanel");
    findIn<QPushButton>(&feedback, "BitBtn1")->setFocus(Qt::TabFocusReason);
    // The key goes to whichever widget has the focus, as a real key press would, so each Tab
    // starts where the last one ended.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), likePanel);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), dislikePanel);
    QTest::keyClick(dislikePanel, Qt::Key_Space);
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(dislikePanel)->state().checked);
    // The same interface as before the key presses is asked again: choosing one panel must have
    // released the other.
    EXPECT_FALSE(like->state().checked);
}

TEST_F(AccessibilityTest, EveryControlOfTheUpdateNoticeHasAName) {
    TNewVer notice("Quillon", "2.3", "https://quillon.example/download/", app.environment, form.get());
    // Nothing here calls show(); the notice is expected to appear by itself within two seconds.
    ASSERT_TRUE(QTest::qWaitFor([&] { return notice.isVisible(); }, 2000));
    expectNamed(&notice, {
                             {"Label2", QAccessible::Link, "Click to download Quillon 2.3"},
                             {"Button1", QAccessible::PushButton, "Close"},
                         });
    // A window that says what it is.
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(&notice);
    EXPECT_EQ(window->role(), QAccessible::Window);
    EXPECT_EQ(window->text(QAccessible::Name), "UPDATE AVAILABLE");
    // Tab goes from the link to Close and back.
    notice.activateWindow();
    // A widget has the focus only while its window is active, so the Tab checks cannot start
    // earlier.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&notice));
    auto* link = findIn<QWidget>(&notice, "Label2");
    link->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(link->hasFocus());
    QTest::keyClick(link, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), findIn<QWidget>(&notice, "Button1"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), link);
}

TEST_F(AccessibilityTest, SpinBoxesReportTheValueTheyShow) {
    // The form is its parent and deletes it. The window is never shown, as the value interface is
    // asked directly and no tree is walked.
    auto* multiple = new TFormMultiPassword([] { return PasswordOptions{}; }, form.get());
    const struct {
        QWidget* window;
        const char* control;
        int minimum, maximum;
    } spins[] = {
        {form.get(), "SpinEdit1", 1, 999},
        {form.get(), "wordsSpin", MinWords, MaxWords},
        {multiple, "SpinEdit1", 1, 999'999'999},
    };
    // Two of the controls share the name SpinEdit1, so each is looked up in the window given with
    // it.
    for (const auto& spin : spins) {
        SCOPED_TRACE(spin.control);
        auto* edit = findIn<SpinEdit>(spin.window, spin.control);
        QAccessibleValueInterface* value = QAccessible::queryAccessibleInterface(edit)->valueInterface();
        ASSERT_NE(value, nullptr);
        EXPECT_EQ(value->minimumValue().toInt(), spin.minimum);
        EXPECT_EQ(value->maximumValue().toInt(), spin.maximum);
        EXPECT_EQ(value->minimumStepSize().toInt(), 1);
        // Two different values show that the interface follows the control. Both, and the 9 below,
        // must lie within each range in the table, including MinWords to MaxWords.
        for (const int shown : {7, 12}) {
            edit->setValue(shown);
            EXPECT_EQ(value->currentValue().toInt(), shown);
        }
        // A screen reader can set it too.
        value->setCurrentValue(9);
        // The control last showed 12, so a call that changed nothing would be noticed here.
        EXPECT_EQ(edit->value(), 9);
        EXPECT_EQ(edit->text(), "9");
    }
}
