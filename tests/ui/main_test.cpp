/*
 * Drives the main window through its widgets, found by object name, and checks what the user sees:
 * the layout, generated passwords, the strength bar, the clipboard, warnings and keys. Each test
 * starts with a new window and a known text on the clipboard, so a copy that should not have
 * happened shows up. Where the outcome must be exact, a scripted random source is put in before
 * Generate is clicked; elsewhere only length, characters and change are checked. Modal boxes and
 * menus are handled from timers or helpers, because the click that opens them does not return
 * until they close.
 */
#include "support/expected.h"
#include "support/mainwindow.h"
#include "support/modal.h"
#include "support/scriptedsource.h"
#include "ui/main.h"
#include "ui/picturebox.h"
#include "ui/spinedit.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

class MainWindowTest : public MainWindowFixture {
protected:
    void SetUp() override {
        // Set before the window starts, so that starting it is covered too: tests that expect no
        // copy look for this very text.
        QGuiApplication::clipboard()->setText("clipboard before");
        startMainWindow();
    }

    // The helpers look the widgets up at each call and so give the present state, not one kept
    // from before.
    void clickGenerate() { QTest::mouseClick(find<QToolButton>("Button1"), Qt::LeftButton); }
    QString output() { return find<QLineEdit>("Edit1")->text(); }
    QString barText() { return find<QLabel>("LabelPercent")->text(); }
    QString clipboardText() { return QGuiApplication::clipboard()->text(); }
};

} // namespace

TEST_F(MainWindowTest, StartsWithTheLayoutDefaults) {
    EXPECT_EQ(form->windowTitle(), "BRANTEL - Quillon");
    EXPECT_EQ(form->centralWidget()->size(), QSize(470, 430));
    EXPECT_EQ(find<SpinEdit>("SpinEdit1")->value(), 8);
    EXPECT_EQ(find<QTabWidget>("PageControl1")->currentIndex(), 0);
    for (const char* box : {"CheckBox1", "CheckBox2", "CheckBox3", "CheckBox4"})
        EXPECT_TRUE(find<QCheckBox>(box)->isChecked()) << box;
    EXPECT_EQ(find<QPlainTextEdit>("Memo1")->toPlainText(), expected::DefaultOthers);
    EXPECT_EQ(find<QLineEdit>("Edit2")->text(), "Brantel");
    // isHidden tells whether the panel itself was hidden, whatever the state of its parents. The
    // first generated password brings it into view.
    EXPECT_TRUE(find<QWidget>("Panel5")->isHidden());
    EXPECT_EQ(QApplication::focusWidget(), find<QToolButton>("Button1"));

    auto* autoCopy = find<QAction>("AutoCopyPassword1");
    EXPECT_FALSE(autoCopy->isChecked());
    auto* updates = find<QAction>("UpdateNotifications1");
    // The item is ticked and greyed at once: the setting is on, but cannot be changed here.
    EXPECT_TRUE(updates->isChecked());
    EXPECT_FALSE(updates->isEnabled());
    EXPECT_EQ(find<QAction>("Help2")->shortcut(), QKeySequence(Qt::Key_F1));
    QStringList menus;
    for (QAction* a : form->menuBar()->actions())
        menus << a->text();
    // File, Settings, Profiles, Help with their keys
    EXPECT_EQ(menus, QStringList({"&File", "&Settings", "Pr&ofiles", "&Help"}));
}

TEST_F(MainWindowTest, TabOrderRunsThroughTheActionRowFirst) {
    // Bits wanted sits beside Length, and follows it.
    const char* order[] = {"Button1",   "Edit1",     "BitBtn2",   "SpinEdit1", "bitsWanted", "PageControl1",
                           "CheckBox1", "CheckBox2", "CheckBox3", "CheckBox4", "Memo1"};
    QWidget* w = find<QWidget>(order[0]);
    for (std::size_t i = 1; i < std::size(order); ++i) {
        // Steps on before testing, so the widget just matched is not matched again.
        w = w->nextInFocusChain();
        // The focus chain also holds widgets that Tab passes over, children on hidden pages, and
        // inner parts that Qt names with "qt_". The chain is a ring, so the search ends at the
        // latest when it comes round to a widget that qualifies.
        while (w->focusPolicy() == Qt::NoFocus || !w->isVisibleTo(form.get()) || w->objectName().isEmpty() ||
               w->objectName().startsWith("qt_"))
            w = w->nextInFocusChain();
        EXPECT_EQ(w->objectName(), order[i]);
    }
}

TEST_F(MainWindowTest, BitsWantedAreOfferedOnlyWhereTheyChooseTheLength) {
    auto* bits = find<SpinEdit>("bitsWanted");
    auto* length = find<SpinEdit>("SpinEdit1");
    auto* pages = find<QTabWidget>("PageControl1");
    const struct {
        int page;
        int bits;
        bool bitsEnabled;
        bool lengthEnabled;
    } cases[] = {
        {0, 0, true, true},    {0, 80, true, false}, // the bits choose the length
        {1, 80, false, true},                        // a memorable password takes the length as it is
        {2, 80, false, false},                       // a passphrase has words, not a length
        {2, 0, false, false},  {1, 0, false, true},  {0, 80, true, false},
    };
    // The cases share one window and run in order, so each also tests a change from the one
    // before: from the second to the third only the page changes, from the fourth to the fifth
    // only the bits.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "page " << c.page << ", bits " << c.bits);
        pages->setCurrentIndex(c.page);
        // setValue works on a disabled box too, which lets the bits change on pages where the user
        // could not change them.
        bits->setValue(c.bits);
        EXPECT_EQ(bits->isEnabled(), c.bitsEnabled);
        EXPECT_EQ(find<QLabel>("bitsLabel")->isEnabled(), c.bitsEnabled);
        EXPECT_EQ(length->isEnabled(), c.lengthEnabled);
    }
}

TEST_F(MainWindowTest, GenerateShowsAPasswordFromTheDefaultPoolAndItsStrength) {
    clickGenerate();
    const QString password = output();
    ASSERT_EQ(password.size(), 8);
    for (const QChar c : password)
        EXPECT_TRUE(expected::DefaultPool.contains(c));
    EXPECT_FALSE(find<QWidget>("Panel5")->isHidden());
    EXPECT_EQ(clipboardText(), "clipboard before");

    clickGenerate();
    // Two equal passwords are possible but not to be expected: 86 characters in 8 places give
    // about 3 * 10^15 of them.
    EXPECT_NE(output(), password);
}

TEST_F(MainWindowTest, GenerateShowsTheStrengthOfThePasswordDrawn) {
    // One word serves nine draws over the 86 units of the default pool, the base-86
    // digits of the value it stands for: 10 to 17 are "abcdefgh".
    unsigned __int128 value = 0, m = 1;
    // The first digit ends up as the most significant: value goes 10, then 10 * 86 + 11 = 871,
    // then 871 * 86 + 12 = 74918. After nine digits m is 86^9, about 2.6 * 10^17, which still fits
    // the 64 bits it is cast to below.
    for (int digit : {10, 11, 12, 13, 14, 15, 16, 17, 0}) {
        value = value * 86 + digit;
        m *= 86;
    }
    form->setRandomSource(std::make_unique<ScriptedSource>(
        std::vector<std::uint64_t>{ScriptedSource::wordFor(value, static_cast<std::uint64_t>(m))}));
    clickGenerate();
    EXPECT_EQ(output(), "abcdefgh");
    // Eight times 4.70 is 37.6, shown rounded.
    EXPECT_EQ(barText(), "38 bits"); // eight letters of 4.70 bits
}

TEST_F(MainWindowTest, FocusedButtonsActOnEnterReturnAndSpace) {
    auto* generate = find<QToolButton>("Button1");
    auto* copy = find<QPushButton>("BitBtn2");
    ASSERT_EQ(QApplication::focusWidget(), generate);
    // Empty at first, so the first key has to produce a password and each later key a different
    // one.
    QString last = output();
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) {
        SCOPED_TRACE(key);
        QTest::keyClick(generate, key);
        EXPECT_EQ(output().size(), 8);
        EXPECT_NE(output(), last);
        last = output();

        // Replaces the copy of the previous key, so that a key that does nothing cannot pass.
        QGuiApplication::clipboard()->setText("before");
        copy->setFocus();
        QTest::keyClick(copy, key);
        EXPECT_EQ(clipboardText(), output());
        generate->setFocus();
    }
}

TEST_F(MainWindowTest, GeneratesMenuOpensFromTheKeyboard) {
    auto* generate = find<QToolButton>("Button1");
    auto* menu = find<QMenu>("PopupMenu1");
    // The list is typed by its first pair; the second takes the same type.
    for (const auto& [key, modifiers] :
         {std::pair{Qt::Key_Down, Qt::AltModifier}, {Qt::Key_F4, Qt::NoModifier}}) {
        SCOPED_TRACE(key);
        bool shown = false;
        // The menu runs its own loop while it is open: look at it from there, then close it.
        QTimer::singleShot(50, [&] {
            shown = menu->isVisible();
            menu->close();
        });
        QTest::keyClick(generate, key, modifiers);
        EXPECT_TRUE(shown);
        // Holds for both keys, since neither pass clicks Generate.
        EXPECT_TRUE(output().isEmpty()) << "the menu opened without generating";
    }
}

TEST_F(MainWindowTest, MenusKeepTheDesktopsMenuFont) {
    // A font has its size either in points or in pixels and reports -1 for the other, so the text
    // also tells apart fonts that were set in different units.
    const auto face = [](const QFont& f) {
        return f.family().toStdString() + " " + std::to_string(f.pointSizeF()) + "pt " +
               std::to_string(f.pixelSize()) + "px";
    };
    // QApplication::font with a class name gives the font that the platform sets for that kind of
    // widget, which may differ from the general one.
    EXPECT_EQ(face(form->menuBar()->font()), face(QApplication::font("QMenuBar")));
    EXPECT_NE(form->menuBar()->font().pixelSize(), 11);
    for (QAction* a : form->menuBar()->actions())
        EXPECT_EQ(face(a->menu()->font()), face(QApplication::font("QMenu"))) << a->text().toStdString();
    EXPECT_EQ(face(find<QMenu>("PopupMenu1")->font()), face(QApplication::font("QMenu")));
}

TEST_F(MainWindowTest, MemorablePageRepeatsTheKeyword) {
    find<QTabWidget>("PageControl1")->setCurrentIndex(1);
    find<SpinEdit>("SpinEdit1")->setValue(16);
    auto* keyword = find<QLineEdit>("Edit2");
    keyword->clear();
    // The odd capitals are deliberate: the result below has to start with a capital and go on in
    // small letters.
    QTest::keyClicks(keyword, "bRANTEL");
    clickGenerate();
    // Two keywords of 7 letters take 14 of the 16 places; the last two are checked only through
    // the length.
    EXPECT_TRUE(output().startsWith("BrantelBrantel"));
    EXPECT_EQ(output().size(), 16);
}

TEST_F(MainWindowTest, EmptyResultsWarnAfterTheBarShowsZeroBits) {
    clickGenerate();
    // Kept to show that a refused Generate leaves the old password in the field.
    const QString previous = output();

    struct Case {
        const char* name;
        std::function<void()> setUp;
    };
    const Case cases[] = {
        {"every class cleared",
         [&] {
             // The boxes start ticked, so one click on each clears it.
             for (const char* box : {"CheckBox1", "CheckBox2", "CheckBox3", "CheckBox4"})
                 QTest::mouseClick(find<QCheckBox>(box), Qt::LeftButton, {}, QPoint(8, 11));
         }},
        {"only Others, blank",
         [&] {
             // Builds on the case before, which left the other three classes cleared.
             find<QCheckBox>("CheckBox4")->setChecked(true);
             find<QPlainTextEdit>("Memo1")->setPlainText("  ");
         }},
        {"empty keyword",
         [&] {
             find<QTabWidget>("PageControl1")->setCurrentIndex(1);
             find<QLineEdit>("Edit2")->clear();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.setUp();
        QString barWhileWarning;
        const auto box = answerMessageBox([&] {
            // The zero timer can fire only once an event loop runs, and that is the loop of the
            // warning. So the bar is read while the box is still open, which shows that it was
            // updated first.
            QTimer::singleShot(0, [&] { barWhileWarning = barText(); });
            clickGenerate();
        });
        ASSERT_TRUE(box);
        EXPECT_EQ(box->title, "Warning");
        EXPECT_EQ(box->text, "Character set cannot be empty!");
        EXPECT_EQ(box->icon, QMessageBox::Warning);
        EXPECT_EQ(box->buttons, QStringList{"OK"});
        EXPECT_EQ(barWhileWarning, "0 bits");
        // The cover is as wide as the whole bar, so none of the gradient shows.
        EXPECT_EQ(find<QWidget>("Image2")->width(), 470);
        EXPECT_EQ(output(), previous);
    }
}

TEST_F(MainWindowTest, CopyPutsTheFieldOnTheClipboardMarkedSecret) {
    auto* copy = find<QPushButton>("BitBtn2");
    QTest::mouseClick(copy, Qt::LeftButton);
    EXPECT_EQ(clipboardText(), "clipboard before") << "an empty field copies nothing";

    auto* edit = find<QLineEdit>("Edit1");
    QTest::keyClicks(edit, "typed by hand");
    QTest::mouseClick(copy, Qt::LeftButton);
    EXPECT_EQ(clipboardText(), "typed by hand");
    // Copying also selects the text in the field.
    EXPECT_EQ(edit->selectedText(), "typed by hand");
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    // Clipboard managers that know this hint, such as the one of KDE, keep such an entry out of
    // their history.
    EXPECT_EQ(data->data("x-kde-passwordManagerHint"), QByteArray("secret"));
}

TEST_F(MainWindowTest, EveryCopyOfAPasswordIsMarkedSecret) {
    clickGenerate();
    auto* field = find<QLineEdit>("Edit1");
    // Looks at the clipboard anew at each call, and copes with one that holds no data.
    const auto marked = [] {
        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        return data && data->data("x-kde-passwordManagerHint") == "secret";
    };
    // Ctrl+C on a selection of the field.
    field->setFocus();
    field->setSelection(0, 4);
    QTest::keyClick(field, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(clipboardText(), output().left(4));
    EXPECT_TRUE(marked());
    // The Copy of the field's own context menu.
    QGuiApplication::clipboard()->setMimeData(new QMimeData);
    // The clipboard has just been emptied, so the mark of the Ctrl+C above cannot pass for this
    // one.
    field->selectAll();
    // The caller owns the menu that the field creates, hence the unique_ptr.
    std::unique_ptr<QMenu> menu(field->createStandardContextMenu());
    QAction* copy = nullptr;
    // Qt may add the shortcut to the text of the item, so only its start is compared.
    for (QAction* a : menu->actions())
        if (a->text().startsWith("&Copy")) copy = a;
    ASSERT_NE(copy, nullptr);
    copy->trigger();
    EXPECT_EQ(clipboardText(), output());
    EXPECT_TRUE(marked());
}

TEST_F(MainWindowTest, AutoCopyPutsEveryGeneratedPasswordOnTheClipboard) {
    auto* autoCopy = find<QAction>("AutoCopyPassword1");
    autoCopy->trigger();
    ASSERT_TRUE(autoCopy->isChecked());
    clickGenerate();
    EXPECT_EQ(clipboardText(), output());
    EXPECT_EQ(QGuiApplication::clipboard()->mimeData()->data("x-kde-passwordManagerHint"),
              QByteArray("secret"));

    autoCopy->trigger();
    // The next password differs from this one, so an unchanged clipboard shows that the option is
    // off again.
    const QString copied = clipboardText();
    clickGenerate();
    EXPECT_EQ(clipboardText(), copied);
}

TEST_F(MainWindowTest, TypingInTheOutputFieldUpdatesTheBarAtEveryKeystroke) {
    auto* edit = find<QLineEdit>("Edit1");
    edit->setFocus();
    // The keys add up to "aab1". The figures fit 4.70 bits for a small letter, nothing for the
    // second a, and 3.32 for a digit: 4.70, 4.70, 9.40 and 12.72, each rounded.
    const std::pair<char, const char*> steps[] = {
        {'a', "5 bits"}, {'a', "5 bits"}, {'b', "9 bits"}, {'1', "13 bits"}};
    for (const auto& [key, bits] : steps) {
        QTest::keyClick(edit, key);
        EXPECT_EQ(barText(), bits);
    }
    // Takes the 1 away again, so the figure must fall back to that of "aab".
    QTest::keyClick(edit, Qt::Key_Backspace);
    EXPECT_EQ(barText(), "9 bits");
}

TEST_F(MainWindowTest, StrengthBarCoverAndLabel) {
    auto* image1 = find<QWidget>("Image1");
    auto* cover = find<QWidget>("Image2");
    auto* label = find<QLabel>("LabelPercent");

    // Calls the form directly, so the bar is tested without typing or generating.
    form->BitHesapla("a");
    ASSERT_EQ(find<QWidget>("Panel5")->width(), 470);
    // The cover hides the part that is not reached: 451 of 470 leaves 19 pixels of gradient in
    // sight, about 4 percent.
    EXPECT_EQ(cover->width(), 451);
    // The cover sits at the right end and, with the added 1, ends one pixel past the edge of the
    // picture.
    EXPECT_EQ(cover->x(), image1->width() - 451 + 1);
    EXPECT_EQ(cover->y(), image1->y());
    EXPECT_EQ(cover->height(), image1->height());
    EXPECT_EQ(label->text(), "5 bits");
    EXPECT_EQ(label->x(), (image1->width() - label->width()) / 2);
    EXPECT_EQ(label->y(), (image1->height() - label->height()) / 2);
    // The bar stands directly above the action row.
    EXPECT_EQ(find<QWidget>("Panel5")->geometry().bottom() + 1, find<QWidget>("Panel2")->y());

    // The position is kept to show that a longer text widens the label to the right without
    // centring it again.
    const QPoint placed = label->pos();
    const int narrow = label->width();
    form->BitHesapla("abcdefghijklmnopqrstuvwxyzab");
    EXPECT_EQ(label->text(), "132 bits");
    // 132 bits are enough to fill the bar, so nothing is left to cover.
    EXPECT_EQ(cover->width(), 0);
    EXPECT_EQ(label->pos(), placed);
    EXPECT_GT(label->width(), narrow);

    form->BitHesapla("abcdefgh");
    // The bar also goes back down: 470 - 329 leaves 141 pixels in sight, 30 percent.
    EXPECT_EQ(cover->width(), 329);
}

TEST_F(MainWindowTest, GradientIsDrawnAtTheWindowsPixelRatio) {
    const QPixmap& picture = find<PictureBox>("Image1")->picture();
    const qreal ratio = form->devicePixelRatioF();
    // The picture is held in device pixels: at a ratio of 2 it has to be 1000 by 200, or it would
    // be scaled up and blurred.
    ASSERT_EQ(picture.size(), QSize(500, 100) * ratio);
    const QImage image = picture.toImage();
    // Samples the middle row and allows 4 steps in each channel for rounding in the gradient.
    const auto near = [&](int x, QColor expected) {
        const QColor c = image.pixelColor(x, image.height() / 2);
        return std::abs(c.red() - expected.red()) <= 4 && std::abs(c.green() - expected.green()) <= 4 &&
               std::abs(c.blue() - expected.blue()) <= 4;
    };
    EXPECT_TRUE(near(0, QColor(255, 0, 0)));
    // Halfway from red to green the gradient passes through full yellow, not a dark mixture.
    EXPECT_TRUE(near(image.width() / 2, QColor(255, 255, 0)));
    EXPECT_TRUE(near(image.width() - 1, QColor(0, 255, 0)));
}

TEST_F(MainWindowTest, AFailingRandomSourceReachesTheErrorBox) {
    form->setRandomSource(std::make_unique<FailingSource>());
    const auto box = answerMessageBox([&] { clickGenerate(); });
    ASSERT_TRUE(box);
    EXPECT_EQ(box->title, "Quillon");
    EXPECT_EQ(box->icon, QMessageBox::Critical);
    EXPECT_EQ(box->text, "The secure random source failed.");
    // An empty text equals a null QString in Qt; nothing was generated before, so the field must
    // still be empty.
    EXPECT_EQ(output(), QString());
}

TEST_F(MainWindowTest, ExitClosesTheWindow) {
    find<QAction>("Exit1")->trigger();
    // The form is asked after it has closed, so closing must hide it and not delete it.
    EXPECT_FALSE(form->isVisible());
}

TEST_F(MainWindowTest, EveryLineBreakKeyInOthersMakesTheSameBreakAndNoBreakIsDrawn) {
    // Leaves only Others ticked, so the pool is what the text field holds and nothing else.
    for (const char* box : {"CheckBox1", "CheckBox2", "CheckBox3"})
        find<QCheckBox>(box)->setChecked(false);
    // The length makes a stray break all but certain to show: with three characters in the pool,
    // 999 draws would miss one of them with a chance of about 10^-176.
    find<SpinEdit>("SpinEdit1")->setValue(999);
    auto* others = find<QPlainTextEdit>("Memo1");
    const struct {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    } keys[] = {
        {"Enter", Qt::Key_Return, Qt::NoModifier},
        {"Shift+Enter", Qt::Key_Return, Qt::ShiftModifier},
        {"Ctrl+Enter", Qt::Key_Return, Qt::ControlModifier},
        {"Meta+Enter", Qt::Key_Return, Qt::MetaModifier},
        {"Shift+Enter on the keypad", Qt::Key_Enter, Qt::ShiftModifier | Qt::KeypadModifier},
    };
    for (const auto& k : keys) {
        SCOPED_TRACE(k.name);
        others->clear();
        others->setFocus();
        QTest::keyClicks(others, "x");
        QTest::keyClick(others, k.key, k.modifiers);
        QTest::keyClicks(others, "y");
        EXPECT_EQ(form->currentOptions().othersText, "x\ny");
        clickGenerate();
        ASSERT_EQ(output().size(), 999);
        // The two counts add up to the full length only if no other character was drawn.
        EXPECT_EQ(output().count(u'x') + output().count(u'y'), 999);
    }
    // A line separator that is pasted stays a character of the set.
    const QString pasted = QString::fromUtf16(u"p\u2028q\u00A0");
    QGuiApplication::clipboard()->setText(pasted);
    others->clear();
    QTest::keyClick(others, Qt::Key_V, Qt::ControlModifier);
    // toPlainText of the field would turn the line separator into a newline and the no-break space
    // into a plain one, so the options must keep both as they were pasted.
    EXPECT_EQ(form->currentOptions().othersText, pasted);
}

TEST_F(MainWindowTest, GenerateAndCopyShowAFocusMarkWhenTheyHaveTheFocus) {
    auto* generate = find<QToolButton>("Button1");
    auto* copy = find<QPushButton>("BitBtn2");
    auto* field = find<QLineEdit>("Edit1");
    ASSERT_TRUE(generate->hasFocus()) << "the window opens with the focus on Generate";
    // grab paints the widget into a picture, so the test compares what is really drawn and not
    // just the focus state.
    const QImage focusedGenerate = generate->grab().toImage();
    field->setFocus(Qt::OtherFocusReason);
    EXPECT_NE(generate->grab().toImage(), focusedGenerate);

    // Taken while the focus is in the field, as the picture without a mark.
    const QImage plainCopy = copy->grab().toImage();
    copy->setFocus(Qt::MouseFocusReason); // a click gives it the focus
    // Some styles draw the mark only after keyboard use, so the focus given by a mouse is the
    // harder case.
    EXPECT_NE(copy->grab().toImage(), plainCopy);
}
