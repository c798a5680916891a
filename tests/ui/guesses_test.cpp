// The guesser's figure and the breach list as the main window shows them for a password
// typed or edited by hand.

#include "engine/guesses.h"
#include "engine/strength.h"
#include "support/breachfile.h"
#include "support/mainwindow.h"
#include "support/modal.h"
#include "support/scriptedsource.h"
#include "tools/windowdriver.h"
#include "ui/generatorbits.h"

#include <QAccessible>
#include <QAction>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <cmath>

namespace {

const std::vector<BreachMember> Members = {
    {"hunter2", 31046}, {"Tr0ub4dor&3", 232}, {"correcthorsebatterystaple", 384}, {"password", 9545824}};

class GuessesTest : public MainWindowFixture {
protected:
    void SetUp() override { breachList = app.folder.filePath("breaches.txt"); }
    // Starts the window with the breach list of settings.ini, when there is one.
    void startWith(const QString& list) {
        if (!list.isEmpty()) app.writeSettings("[Settings]\r\nBreachList=" + list.toUtf8() + "\r\n");
        startMainWindow();
    }
    void type(const QString& text) {
        auto* field = find<QLineEdit>("Edit1");
        field->setFocus();
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        if (text.isEmpty())
            QTest::keyClick(field, Qt::Key_Delete);
        else
            QTest::keyClicks(field, text);
    }
    GeneratorBits* line() { return find<GeneratorBits>("bitsLine"); }
    QLabel* label() { return find<QLabel>("generatorBitsLine"); }
    // Waits a few seconds for the line to say something with this in it.
    bool lineSaysSoon(const QString& part) {
        return QTest::qWaitFor([&] { return line()->text().contains(part); }, 5000);
    }
    QString guessLine(const QString& password) {
        return QStringLiteral("A guesser would need about 2^%1 guesses")
            .arg(std::lround(estimateGuesses(password).bits));
    }

    QString breachList;
};

TEST_F(GuessesTest, ATypedPasswordGetsTheGuessersFigureWarnedWhereTheBarSaysMore) {
    startWith({});
    struct Case {
        QString password;
        bool warning;
        const char* pattern; // one of the patterns of the tooltip
    };
    const Case cases[] = {
        {"hunter2", true, "a common password or word: \u201chunter\u201d"},
        {"p@ssw0rd", true, "a common word with letters swapped for look-alikes: \u201cp@ssw0rd\u201d"},
        {"zxcvbnm,./", true, "a row of neighbouring keys: \u201czxcvbnm,./\u201d"},
        {"mike1999", true, "a date or year: \u201c1999\u201d"},
        {"abcabcabc", true, ", again"},
        // Random characters: the guesser needs no fewer guesses than the bar says.
        {"kQ7#vL2p!xZ9", false, "characters that fit no pattern: \u201ckQ7#vL2p\u201d"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.password.toStdString());
        type(c.password);
        EXPECT_EQ(line()->text(), guessLine(c.password));
        EXPECT_EQ(line()->isWarning(), c.warning);
        EXPECT_EQ(find<QLabel>("generatorBitsIcon")->isVisible(), c.warning);
        EXPECT_EQ(c.warning, std::lround(estimateGuesses(c.password).bits) < ToplamBit(c.password));
        EXPECT_TRUE(label()->toolTip().startsWith("What a guesser would find:\n"))
            << label()->toolTip().toStdString();
        EXPECT_TRUE(label()->toolTip().contains(QString::fromUtf8(c.pattern)))
            << label()->toolTip().toStdString();
        // The bar keeps its estimate of the text.
        EXPECT_EQ(find<QLabel>("LabelPercent")->text(), QString::number(ToplamBit(c.password)) + " bits");
        // A screen reader reads the line, the warning said as one, and the patterns.
        QAccessibleInterface* read = QAccessible::queryAccessibleInterface(label());
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->text(QAccessible::Name), (c.warning ? "Warning: " : "") + line()->text());
        EXPECT_EQ(read->text(QAccessible::Description), label()->toolTip());
    }
    // A generated password is the generator's: its bits, not the guesser's.
    QTest::mouseClick(find<QToolButton>("Button1"), Qt::LeftButton);
    EXPECT_TRUE(line()->text().startsWith("The generator gives")) << line()->text().toStdString();
    EXPECT_EQ(label()->toolTip(), "");
}

TEST_F(GuessesTest, ATypedPasswordIsLookedUpInTheBreachListOfSettings) {
    writeBreachList(breachList, Members, 100'000);
    startWith(breachList);
    EXPECT_TRUE(find<QAction>("forgetBreachList")->isEnabled());
    const struct {
        QString password;
        QString says;
    } cases[] = {
        {"hunter2", "Found 31,046 times in breaches."},
        {"Tr0ub4dor&3", "Found 232 times in breaches."},
        {"correcthorsebatterystaple", "Found 384 times in breaches."},
        {"gwmf8qbd4k", "Not found in the breach list."},
        {"Hunter2", "Not found in the breach list."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.password.toStdString());
        type(c.password);
        ASSERT_TRUE(lineSaysSoon(c.says)) << line()->text().toStdString();
        EXPECT_EQ(line()->text(), guessLine(c.password) + ". " + c.says);
        if (c.says.startsWith("Found")) {
            EXPECT_TRUE(line()->isWarning());
        }
    }
    // Typing faster than the lookups: the line ends with the last password's count.
    auto* field = find<QLineEdit>("Edit1");
    type("hunter");
    QTest::keyClick(field, Qt::Key_2);
    ASSERT_TRUE(lineSaysSoon("Found 31,046 times"));
    type({});
    EXPECT_EQ(line()->text(), "");
}

TEST_F(GuessesTest, AGeneratedPasswordIsNeverLookedUp) {
    // Learn what Generate makes from a script, then put exactly that in the breach list.
    const std::vector<std::uint64_t> words(256, 0x0123456789ABCDEFull);
    startWith({});
    form->setRandomSource(std::make_unique<ScriptedSource>(words));
    QTest::mouseClick(find<QToolButton>("Button1"), Qt::LeftButton);
    // A copy of its own: the window wipes the password's storage when it goes.
    const QString shown = find<QLineEdit>("Edit1")->text();
    const QString generated(shown.constData(), shown.size());
    ASSERT_FALSE(generated.isEmpty());
    form.reset();
    writeBreachList(breachList, {{generated, 77}, {"hunter2", 5}}, 1000);
    startWith(breachList);
    form->setRandomSource(std::make_unique<ScriptedSource>(words));
    QTest::mouseClick(find<QToolButton>("Button1"), Qt::LeftButton);
    ASSERT_EQ(find<QLineEdit>("Edit1")->text(), generated);
    // The same text typed is found; so a lookup of the generated one would have been too.
    type("hunter2");
    ASSERT_TRUE(lineSaysSoon("Found 5 times"));
    QTest::mouseClick(find<QToolButton>("Button1"), Qt::LeftButton);
    QTest::qWait(300);
    EXPECT_TRUE(line()->text().startsWith("The generator gives")) << line()->text().toStdString();
    EXPECT_FALSE(line()->text().contains("breach")) << line()->text().toStdString();
}

TEST_F(GuessesTest, SettingsChoosesTheBreachListAndForgetsIt) {
    writeBreachList(breachList, Members, 1000);
    startWith({});
    auto* forget = find<QAction>("forgetBreachList");
    EXPECT_FALSE(forget->isEnabled());
    type("hunter2");
    EXPECT_EQ(line()->text(), guessLine("hunter2")) << "no list, no count";
    answerModal<QFileDialog>([&] { find<QAction>("BreachList1")->trigger(); },
                             [&](QFileDialog* dialog) {
                                 EXPECT_EQ(dialog->fileMode(), QFileDialog::ExistingFile);
                                 typeFileName(dialog, breachList);
                                 static_cast<QDialog*>(dialog)->accept();
                             });
    ASSERT_TRUE(QTest::qWaitFor([&] { return app.settingsBytes().contains("BreachList="); }, 5000));
    EXPECT_TRUE(app.settingsBytes().contains("BreachList=" + breachList.toUtf8() + "\r\n"));
    EXPECT_TRUE(forget->isEnabled());
    // The typed password is looked up in the list just chosen.
    EXPECT_TRUE(lineSaysSoon("Found 31,046 times in breaches")) << line()->text().toStdString();

    // A list out of order is refused, naming its line, and the one before stays.
    const QString unsorted = app.folder.filePath("unsorted.txt");
    writeFile(unsorted, breachHash("password") + ":3\r\n" + breachHash("hunter2") + ":4\r\n" +
                            breachHash("letmein") + ":5\r\n");
    std::optional<SeenBox> warning;
    answerModal<QMessageBox>(
        [&] {
            answerModal<QFileDialog>([&] { find<QAction>("BreachList1")->trigger(); },
                                     [&](QFileDialog* dialog) {
                                         typeFileName(dialog, unsorted);
                                         static_cast<QDialog*>(dialog)->accept();
                                     });
            // The list is opened off the window's thread: the warning comes after.
            EXPECT_TRUE(QTest::qWaitFor([&] { return warning.has_value(); }, 5000));
        },
        [&](QMessageBox* box) { warning = answerBox(box, "OK", 0); });
    ASSERT_TRUE(warning.has_value());
    EXPECT_EQ(warning->icon, QMessageBox::Warning);
    EXPECT_TRUE(warning->text.contains("the line at byte 88"))
        << warning->text.toStdString() << " / " << warning->title.toStdString();
    EXPECT_TRUE(app.settingsBytes().contains("BreachList=" + breachList.toUtf8() + "\r\n"));
    type("Tr0ub4dor&3");
    EXPECT_TRUE(lineSaysSoon("Found 232 times in breaches")) << line()->text().toStdString();

    forget->trigger();
    EXPECT_FALSE(forget->isEnabled());
    EXPECT_TRUE(app.settingsBytes().contains("BreachList=\r\n"));
    EXPECT_EQ(line()->text(), guessLine("Tr0ub4dor&3"));
}

TEST_F(GuessesTest, AListThatCannotBeReadAtStartIsSaidWhereItIsUsed) {
    const QString missing = app.folder.filePath("gone.txt");
    startWith(missing);
    type("hunter2");
    ASSERT_TRUE(lineSaysSoon("The breach list could not be searched")) << line()->text().toStdString();
    EXPECT_TRUE(line()->isWarning());
    EXPECT_TRUE(label()->toolTip().contains("Cannot read the breach list \"" + missing + "\""))
        << label()->toolTip().toStdString();
    // Settings keep it: it may be on a disk that is not there yet.
    EXPECT_TRUE(app.settingsBytes().contains("BreachList=" + missing.toUtf8()));
}

} // namespace
