// The Passphrase page, the two Settings items of the Random page, and what they keep in
// settings.ini, driven as a user drives them.

#include "engine/strength.h"
#include "support/expected.h"
#include "support/files.h"
#include "support/mainwindow.h"
#include "support/modal.h"
#include "support/options.h"
#include "tools/windowdriver.h"
#include "ui/main.h"
#include "ui/multipasswords.h"
#include "ui/spinedit.h"
#include "ui/spoolview.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <cmath>
#include <sys/stat.h>

namespace {

// Works on the main window through its widgets. SetUp has already started one window, so a test
// that needs other settings or word lists resets form, changes app and calls startMainWindow()
// again, since these are taken up at the start.
class PassphraseTest : public MainWindowFixture {
protected:
    void SetUp() override { startMainWindow(); }

    QString output() { return find<QLineEdit>("Edit1")->text(); }
    QString entropy() { return find<QLabel>("passphraseEntropy")->text(); }
    QComboBox* wordListBox() { return find<QComboBox>("wordListBox"); }
    // Waits until the page has read its word list, or has said why it could not.
    void waitUntilRead() {
        // The bits line is empty before reading and begins with "Reading" during it. Any other
        // text ends the wait, an error message included, so callers compare the text afterwards.
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return !entropy().isEmpty() && !entropy().startsWith("Reading"); }, 10'000))
            << entropy().toStdString();
    }
    // Chooses "Other file..." in the drop-down with the keyboard and there the file path.
    void chooseFile(const QString& path) {
        wordListBox()->setFocus();
        // End jumps to the last entry, which is "Other file...". The file dialog is modal and
        // opens from within that key press, so its answer has to be arranged around the press.
        answerModal<QFileDialog>([&] { QTest::keyClick(wordListBox(), Qt::Key_End); },
                                 [&](QFileDialog* dialog) {
                                     EXPECT_EQ(dialog->fileMode(), QFileDialog::ExistingFile);
                                     typeFileName(dialog, path);
                                     // accept() is protected in QFileDialog but public in QDialog.
                                     // The call is virtual, so the file dialog's own version still
                                     // runs.
                                     static_cast<QDialog*>(dialog)->accept();
                                 });
        waitUntilRead();
    }
    void clickGenerate() { QTest::mouseClick(find<QToolButton>("Button1"), Qt::LeftButton); }
    void showPassphrasePage() {
        auto* pages = find<QTabWidget>("PageControl1");
        QTest::mouseClick(pages->tabBar(), Qt::LeftButton, {}, pages->tabBar()->tabRect(2).center());
        ASSERT_EQ(pages->currentWidget(), find<QWidget>("passphrasePage"));
    }
    // Replaces the text of a field by typing, as a user does.
    void retype(QWidget* field, const QString& text) {
        // The field passes through an empty text and through each partly typed value. The tests
        // read the page right after this, with no Enter and no change of focus, so values must
        // take effect as they are typed.
        field->setFocus();
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClicks(field, text);
    }
    // Chooses an item of the Settings menu with the keyboard: Alt+S, then its letter.
    void chooseSetting(Qt::Key letter) {
        // Menu shortcuts work only in the active window.
        QApplication::setActiveWindow(form.get());
        auto* menu = find<QMenu>("Settings1");
        QTest::keyClick(form.get(), Qt::Key_S, Qt::AltModifier);
        ASSERT_TRUE(QTest::qWaitFor([&] { return menu->isVisible(); }, 2000)) << "the Settings menu opened";
        QTest::keyClick(menu, letter);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !menu->isVisible(); }, 2000));
    }
    // A pattern of passphrases of words from words, count of them, between separator.
    static QRegularExpression phrases(const QStringList& words, int count, const QString& separator) {
        QStringList escaped;
        // Words and separator are escaped, since a separator such as " + " holds a character with
        // a meaning in patterns.
        for (const QString& w : words)
            escaped << QRegularExpression::escape(w);
        const QString word = '(' + escaped.join('|') + ')';
        // One word, then separator and word count - 1 times, anchored so that the whole text must
        // match. For the words red and blue, a count of 3 and "-" this is
        // (red|blue)(\-(red|blue)){2}.
        return QRegularExpression(QRegularExpression::anchoredPattern(
            QStringLiteral("%1(%2%1){%3}").arg(word, QRegularExpression::escape(separator)).arg(count - 1)));
    }
};

} // namespace

TEST_F(PassphraseTest, ThePageMakesPassphrasesOfTheListAndShowsTheirBits) {
    const QStringList words = TempApp::Words; // the system's list of this test: four words
    EXPECT_EQ(find<QTabWidget>("PageControl1")->tabText(2).remove(u'&'), "Passphrase");
    showPassphrasePage();
    EXPECT_FALSE(find<SpinEdit>("SpinEdit1")->isEnabled()) << "the length does not apply";
    EXPECT_EQ(find<SpinEdit>("wordsSpin")->value(), 6);
    EXPECT_EQ(find<QLineEdit>("separatorEdit")->text(), "-");
    waitUntilRead();
    EXPECT_EQ(entropy(), "Entropy: 12.0 bits, from a list of 4 words"); // 6 × log2 4

    clickGenerate();
    EXPECT_TRUE(phrases(words, 6, "-").match(output()).hasMatch()) << output().toStdString();
    // The bar keeps its estimate; its tooltip says the generator's bits beside it.
    EXPECT_EQ(find<QLabel>("LabelPercent")->text(), QString::number(ToplamBit(output())) + " bits");
    EXPECT_EQ(find<QWidget>("Panel5")->toolTip(),
              QStringLiteral("Estimate: %1 bits; generator: 12.0 bits").arg(ToplamBit(output())));

    // Three words between " + ", capitalised.
    retype(find<SpinEdit>("wordsSpin"), "3");
    // 3 × log2 4. The line follows the typing at once, without a new passphrase.
    EXPECT_EQ(entropy(), "Entropy: 6.0 bits, from a list of 4 words");
    retype(find<QLineEdit>("separatorEdit"), " + ");
    QTest::mouseClick(find<QCheckBox>("capitaliseBox"), Qt::LeftButton);
    clickGenerate();
    EXPECT_TRUE(
        phrases({"Alpha", "Beta", "Gamma", QString::fromUtf8("Délta")}, 3, " + ").match(output()).hasMatch())
        << output().toStdString();
    // The file holds just the three settings that were changed. The quotes keep the spaces at both
    // ends of the separator.
    EXPECT_EQ(app.settingsBytes(), expected::Bom +
                                       "[Settings]\r\nPassphraseWords=3\r\n"
                                       "PassphraseSeparator=\" + \"\r\nPassphraseCapitalise=ON\r\n\r\n");

    // An edited password is no longer the generator's.
    QTest::keyClick(find<QLineEdit>("Edit1"), Qt::Key_X);
    EXPECT_EQ(find<QWidget>("Panel5")->toolTip(),
              QStringLiteral("Estimate: %1 bits").arg(ToplamBit(output())));

    // A list of the user's, chosen as "Other file...".
    const QString mine = app.folder.filePath("mine.list");
    // Lines in the diceware form, dice number, tab, word: the number is not part of the word. Two
    // words give 3 × log2 2 = 3 bits.
    writeFile(mine, "11111\tone\n11112\ttwo\n");
    chooseFile(mine);
    EXPECT_EQ(wordListBox()->currentText(), "mine.list");
    EXPECT_EQ(entropy(), "Entropy: 3.0 bits, from a list of 2 words");
    clickGenerate();
    // Capitals, because the box ticked earlier still applies to the new list.
    EXPECT_TRUE(phrases({"One", "Two"}, 3, " + ").match(output()).hasMatch()) << output().toStdString();
    EXPECT_TRUE(app.settingsBytes().contains("PassphraseWordList=" + mine.toUtf8() + "\r\n"));

    // A list that cannot be used says why on the page; the list read before stays in use.
    writeFile(mine, "one\none\n");
    chooseFile(mine);
    EXPECT_EQ(entropy(),
              "The word list \"" + mine + "\" holds only one word; a passphrase needs two or more.");
    clickGenerate();
    // The file no longer holds these two words, so they come from the list kept in memory.
    EXPECT_TRUE(phrases({"One", "Two"}, 3, " + ").match(output()).hasMatch()) << output().toStdString();

    // Back on the Random page the length applies again.
    find<QTabWidget>("PageControl1")->setCurrentIndex(0);
    EXPECT_TRUE(find<SpinEdit>("SpinEdit1")->isEnabled());
}

TEST_F(PassphraseTest, TheDropDownOffersTheSystemsListsByLanguageAndOtherFiles) {
    // The window goes before its environment changes, and the next one gathers its lists from the
    // new folders.
    form.reset();
    const QString data = QStringLiteral(QUILLON_TEST_DATA "/wordlists/");
    app.environment.wordListFolders = {data + "diceware", data + "xkcdpass"};
    startMainWindow();
    showPassphrasePage();
    QStringList items;
    for (int i = 0; i < wordListBox()->count(); ++i)
        items << wordListBox()->itemText(i);
    // Sorted by the name of the language, with the entry for other files at the end, where
    // chooseFile() expects it.
    EXPECT_EQ(items, QStringList({"English (eff)", "English (eff-short)", "French (fr)", "German (de)",
                                  "Spanish (es)", "Other file..."}));
    waitUntilRead();
    EXPECT_EQ(entropy(), "Entropy: 9.5 bits, from a list of 3 words"); // 6 × log2 3

    // German, chosen with the keyboard past the lists between.
    wordListBox()->setFocus();
    // From "English (eff)" three steps down lead past "eff-short" and "fr" to "de". Each step
    // selects a list on its way, and what is read for those must not win over the last.
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(wordListBox(), Qt::Key_Down);
    EXPECT_EQ(wordListBox()->currentText(), "German (de)");
    waitUntilRead();
    EXPECT_EQ(entropy(), "Entropy: 9.5 bits, from a list of 3 words");
    clickGenerate();
    // The bits line reads the same for the English list and the German one, so it is the words
    // that prove which list is in use.
    EXPECT_TRUE(phrases({"aachener", "aalen", "abart"}, 6, "-").match(output()).hasMatch())
        << output().toStdString();
    // A list of the system is stored by its short name, a file of the user's by its full path.
    EXPECT_TRUE(app.settingsBytes().contains("PassphraseWordList=de\r\n"));

    // A file of one's own joins the drop-down.
    const QString mine = app.folder.filePath("chosen.txt");
    // A plain list, one word a line without dice numbers, is accepted as well.
    writeFile(mine, "red\ngreen\nblue\nyellow\n");
    chooseFile(mine);
    EXPECT_EQ(wordListBox()->currentText(), "chosen.txt");
    // Five lists of the system, the chosen file and "Other file...".
    EXPECT_EQ(wordListBox()->count(), 7);
    EXPECT_EQ(entropy(), "Entropy: 12.0 bits, from a list of 4 words");
    clickGenerate();
    EXPECT_TRUE(phrases({"red", "green", "blue", "yellow"}, 6, "-").match(output()).hasMatch())
        << output().toStdString();

    // Restored at the next start: the name of a list of the system.
    form.reset();
    app.writeSettings(expected::Bom + "[Settings]\r\nPassphraseWordList=es\r\n");
    startMainWindow();
    EXPECT_EQ(wordListBox()->currentText(), "Spanish (es)");
}

TEST_F(PassphraseTest, ANamedPipeOrAFolderIsRefusedAtOnceAndNeverHoldsTheWindow) {
    const QString fifo = app.folder.filePath("fifo");
    // Nobody writes to this pipe, so an ordinary open for reading would block until someone did.
    // The refusal has to come from the kind of file, not from its content.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // Stored, as a path that turned into a pipe after it was chosen.
    form.reset();
    app.writeSettings(expected::Bom + "[Settings]\r\nPassphraseWordList=" + fifo.toUtf8() + "\r\n");
    startMainWindow();
    showPassphrasePage();
    waitUntilRead();
    EXPECT_EQ(entropy(), "The word list \"" + fifo + "\" is not a regular file.");
    // With no list read, Generate says why.
    const auto box = answerMessageBox([&] { clickGenerate(); });
    ASSERT_TRUE(box);
    EXPECT_EQ(box->text, "The word list \"" + fifo + "\" is not a regular file.");

    // A device that would read as an empty file; the message shows that its kind is checked before
    // its content.
    chooseFile("/dev/null");
    EXPECT_EQ(entropy(), "The word list \"/dev/null\" is not a regular file.");
}

TEST_F(PassphraseTest, TheSettingsItemsLeaveOutLookAlikesAndUseEveryClassAndAreKept) {
    auto* lookAlikes = find<QAction>("noLookAlikes");
    auto* each = find<QAction>("eachClass");
    EXPECT_FALSE(lookAlikes->isChecked());
    EXPECT_FALSE(each->isChecked());
    EXPECT_TRUE(lookAlikes->toolTip().contains("0 O o D Q 1 I l | B 8 G 6 S 5 Z 2"))
        << lookAlikes->toolTip().toStdString();

    chooseSetting(Qt::Key_L);
    EXPECT_TRUE(lookAlikes->isChecked());
    EXPECT_EQ(app.settingsBytes(), expected::Bom + "[Settings]\r\nNoLookAlikes=ON\r\n\r\n");
    // Long enough that chance hardly matters: among about 70 characters, a given one is missing
    // from 999 draws less than once in a million times.
    find<SpinEdit>("SpinEdit1")->setValue(999);
    clickGenerate();
    ASSERT_EQ(output().size(), 999);
    for (const QChar c : QStringLiteral("0OoDQ1Il|B8G6S5Z2"))
        EXPECT_FALSE(output().contains(c)) << char(c.unicode());
    // Near neighbours of the excluded characters that must still be drawn: nothing beyond the
    // listed ones is left out.
    EXPECT_TRUE(output().contains(u'3') && output().contains(u'x') && output().contains(u'A'));

    chooseSetting(Qt::Key_E);
    EXPECT_TRUE(each->isChecked());
    // The tightest length for four classes: every password must hold exactly one character of
    // each.
    find<SpinEdit>("SpinEdit1")->setValue(4);
    // The classes without their look-alikes: 4 digits, 24 small letters (no l, o) and 18 capitals
    // (no B, D, G, I, O, Q, S, Z).
    const QStringList classes = {"3479", "abcdefghijkmnpqrstuvwxyz", "ACEFHJKLMNPRTUVWXY",
                                 expected::DefaultOthers};
    // Drawn freely from these 70 characters, only about one password of 4 in 24 would hold all the
    // classes, so a hundred in a row cannot be luck.
    for (int i = 0; i < 100; ++i) {
        clickGenerate();
        ASSERT_TRUE(holdsEach(output(), classes)) << output().toStdString();
    }
    // The generator's bits: log2 of the passwords of 4 that hold each class, 4! × 4 × 24 × 18 × 24.
    EXPECT_TRUE(find<QWidget>("Panel5")->toolTip().endsWith("; generator: 19.9 bits"))
        << find<QWidget>("Panel5")->toolTip().toStdString();

    // A length below the classes is refused with a warning; the password stays.
    find<SpinEdit>("SpinEdit1")->setValue(3);
    // Taken after the length changed and before the click, so the comparison covers the refused
    // click alone.
    const QString before = output();
    const auto box = answerMessageBox([&] { clickGenerate(); });
    ASSERT_TRUE(box);
    EXPECT_EQ(box->title, "Warning");
    EXPECT_EQ(box->icon, QMessageBox::Warning);
    EXPECT_EQ(box->text, "The length must be at least 4 to use each of the 4 chosen classes.");
    EXPECT_EQ(output(), before);
    // Keys stand in the order in which they were first written. Length came in with 999, before
    // EachClass, and its later values 4 and 3 replaced it in place.
    EXPECT_EQ(app.settingsBytes(),
              expected::Bom + "[Settings]\r\nNoLookAlikes=ON\r\nLength=3\r\nEachClass=ON\r\n\r\n");

    // Kept for the next start.
    form.reset();
    startMainWindow();
    EXPECT_TRUE(find<QAction>("noLookAlikes")->isChecked());
    EXPECT_TRUE(find<QAction>("eachClass")->isChecked());

    // Reset to Defaults clears them.
    ASSERT_TRUE(answerMessageBox([&] { find<QAction>("ResettoDefaults1")->trigger(); }, "Yes"));
    EXPECT_FALSE(QFile::exists(app.settingsPath()));
    // A fresh window finds no file and so shows the built-in defaults.
    form.reset();
    startMainWindow();
    EXPECT_FALSE(find<QAction>("noLookAlikes")->isChecked());
    EXPECT_FALSE(find<QAction>("eachClass")->isChecked());
    EXPECT_EQ(find<SpinEdit>("wordsSpin")->value(), 6);
}

TEST_F(PassphraseTest, TheExtrasCountInTheBitsLineGoIntoThePassphrasesAndAreKept) {
    showPassphrasePage();
    waitUntilRead();
    const QStringList words = TempApp::Words;
    // Alpha, beta, gamma and délta have 5, 4, 5 and 5 letters. A character can go before, between
    // or after them, which makes 23 places over the four words.
    const double places = 6 + 5 + 6 + 6; // of one character in each word: its length + 1
    const auto bitsLine = [](double bits) {
        return QStringLiteral("Entropy: %1 bits, from a list of 4 words").arg(bits, 0, 'f', 1);
    };
    retype(find<SpinEdit>("wordsSpin"), "2");
    EXPECT_FALSE(find<QLineEdit>("digitsEdit")->isEnabled());
    QTest::mouseClick(find<QCheckBox>("digitBox"), Qt::LeftButton);
    EXPECT_TRUE(find<QLineEdit>("digitsEdit")->isEnabled());
    // Ways to make it: which of the 2 words takes the digit, one of 23 pairs of word and place,
    // one of 4 for the other word, one of 10 digits. That is 1840, or 10.8 bits.
    EXPECT_EQ(entropy(), bitsLine(std::log2(2 * places * 4 * 10)));
    retype(find<QLineEdit>("digitsEdit"), "7");
    // With a single digit to draw from, the factor 10 falls away: 184 ways, 7.5 bits.
    EXPECT_EQ(entropy(), bitsLine(std::log2(2 * places * 4)));
    clickGenerate();
    const QString phrase = output();
    EXPECT_EQ(phrase.count(u'7'), 1) << phrase.toStdString();
    // With the one 7 taken out, an ordinary passphrase must remain, wherever the digit was put.
    EXPECT_TRUE(phrases(words, 2, "-").match(QString(phrase).remove(u'7')).hasMatch())
        << phrase.toStdString();

    // Separators drawn from a set: the fixed one rests.
    QTest::mouseClick(find<QCheckBox>("separatorsBox"), Qt::LeftButton);
    EXPECT_FALSE(find<QLineEdit>("separatorEdit")->isEnabled());
    retype(find<QLineEdit>("separatorsEdit"), "+=");
    // Two words have one gap, so two separators double the 184 ways to 368, 8.5 bits.
    EXPECT_EQ(entropy(), bitsLine(std::log2(2 * places * 4 * 2)));
    // Words of at most four characters: only "beta", which allows no passphrase.
    retype(find<SpinEdit>("maxLengthSpin"), "4");
    EXPECT_EQ(entropy(), "The word list holds 1 words of 1 to 4 characters; a passphrase needs two or more.");
    // Zero lifts the limit: the bits return to their former value, and the setting is stored as 0.
    retype(find<SpinEdit>("maxLengthSpin"), "0");
    EXPECT_EQ(entropy(), bitsLine(std::log2(2 * places * 4 * 2)));
    const QByteArray stored = app.settingsBytes();
    // Looked up line by line, so the order of the keys in the file does not matter here.
    for (const char* line :
         {"PassphraseDigit=ON\r\n", "PassphraseDigits=\"7\"\r\n", "PassphraseVarySeparators=ON\r\n",
          "PassphraseSeparators=\"+=\"\r\n", "PassphraseMaxWordLength=0\r\n"})
        EXPECT_TRUE(stored.contains(line)) << line << " in " << stored.toStdString();
    EXPECT_FALSE(stored.contains("PassphraseSymbol=")) << "what was never changed is not written";

    // Kept for the next start.
    form.reset();
    startMainWindow();
    EXPECT_TRUE(find<QCheckBox>("digitBox")->isChecked());
    EXPECT_EQ(find<QLineEdit>("digitsEdit")->text(), "7");
    EXPECT_TRUE(find<QCheckBox>("separatorsBox")->isChecked());
    EXPECT_EQ(find<QLineEdit>("separatorsEdit")->text(), "+=");
    EXPECT_FALSE(find<QCheckBox>("symbolBox")->isChecked());

    // A separator that words hold: two ways can give one text, counted off the window's thread.
    showPassphrasePage();
    waitUntilRead();
    // The box was restored as ticked, so this click clears it and the fixed separator applies
    // again.
    QTest::mouseClick(find<QCheckBox>("separatorsBox"), Qt::LeftButton);
    retype(find<QLineEdit>("separatorEdit"), "l");
    // Read before any event is handled: the page shows this text while the count goes on
    // elsewhere, and the bits arrive through the event loop.
    EXPECT_EQ(entropy(), "Counting the passphrases...");
    ASSERT_TRUE(QTest::qWaitFor([&] { return entropy().startsWith("Entropy:"); }, 10'000))
        << entropy().toStdString();
    // The plain product used above does not hold once texts can coincide, so the expected bits
    // come from the engine. These options must mirror the page: two words, "l" between them, and
    // the digit 7.
    PasswordOptions o = passphraseOptions(words.join(u'\n'), 2, "l");
    o.phraseDigit = true;
    o.phraseDigits = "7";
    EXPECT_EQ(entropy(), bitsLine(PasswordBuilder(o).entropy()));
    clickGenerate();
    EXPECT_EQ(output().count(u'7'), 1) << output().toStdString();
}

TEST_F(PassphraseTest, ThePassphraseSettingsAreRestoredAtStart) {
    form.reset();
    const QString mine = app.folder.filePath("mine.list");
    // Written before the window starts, because the stored path is read at the start.
    writeFile(mine, "one\ntwo\nthree\n");
    app.writeSettings(expected::Bom +
                      "[Settings]\r\nPassphraseWords=99\r\nPassphraseSeparator=\" \"\r\n"
                      "PassphraseCapitalise=ON\r\nPassphraseWordList=" +
                      mine.toUtf8() + "\r\n");
    startMainWindow();
    EXPECT_EQ(find<SpinEdit>("wordsSpin")->value(), 40) << "brought into its range";
    EXPECT_EQ(find<QLineEdit>("separatorEdit")->text(), " ");
    EXPECT_TRUE(find<QCheckBox>("capitaliseBox")->isChecked());
    // The entry's data holds the full path, while its text shows the file name alone.
    EXPECT_EQ(wordListBox()->currentData().toString(), mine);
    showPassphrasePage();
    // Generate waits for the list that is being read.
    clickGenerate();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !output().isEmpty(); }, 10'000));
    EXPECT_TRUE(phrases({"One", "Two", "Three"}, 40, " ").match(output()).hasMatch())
        << output().toStdString();
}

TEST_F(PassphraseTest, TheMultiplePasswordWindowMakesAndSavesPassphrases) {
    showPassphrasePage();
    waitUntilRead();
    // Opened while the Passphrase page is in front, so the window makes passphrases with that
    // page's settings and not random passwords.
    find<QAction>("GenerateMultiplePasswords1")->trigger();
    auto* window = form->findChild<TFormMultiPassword*>();
    ASSERT_NE(window, nullptr);
    const auto generate = [&](int count) {
        findIn<SpinEdit>(window, "SpinEdit1")->setValue(count);
        QTest::mouseClick(findIn<QPushButton>(window, "Button1"), Qt::LeftButton);
        // The list is made in the background; busy() falls once the window has taken the result.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !window->busy(); }, 60'000));
    };
    const QRegularExpression pattern = phrases(TempApp::Words, 6, "-");

    generate(10);
    // One passphrase a line, never wrapped, and the status says what the list holds.
    EXPECT_EQ(findIn<QPlainTextEdit>(window, "Memo1")->lineWrapMode(), QPlainTextEdit::NoWrap);
    EXPECT_EQ(findIn<QLabel>(window, "statusLabel")->text(), "Editable list of 10 passphrases.");
    QStringList lines = findIn<QPlainTextEdit>(window, "Memo1")->toPlainText().split('\n');
    // Each passphrase ends with a line break, so splitting ten of them gives an empty eleventh
    // piece.
    EXPECT_TRUE(lines.takeLast().isEmpty());
    ASSERT_EQ(lines.size(), 10);
    for (const QString& line : lines)
        EXPECT_TRUE(pattern.match(line).hasMatch()) << line.toStdString();

    // A long list is kept, shown read-only, and saved in the saved form.
    const int count = int(TFormMultiPassword::EditableLimit) * 2 + 3;
    generate(count);
    auto* view = findIn<SpoolView>(window, "spoolView");
    ASSERT_EQ(view->count(), quint64(count));
    // Both ends, the second record and the middle stand for the rest here; the saved file is later
    // checked line by line.
    for (const quint64 i : {quint64(0), quint64(1), quint64(count / 2), quint64(count - 1)})
        EXPECT_TRUE(pattern.match(view->record(i)).hasMatch()) << view->record(i).toStdString();
    const QString path = app.folder.filePath("phrases.txt");
    answerModal<QFileDialog>(
        [&] { QTest::mouseClick(findIn<QPushButton>(window, "Button2"), Qt::LeftButton); },
        [&](QFileDialog* dialog) {
            typeFileName(dialog, path);
            static_cast<QDialog*>(dialog)->accept();
        });
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window->busy(); }, 60'000));
    const QByteArray file = readFile(path);
    ASSERT_TRUE(file.startsWith(expected::Bom));
    // The mark at the start takes three bytes in UTF-8. The lines end in CR LF, the last one too,
    // which again leaves an empty piece at the end.
    QStringList saved = QString::fromUtf8(file.mid(3)).split("\r\n");
    EXPECT_TRUE(saved.takeLast().isEmpty());
    ASSERT_EQ(saved.size(), count);
    // First and last agree with the view, so the file keeps the order shown.
    EXPECT_EQ(saved.first(), view->record(0));
    EXPECT_EQ(saved.last(), view->record(quint64(count - 1)));
    for (const QString& line : saved)
        ASSERT_TRUE(pattern.match(line).hasMatch()) << line.toStdString();
}

TEST_F(PassphraseTest, APasswordLongerThanTheFieldTakesASmallerFontOrItsTooltip) {
    auto* field = find<QLineEdit>("Edit1");
    // Passwords of one letter, so that their width does not depend on the draw.
    for (const char* name : {"CheckBox1", "CheckBox2", "CheckBox3"})
        find<QCheckBox>(name)->setChecked(false);
    find<QPlainTextEdit>("Memo1")->setPlainText(QStringLiteral("x"));
    // 8 characters fit at the normal size, 28 after the font shrinks, and 200 not even then, so
    // they need the tooltip too. The second 8 proves that both the font and the tooltip go back.
    const struct {
        int length;
        bool smaller;
        bool tooltip;
    } cases[] = {{8, false, false}, {28, true, false}, {200, true, true}, {8, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        find<SpinEdit>("SpinEdit1")->setValue(c.length);
        clickGenerate();
        ASSERT_EQ(output().size(), c.length);
        // 16 pixels is the normal size and 10 the smallest; between them the font gives way before
        // the tooltip is used.
        EXPECT_EQ(field->font().pixelSize() < 16, c.smaller) << field->font().pixelSize();
        EXPECT_GE(field->font().pixelSize(), 10);
        // Measured with the font the field has now, after any shrinking.
        const bool fits = field->fontMetrics().horizontalAdvance(output()) < field->width();
        EXPECT_EQ(fits, !c.tooltip);
        EXPECT_EQ(field->toolTip(), c.tooltip ? output() : QString());
        EXPECT_EQ(field->cursorPosition(), 0) << "the start is shown";
    }
}
