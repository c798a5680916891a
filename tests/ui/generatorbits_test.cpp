// The line under the options that says what the generator gave, and the clearing of the
// clipboard as the main window shows and sets it.

#include "engine/strength.h"
#include "support/mainwindow.h"
#include "support/modal.h"
#include "support/scriptedsource.h"
#include "ui/generatorbits.h"
#include "ui/multipasswords.h"
#include "ui/spinedit.h"

#include <QAccessible>
#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

class GeneratorBitsTest : public MainWindowFixture {
protected:
    void SetUp() override {
        startMainWindow();
        // A fixed script of words (splitmix64's): the same passwords at every run.
        std::vector<std::uint64_t> words;
        std::uint64_t state = 0;
        for (int i = 0; i < 4096; ++i) {
            std::uint64_t z = state += 0x9E3779B97F4A7C15;
            z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9;
            z = (z ^ (z >> 27)) * 0x94D049BB133111EB;
            words.push_back(z ^ (z >> 31));
        }
        form->setRandomSource(std::make_unique<ScriptedSource>(words));
    }
    void generateOn(int page) {
        find<QTabWidget>("PageControl1")->setCurrentIndex(page);
        // The Passphrase page reads its word list off the window's thread first.
        if (page == 2) {
            ASSERT_TRUE(QTest::qWaitFor(
                [&] { return find<QLabel>("passphraseEntropy")->text().startsWith("Entropy"); }, 10'000));
        }
        QTest::mouseClick(find<QToolButton>("Button1"), Qt::LeftButton);
    }
    QString output() { return find<QLineEdit>("Edit1")->text(); }
    GeneratorBits* line() { return find<GeneratorBits>("bitsLine"); }
};

TEST_F(GeneratorBitsTest, AfterGenerateTheLineSaysTheGeneratorsBitsAndWarnsWhereTheBarSaysMore) {
    EXPECT_FALSE(line()->isVisible()) << "nothing to say before Generate";
    find<SpinEdit>("SpinEdit1")->setValue(16);
    struct Case {
        int page;
        const char* name;
        QString text;
        bool warning;
    };
    const Case cases[] = {
        // 16 × log2 86, more than the bar's estimate of 16 equal characters.
        {0, "Random", "The generator gives 102.8 bits.", false},
        // The keyword is known: only its tail of digits 1 to 9 is drawn.
        {1, "Memorable",
         "The generator gives 6.3 bits: the bar counts characters, not how the password was made.", true},
        // 6 words of a list of 4: 6 × log2 4.
        {2, "Passphrase",
         "The generator gives 12.0 bits: the bar counts characters, not how the password was made.", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        generateOn(c.page);
        ASSERT_FALSE(output().isEmpty());
        EXPECT_TRUE(line()->isVisible());
        EXPECT_EQ(line()->text(), c.text);
        EXPECT_EQ(line()->isWarning(), c.warning);
        EXPECT_EQ(find<QLabel>("generatorBitsIcon")->isVisible(), c.warning);
        // Looked up when first wanted, drawn whenever shown.
        if (c.warning) {
            EXPECT_FALSE(find<QLabel>("generatorBitsIcon")->pixmap().isNull());
        }
        // The bar keeps its estimate of the text.
        EXPECT_EQ(find<QLabel>("LabelPercent")->text(), QString::number(ToplamBit(output())) + " bits");
        // A screen reader reads the line as a label, the warning said as one.
        QAccessibleInterface* read = QAccessible::queryAccessibleInterface(find<QLabel>("generatorBitsLine"));
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->text(QAccessible::Name), (c.warning ? "Warning: " : "") + c.text);
        EXPECT_FALSE(read->state().invisible);
    }
}

TEST_F(GeneratorBitsTest, TheLineIsWithdrawnOnceThePasswordIsEditedAndComesBackWithGenerate) {
    generateOn(1);
    ASSERT_TRUE(line()->isWarning());
    auto* field = find<QLineEdit>("Edit1");
    field->setFocus();
    QTest::keyClick(field, Qt::Key_X);
    // The generator's claim is gone; the guesser's figure takes its place.
    EXPECT_FALSE(line()->text().contains("generator")) << line()->text().toStdString();
    EXPECT_TRUE(line()->text().startsWith("A guesser would need about 2^")) << line()->text().toStdString();

    generateOn(1);
    EXPECT_TRUE(line()->isWarning());
    EXPECT_TRUE(line()->text().startsWith("The generator gives"));
    // A password typed over it is not the generator's either.
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(field, "typed by hand");
    EXPECT_TRUE(line()->text().startsWith("A guesser would need about 2^")) << line()->text().toStdString();
    // An empty field has nothing to estimate.
    field->clear();
    EXPECT_EQ(line()->text(), "");

    // Options that allow no password withdraw it too.
    generateOn(0);
    EXPECT_FALSE(line()->text().isEmpty());
    for (const char* box : {"CheckBox1", "CheckBox2", "CheckBox3", "CheckBox4"})
        find<QAbstractButton>(box)->setChecked(false);
    const auto warning = answerMessageBox([&] { generateOn(0); });
    ASSERT_TRUE(warning.has_value());
    EXPECT_EQ(line()->text(), "");
}

QString clipboardText() {
    return QGuiApplication::clipboard()->text();
}

class WindowClipboardTest : public MainWindowFixture {
protected:
    void SetUp() override {
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        app.writeSettings("[Settings]\nClipboardSeconds=1\n");
        startMainWindow();
    }
    void TearDown() override { QGuiApplication::clipboard()->clear(); }
    QLabel* note() { return find<QLabel>("clipboardNote"); }
    QAction* clearNow() { return find<QAction>("clearClipboardNow"); }
    void generateAndCopy() {
        QTest::mouseClick(find<QToolButton>("Button1"), Qt::LeftButton);
        QTest::mouseClick(find<QPushButton>("BitBtn2"), Qt::LeftButton);
        ASSERT_EQ(clipboardText(), find<QLineEdit>("Edit1")->text());
    }
    static bool clearedSoon() {
        return QTest::qWaitFor([] { return clipboardText().isEmpty(); }, 4000);
    }
};

TEST_F(WindowClipboardTest, ACopyShowsItsCountdownAndIsClearedWhenItsTimeIsUp) {
    EXPECT_TRUE(find<QAction>("clipboardSeconds1")->isChecked()) << "the time of settings.ini is offered";
    EXPECT_FALSE(note()->isVisible());
    EXPECT_FALSE(clearNow()->isEnabled());
    generateAndCopy();
    EXPECT_TRUE(note()->isVisible());
    EXPECT_EQ(note()->text(), "Clipboard clears in 1 s");
    EXPECT_TRUE(clearNow()->isEnabled());
    ASSERT_TRUE(clearedSoon());
    EXPECT_FALSE(note()->isVisible());
    EXPECT_FALSE(clearNow()->isEnabled());
}

TEST_F(WindowClipboardTest, TheAutomaticCopyAndClearClipboardNow) {
    find<QAction>("AutoCopyPassword1")->setChecked(true);
    QTest::mouseClick(find<QToolButton>("Button1"), Qt::LeftButton);
    ASSERT_EQ(clipboardText(), find<QLineEdit>("Edit1")->text());
    ASSERT_TRUE(clearNow()->isEnabled());
    clearNow()->trigger();
    EXPECT_EQ(clipboardText(), "");
    EXPECT_FALSE(note()->isVisible());
}

TEST_F(WindowClipboardTest, TheTimeIsChosenInTheSettingsMenuAndKept) {
    const QStringList offered = {"&Never",      "&10 seconds", "&20 seconds", "&30 seconds",
                                 "&45 seconds", "&60 seconds", "&90 seconds", "1 seconds"};
    QStringList texts;
    for (QAction* item : find<QMenu>("clipboardSecondsMenu")->actions())
        texts << item->text();
    EXPECT_EQ(texts, offered);

    find<QAction>("clipboardSeconds0")->trigger();
    EXPECT_TRUE(app.settingsBytes().contains("ClipboardSeconds=0\r\n"));
    generateAndCopy();
    EXPECT_FALSE(note()->isVisible());
    QTest::qWait(1500);
    EXPECT_EQ(clipboardText(), find<QLineEdit>("Edit1")->text()) << "Never clears nothing";

    find<QAction>("clipboardSeconds45")->trigger();
    EXPECT_TRUE(app.settingsBytes().contains("ClipboardSeconds=45\r\n"));
}

TEST_F(WindowClipboardTest, ACopyFromTheMultiplePasswordWindowIsClearedToo) {
    find<QAction>("GenerateMultiplePasswords1")->trigger();
    auto* window = form->findChild<TFormMultiPassword*>();
    ASSERT_NE(window, nullptr);
    QTest::mouseClick(findIn<QPushButton>(window, "Button1"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window->busy(); }, 10'000));
    auto* list = findIn<QPlainTextEdit>(window, "Memo1");
    list->selectAll();
    list->copy();
    ASSERT_FALSE(clipboardText().isEmpty());
    EXPECT_TRUE(note()->isVisible()) << "the main window shows the wait";
    ASSERT_TRUE(clearedSoon());
}

// A clipboard manager that keeps copies, among the user's processes: the Copy row says
// so from the start, and with the countdown while a clear waits.
TEST_F(MainWindowFixture, TheCopyRowNamesAClipboardManagerThatKeepsCopies) {
    QDir(app.folder.path()).mkpath("processes/4242");
    writeFile(app.folder.filePath("processes/4242/comm"), "diodon\n");
    app.writeSettings("[Settings]\nClipboardSeconds=1\n");
    startMainWindow();
    auto* note = find<QLabel>("clipboardNote");
    ASSERT_TRUE(QTest::qWaitFor([&] { return note->isVisible(); }, 2000));
    EXPECT_EQ(note->text(), "Diodon keeps copies in its history");
    QTest::mouseClick(find<QToolButton>("Button1"), Qt::LeftButton);
    QTest::mouseClick(find<QPushButton>("BitBtn2"), Qt::LeftButton);
    EXPECT_EQ(note->text(), "Clipboard clears in 1 s · Diodon keeps copies in its history");
    ASSERT_TRUE(QTest::qWaitFor([&] { return note->text() == "Diodon keeps copies in its history"; }, 4000));
    EXPECT_NE(clipboardText(), find<QLineEdit>("Edit1")->text()) << "cleared";
}

// Only passwords are secrets: text copied from the Others field is neither counted down
// nor cleared.
TEST_F(WindowClipboardTest, TextOfOtherFieldsIsNoSecret) {
    auto* others = find<QPlainTextEdit>("Memo1");
    others->setPlainText(QStringLiteral("#$%"));
    others->selectAll();
    others->copy();
    EXPECT_EQ(clipboardText(), "#$%");
    EXPECT_FALSE(note()->isVisible());
    EXPECT_FALSE(clearNow()->isEnabled());
    QTest::qWait(1300);
    EXPECT_EQ(clipboardText(), "#$%");
}

// Old passwords go from memory: the field's text at the next Generate, and the
// clipboard's copy once cleared. A text that shares their characters shows it.
TEST_F(WindowClipboardTest, OldPasswordsAreWipedFromMemory) {
    const auto wiped = [](const QString& text) {
        return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c.isNull(); });
    };
    generateAndCopy();
    const QString shown = find<QLineEdit>("Edit1")->text();
    const QString copied = QGuiApplication::clipboard()->text();
    ASSERT_FALSE(wiped(shown));
    ASSERT_FALSE(wiped(copied));
    ASSERT_TRUE(clearedSoon());
    EXPECT_TRUE(wiped(copied)) << "the clipboard's copy, once cleared";
    EXPECT_FALSE(wiped(shown)) << "the field's own text stays while it is shown";
    QTest::mouseClick(find<QToolButton>("Button1"), Qt::LeftButton);
    EXPECT_TRUE(wiped(shown)) << "the field's old text, at the next Generate";
    EXPECT_FALSE(wiped(find<QLineEdit>("Edit1")->text()));
}

TEST_F(WindowClipboardTest, ClosingTheWindowClearsWhatIsStillOurs) {
    generateAndCopy();
    form.reset();
    EXPECT_EQ(clipboardText(), "");
}

} // namespace
