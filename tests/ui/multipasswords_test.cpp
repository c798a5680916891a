/*
 * Drives the window that makes many passwords at once through its real controls, from the main
 * window's action to the bytes of the saved file. Length and character classes come from the main
 * window, the count from this one. A run of up to TFormMultiPassword::EditableLimit passwords
 * lands in the editable Memo1; a longer one goes to a temporary file shown by a SpoolView, so
 * tests pick counts on either side of that limit. A run goes on after the click that starts it, so
 * results may be read only once busy() has ended.
 */
#include "support/expected.h"
#include "support/files.h"
#include "support/mainwindow.h"
#include "support/modal.h"
#include "tools/windowdriver.h"
#include "ui/main.h"
#include "ui/multipasswords.h"
#include "ui/spinedit.h"
#include "ui/spoolview.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <csignal>
#include <optional>
#include <sys/resource.h>
#include <tuple>

namespace {

// Files in the temporary folder that this process holds open (named or not).
int spoolFiles() {
    // Linux lists each open descriptor as a link in /proc/self/fd, and the link of a deleted file
    // still begins with its old folder. QDir::System is needed because Qt otherwise leaves out
    // links whose target is gone. Other files may be open as well, so callers compare with a count
    // taken beforehand.
    int open = 0;
    const QDir fds("/proc/self/fd");
    for (const QString& fd : fds.entryList(QDir::System | QDir::Files | QDir::NoDotAndDotDot))
        if (QFile::symLinkTarget(fds.filePath(fd)).startsWith(QDir::tempPath() + "/")) ++open;
    return open;
}

class MultiPasswordTest : public MainWindowFixture {
protected:
    // The window is looked up among the main window's children, as the action hands nothing back.
    // A failed ASSERT here keeps the test body from running, so tests may use window without
    // checking it.
    void SetUp() override {
        startMainWindow();
        findInMain<QAction>("GenerateMultiplePasswords1")->trigger();
        window = form->findChild<TFormMultiPassword*>();
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    }

    // Both windows use some of the same object names, so the choice of helper matters: SpinEdit1
    // is the number of passwords in this window but their length in the main window, and Memo1 is
    // the list here but the user's own characters there.
    template <class T> T* find(const char* name) { return findIn<T>(window, name); }
    template <class T> T* findInMain(const char* name) { return findIn<T>(form.get(), name); }

    void generate(int count) {
        find<SpinEdit>("SpinEdit1")->setValue(count);
        QTest::mouseClick(find<QPushButton>("Button1"), Qt::LeftButton);
        waitUntilIdle();
    }
    void waitUntilIdle() {
        // Waiting runs the event loop, which lets the window take in the end of the run. A timeout
        // fails the test but leaves only this helper; the caller goes on to its next line.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !window->busy(); }, 60'000));
    }
    QStringList lines() {
        // The list ends with a line break, so splitting gives one empty piece too many. Only that
        // piece is dropped: an empty list gives no lines, and empty lines further up still count.
        QStringList l = find<QPlainTextEdit>("Memo1")->toPlainText().split('\n');
        if (!l.isEmpty() && l.back().isEmpty()) l.removeLast();
        return l;
    }
    QString status() { return find<QLabel>("statusLabel")->text(); }

    // Clicks Save... and answers the file dialog with name in the temporary folder.
    QString save(const QString& name) {
        const QString path = app.folder.filePath(name);
        answerModal<QFileDialog>(
            [&] {
                QTest::mouseClick(find<QPushButton>("Button2"), Qt::LeftButton);
                // The wait belongs inside the action: the file is read as soon as save() returns,
                // so writing must have ended by then.
                waitUntilIdle();
            },
            [&](QFileDialog* dialog) {
                EXPECT_EQ(dialog->nameFilters(), QStringList({"Text File (*.txt)", "Any File (*.*)"}));
                EXPECT_EQ(dialog->defaultSuffix(), "txt");
                typeFileName(dialog, path);
                // QFileDialog::accept() is protected but public in QDialog; the call is virtual,
                // so the file dialog's own version still runs.
                static_cast<QDialog*>(dialog)->accept();
            });
        // This is the name as typed. If the dialog adds .txt, the caller has to add it too.
        return path;
    }

    TFormMultiPassword* window = nullptr;
};

} // namespace

TEST_F(MultiPasswordTest, OpensWithItsDefaults) {
    EXPECT_EQ(window->windowTitle(), "Generate Multiple Passwords");
    EXPECT_FALSE(window->isModal());
    EXPECT_EQ(find<SpinEdit>("SpinEdit1")->value(), 10);
    EXPECT_EQ(find<SpinEdit>("SpinEdit1")->maximum(), 999'999'999);
    EXPECT_TRUE(find<QPlainTextEdit>("Memo1")->toPlainText().isEmpty());
    EXPECT_FALSE(find<QPushButton>("Button2")->isEnabled());
    EXPECT_FALSE(find<QPushButton>("Button2")->icon().isNull());
    // It starts in How many, and Tab follows the layout.
    EXPECT_EQ(QApplication::focusWidget(), find<SpinEdit>("SpinEdit1"));
    QWidget* next = find<SpinEdit>("SpinEdit1");
    for (const char* name : {"Button1", "Memo1"}) { // Save... waits for a list
        // Steps over what a user would not land on: disabled, hidden or unfocusable widgets and
        // Qt's inner parts, such as the line edit of a spin box, which have no name or one
        // starting with qt_. The loop ends even if nothing else fits, as the chain is a ring that
        // leads back to SpinEdit1.
        do
            next = next->nextInFocusChain();
        while (!next->isEnabled() || !next->isVisibleTo(window) || next->focusPolicy() == Qt::NoFocus ||
               next->objectName().isEmpty() || next->objectName().startsWith("qt_"));
        EXPECT_EQ(next->objectName(), name);
    }
    // Several at once, each its own.
    findInMain<QAction>("GenerateMultiplePasswords1")->trigger();
    EXPECT_EQ(form->findChildren<TFormMultiPassword*>().size(), 2);
}

TEST_F(MultiPasswordTest, GeneratesTheCountFromTheMainWindowsOptionsAndReplacesTheList) {
    generate(1);
    EXPECT_EQ(lines().size(), 1);
    generate(10);
    const QStringList first = lines();
    ASSERT_EQ(first.size(), 10);
    for (const QString& line : first) {
        ASSERT_EQ(line.size(), 8);
        for (const QChar c : line)
            EXPECT_TRUE(expected::DefaultPool.contains(c));
    }
    EXPECT_TRUE(find<QPushButton>("Button2")->isEnabled());
    EXPECT_TRUE(status().contains("Editable list")) << status().toStdString();
    generate(10);
    // Ten lines and not twenty: the second run replaces the first.
    EXPECT_EQ(lines().size(), 10);
    EXPECT_NE(lines(), first);
}

TEST_F(MultiPasswordTest, TabMovesOnFromTheListAndReturnPressesAFocusedButton) {
    auto* memo = find<QPlainTextEdit>("Memo1");
    memo->setFocus();
    // A QPlainTextEdit takes Tab as a character by default, so both the unchanged text and the
    // moved focus are checked.
    QTest::keyClick(memo, Qt::Key_Tab);
    EXPECT_TRUE(memo->toPlainText().isEmpty()) << "no tab character";
    EXPECT_NE(QApplication::focusWidget(), memo);

    find<SpinEdit>("SpinEdit1")->setValue(3);
    auto* generate = find<QPushButton>("Button1");
    generate->setFocus();
    QTest::keyClick(generate, Qt::Key_Return);
    waitUntilIdle();
    EXPECT_EQ(lines().size(), 3);
}

TEST_F(MultiPasswordTest, SmallThingsInTheirPlace) {
    generate(1);
    EXPECT_EQ(status(), "Editable list of 1 password.");
    generate(2);
    EXPECT_EQ(status(), "Editable list of 2 passwords.");
    // Generate and Save... stay in sight however small the window is made.
    window->resize(10, 10);
    QApplication::processEvents();
    for (const char* name : {"Button1", "Button2"}) {
        auto* button = find<QPushButton>(name);
        EXPECT_TRUE(window->rect().contains(QRect(button->mapTo(window, QPoint(0, 0)), button->size())))
            << name;
    }
}

TEST_F(MultiPasswordTest, TheProgressBarShowsItsShareAtAnyScale) {
    // Run again by ctest with QT_SCALE_FACTOR set, for the scales of other screens.
    auto* bar = find<QProgressBar>("progressBar");
    bar->show();
    for (const int share : {60, 250, 500}) { // of 1000: 6 %, 25 % and 50 %
        SCOPED_TRACE(share);
        bar->setValue(share);
        // The image is in device pixels and the expected share is taken from its own width, so the
        // check holds at any scale factor.
        const QImage image = bar->grab().toImage();
        const QColor fill = bar->palette().color(QPalette::Highlight);
        int filled = 0;
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, image.height() / 2);
            // Pixels along the middle row count as filled when their hue is near the highlight
            // colour and they are not greyish. This accepts shaded or blended fills and leaves out
            // a grey background.
            filled += std::abs(c.hue() - fill.hue()) < 20 && c.saturation() > 60;
        }
        const double expected = image.width() * share / 1000.0;
        // The bounds are loose because styles draw margins and rounded ends. For 200 pixels and a
        // share of 250, 50 are expected and 28 to 62 pass.
        EXPECT_GE(filled, 0.6 * expected - 2) << "filled " << filled << " of " << image.width();
        EXPECT_LE(filled, 1.2 * expected + 2) << "filled " << filled << " of " << image.width();
    }
}

TEST_F(MultiPasswordTest, LinesOfALongListCanBeSelectedAndCopiedAsSecrets) {
    const int count = int(TFormMultiPassword::EditableLimit) * 2;
    generate(count);
    auto* view = find<SpoolView>("spoolView");
    // Asked for afresh each time, since a new copy replaces the clipboard's data object.
    const auto clipboard = [] { return QGuiApplication::clipboard()->mimeData(); };
    const int line = view->fontMetrics().lineSpacing();
    // A click selects a line, a click with Shift extends the selection to another.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, QPoint(10, line / 2));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::ShiftModifier, QPoint(10, 2 * line + line / 2));
    EXPECT_EQ(view->selectionStart(), 0u);
    EXPECT_EQ(view->selectionSize(), 3u);
    QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(clipboard()->text(), view->record(0) + "\n" + view->record(1) + "\n" + view->record(2));
    // Clipboard managers that know this KDE hint keep such a copy out of their history.
    EXPECT_EQ(clipboard()->data("x-kde-passwordManagerHint"), "secret");

    // Shift and the arrow keys extend it; End then Shift+Up takes the last two lines.
    QTest::keyClick(view, Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(view->selectionSize(), 4u);
    // End without Shift drops the old selection and goes to the last line, so Shift+Up then covers
    // lines count - 2 and count - 1.
    QTest::keyClick(view, Qt::Key_End);
    QTest::keyClick(view, Qt::Key_Up, Qt::ShiftModifier);
    EXPECT_EQ(view->selectionStart(), quint64(count - 2));
    EXPECT_EQ(view->selectionSize(), 2u);
    EXPECT_GT(view->firstVisible(), quint64(count - 100)) << "the selection stays in sight";

    // Everything, with Ctrl+A.
    QTest::keyClick(view, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
    const QStringList copied = clipboard()->text().split(u'\n');
    // Exactly count pieces also means that no line break follows the last password.
    ASSERT_EQ(copied.size(), count);
    EXPECT_EQ(copied.last(), view->record(count - 1));
}

TEST_F(MultiPasswordTest, PasswordsWiderThanTheListScrollAcross) {
    findInMain<SpinEdit>("SpinEdit1")->setValue(400);
    generate(int(TFormMultiPassword::EditableLimit) + 1);
    auto* view = find<SpoolView>("spoolView");
    QScrollBar* across = view->horizontalScrollBar();
    ASSERT_TRUE(across->isVisible());
    // Scrolled fully to the right, the view must reach the end of the text: the largest offset
    // plus the visible width covers at least the whole password.
    EXPECT_GE(across->maximum() + view->viewport()->width(),
              view->fontMetrics().horizontalAdvance(view->record(0)));
    view->setFocus();
    QTest::keyClick(view, Qt::Key_Right);
    EXPECT_GT(across->value(), 0);
}

TEST_F(MultiPasswordTest, ALongListIsKeptInTheRuntimeFolderWhenItHasRoom) {
    // One above EditableLimit is the smallest run that is kept in a file. The test relies on
    // XDG_RUNTIME_DIR being set and having room for it.
    generate(int(TFormMultiPassword::EditableLimit) + 1);
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    EXPECT_TRUE(status().contains("in " + runtime + " until")) << status().toStdString();
}

TEST_F(MultiPasswordTest, ARunThatCannotFitIsRefusedUpFront) {
    // A billion passwords of 999 characters need about a terabyte.
    findInMain<SpinEdit>("SpinEdit1")->setValue(999);
    find<SpinEdit>("SpinEdit1")->setValue(999'999'999);
    const auto box =
        answerMessageBox([&] { QTest::mouseClick(find<QPushButton>("Button1"), Qt::LeftButton); });
    ASSERT_TRUE(box);
    EXPECT_EQ(box->title, "Warning");
    EXPECT_EQ(box->icon, QMessageBox::Warning);
    // Each password takes its 999 characters and 2 bytes of line end: 999,999,999 * 1001 =
    // 1,000,999,998,999 bytes, which divided by 2^30 is 932.25.
    EXPECT_TRUE(box->text.startsWith("999,999,999 passwords need 932.25 GiB of room"))
        << box->text.toStdString();
    EXPECT_TRUE(box->text.contains(QDir::tempPath())) << box->text.toStdString();
    EXPECT_FALSE(window->busy());
    EXPECT_FALSE(find<QPushButton>("Button2")->isEnabled());
}

TEST_F(MultiPasswordTest, ClosingLetsGoOfTheEditableList) {
    generate(5);
    ASSERT_FALSE(find<QPlainTextEdit>("Memo1")->toPlainText().isEmpty());
    // Closing only hides the window, and tests go on using it afterwards. The text must therefore
    // be cleared on closing, or the passwords would stay in the hidden field.
    window->close();
    EXPECT_TRUE(find<QPlainTextEdit>("Memo1")->toPlainText().isEmpty());
}

TEST_F(MultiPasswordTest, MemorableModeWithALengthThatIsAMultipleOfTheKeywordGivesEqualLines) {
    findInMain<QTabWidget>("PageControl1")->setCurrentIndex(1);
    // The keyword Brantel has 7 letters, so 14 is filled by two whole copies and nothing is left
    // over that could differ from line to line.
    findInMain<SpinEdit>("SpinEdit1")->setValue(14);
    generate(10);
    EXPECT_EQ(lines(), QStringList(10, "BrantelBrantel"));
}

TEST_F(MultiPasswordTest, NoClassTickedGivesAnEmptyListThatSavesAsTheMarkAlone) {
    for (const char* box : {"CheckBox1", "CheckBox2", "CheckBox3", "CheckBox4"})
        findInMain<QCheckBox>(box)->setChecked(false);
    generate(10);
    EXPECT_TRUE(find<QPlainTextEdit>("Memo1")->toPlainText().isEmpty());
    // An empty list is still the result of a run, so it can be saved, unlike the empty field of a
    // window just opened.
    ASSERT_TRUE(find<QPushButton>("Button2")->isEnabled());
    const QString path = save("empty.txt");
    EXPECT_EQ(readFile(path), expected::Bom);
    // Qt reports the rights of the current user next to those of the owner, so mode 0600 shows up
    // as these four flags.
    EXPECT_EQ(QFile::permissions(path), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                            QFileDevice::ReadUser | QFileDevice::WriteUser)
        << "readable by its owner only";
}

TEST_F(MultiPasswordTest, SavesTheFieldAsItStandsWithCrLfAndTxtAppended) {
    generate(3);
    const QStringList made = lines();
    auto* memo = find<QPlainTextEdit>("Memo1");
    // The list ends with a line break, so the typed text starts a fourth line. That line has no
    // break of its own, yet the saved file ends it with CR LF as well.
    memo->moveCursor(QTextCursor::End);
    QTest::keyClicks(memo, "typed");
    memo->insertPlainText(QString::fromUtf8(" é"));
    const QString path = save("list");
    EXPECT_TRUE(path.endsWith("list"));
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_EQ(readFile(path + ".txt"),
              expected::Bom + (made.join("\r\n") + "\r\n" + QString::fromUtf8("typed é") + "\r\n").toUtf8());
}

TEST_F(MultiPasswordTest, LargeCountsAreKeptInATemporaryFileShownReadOnlyAndSavedWhole) {
    // Taken before the run, so that the list's own file shows as exactly one more.
    const int before = spoolFiles();
    const int count = int(TFormMultiPassword::EditableLimit) * 3 + 7;
    generate(count);
    auto* view = find<SpoolView>("spoolView");
    EXPECT_TRUE(view->isVisible());
    EXPECT_EQ(view->count(), quint64(count));
    EXPECT_TRUE(status().contains("Read-only view")) << status().toStdString();
    EXPECT_EQ(spoolFiles(), before + 1);
    // It scrolls through every password.
    view->setFocus();
    QTest::keyClick(view, Qt::Key_End);
    EXPECT_GT(view->firstVisible(), quint64(count - 100));

    const QByteArray file = readFile(save("many.txt"));
    ASSERT_TRUE(file.startsWith(expected::Bom));
    // 3 bytes of byte order mark, then 10 for each password: 8 characters, CR and LF.
    ASSERT_EQ(file.size(), 3 + qsizetype(count) * 10);
    // Splitting at LF leaves the CR on each piece, hence chopped(1) below, and an empty piece at
    // the end, which mid(0, count) leaves out.
    const QList<QByteArray> saved = file.mid(3).split('\n');
    EXPECT_EQ(QString::fromLatin1(saved[0].chopped(1)), view->record(0));
    EXPECT_EQ(QString::fromLatin1(saved[count - 1].chopped(1)), view->record(count - 1));
    for (const QByteArray& line : saved.mid(0, count))
        ASSERT_TRUE(line.size() == 9 && line.endsWith('\r'));

    window->close();
    // The file may be closed a little after the window, so its end is waited for rather than
    // expected at once.
    EXPECT_TRUE(QTest::qWaitFor([&] { return spoolFiles() == before; }, 5000)) << "the list is let go of";
}

TEST_F(MultiPasswordTest, ALargeListOfCharactersBeyondAsciiIsSavedAsUtf8) {
    // This leaves only CheckBox4, whose characters are those in the main window's Memo1.
    for (const char* box : {"CheckBox1", "CheckBox2", "CheckBox3"})
        findInMain<QCheckBox>(box)->setChecked(false);
    findInMain<QPlainTextEdit>("Memo1")->setPlainText(QString::fromUtf8("é€"));
    const int count = int(TFormMultiPassword::EditableLimit) + 1;
    generate(count);
    auto* view = find<SpoolView>("spoolView");
    ASSERT_EQ(view->count(), quint64(count));
    const QString last = view->record(count - 1);
    ASSERT_EQ(last.size(), 8);
    // These are é and €, which take 2 and 3 bytes in UTF-8. Lines of 8 characters thus differ in
    // their number of bytes, and the file size says nothing about the count.
    for (const QChar c : last)
        EXPECT_TRUE(c == QChar(0xE9) || c == QChar(0x20AC));
    const QStringList saved = QString::fromUtf8(readFile(save("wide.txt")).mid(3)).split("\r\n");
    ASSERT_EQ(saved.size(), count + 1);
    EXPECT_EQ(saved[0], view->record(0));
    EXPECT_EQ(saved[count - 1], last);
    EXPECT_EQ(saved[count], QString());
}

TEST_F(MultiPasswordTest, AHugeCountRunsOffTheWindowAndCanBeCancelled) {
    const int before = spoolFiles();
    // At 8 characters this run needs 10 bytes for each password, about 9.31 GiB. The machine must
    // have that much room, or the run is refused before it starts and the window never becomes
    // busy.
    find<SpinEdit>("SpinEdit1")->setValue(999'999'999);
    QTest::mouseClick(find<QPushButton>("Button1"), Qt::LeftButton);
    ASSERT_TRUE(window->busy());
    EXPECT_TRUE(find<QPushButton>("cancelButton")->isVisible());
    // The window keeps handling events while the passwords are made.
    int ticks = 0;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] { ++ticks; });
    tick.start(20);
    ASSERT_TRUE(QTest::qWaitFor([&] { return status().contains("Generating"); }, 5000));
    // In 400 ms a 20 ms timer can fire about 20 times. Asking for 5 leaves room for a slow machine
    // but still fails if the run blocks the event loop.
    QTest::qWait(400);
    EXPECT_GE(ticks, 5);
    EXPECT_TRUE(window->busy());

    QTest::mouseClick(find<QPushButton>("cancelButton"), Qt::LeftButton);
    waitUntilIdle();
    EXPECT_TRUE(status().startsWith("Cancelled")) << status().toStdString();
    // Cancelling keeps what was made so far, and that part can be saved.
    const quint64 made = find<SpoolView>("spoolView")->count();
    EXPECT_GT(made, 0u);
    EXPECT_LT(made, 999'999'999u);
    EXPECT_TRUE(find<QPushButton>("Button2")->isEnabled());

    // Closing during a run stops it and removes the list.
    QTest::mouseClick(find<QPushButton>("Button1"), Qt::LeftButton);
    ASSERT_TRUE(window->busy());
    window->close();
    // The run has to be over when close() returns; only letting go of the file may take longer.
    EXPECT_FALSE(window->busy());
    EXPECT_TRUE(QTest::qWaitFor([&] { return spoolFiles() == before; }, 5000)) << "the list is let go of";
}

TEST_F(MultiPasswordTest, AFullDiskWhileSpoolingOrSavingReachesTheErrorBoxAndLeavesNoFile) {
    const int count = int(TFormMultiPassword::EditableLimit) * 20; // 2 MB
    {
        // The limit lasts to the end of this block. It is below the size of the list, so writing
        // fails partway with the system's "File too large".
        FileSizeLimit limit(1024 * 1024);
        find<SpinEdit>("SpinEdit1")->setValue(count);
        const auto box = answerMessageBox([&] {
            QTest::mouseClick(find<QPushButton>("Button1"), Qt::LeftButton);
            waitUntilIdle();
        });
        ASSERT_TRUE(box);
        EXPECT_EQ(box->title, "Quillon");
        EXPECT_TRUE(box->text.contains("File too large")) << box->text.toStdString();
    }
    EXPECT_TRUE(status().startsWith("Stopped by an error:")) << status().toStdString();
    EXPECT_GT(find<SpoolView>("spoolView")->count(), 0u) << "what was made is kept";

    // A list of characters beyond ASCII is converted while it is saved; the saved file
    // may not grow past 64 KiB.
    findInMain<QPlainTextEdit>("Memo1")->setPlainText(QString::fromUtf8("é€"));
    // Beyond-ASCII characters are needed here: an ASCII list can be saved without being written
    // again, as the next test shows, and would never meet the limit.
    findInMain<QCheckBox>("CheckBox1")->setChecked(false);
    generate(count);
    ASSERT_EQ(find<SpoolView>("spoolView")->count(), quint64(count));
    const QString path = app.folder.filePath("full.txt");
    {
        FileSizeLimit limit(64 * 1024);
        const auto box = answerMessageBox([&] { save("full.txt"); });
        ASSERT_TRUE(box);
        EXPECT_TRUE(box->text.contains("full.txt")) << box->text.toStdString();
    }
    EXPECT_FALSE(QFile::exists(path));
    // The hidden files are listed too, so that a half-written file under a temporary name would be
    // noticed.
    EXPECT_EQ(QDir(app.folder.path()).entryList({"*.txt", ".*"}, QDir::Files | QDir::Hidden), QStringList());
}

TEST_F(MultiPasswordTest, ALongAsciiListOnTheTargetsFileSystemIsSavedWithoutWritingItAgain) {
    const int count = int(TFormMultiPassword::EditableLimit) * 10;
    generate(count);
    // Read before saving, to compare the file with what the view showed.
    const QString first = find<SpoolView>("spoolView")->record(0);
    QString path;
    {
        // 1.1 MB saved while no file may grow past 64 KiB: only a new name can do that.
        FileSizeLimit limit(64 * 1024);
        path = save("linked.txt");
    }
    const QByteArray file = readFile(path);
    ASSERT_EQ(file.size(), 3 + qsizetype(count) * 10);
    EXPECT_TRUE(file.startsWith(expected::Bom + first.toLatin1() + "\r\n"));
    EXPECT_EQ(fileMode(path), 0600u);
    EXPECT_EQ(QDir(app.folder.path()).entryList({"*.txt", ".*"}, QDir::Files | QDir::Hidden),
              QStringList{"linked.txt"});

    // A second save copies: two saved lists never share their bytes.
    const QString copy = save("copy.txt");
    EXPECT_EQ(readFile(copy), file);
    window->close();
    EXPECT_EQ(readFile(path), file) << "the saved list stays when the window lets go of its own";
}

TEST_F(MultiPasswordTest, SavesEveryCharacterTheListHoldsAtEveryCount) {
    for (const char* box : {"CheckBox1", "CheckBox2", "CheckBox3"})
        findInMain<QCheckBox>(box)->setChecked(false);
    // A no-break space and a line separator (pasted) are characters of the passwords like any other.
    const QString others = QString::fromUtf16(u"a\u00A0b\u2028");
    findInMain<QPlainTextEdit>("Memo1")->setPlainText(others);
    const QString typed = QString::fromUtf16(u"typed\u00A0by hand");
    // A short list, the longest one that can still be edited and the shortest one kept in a file.
    for (const int count :
         {10, int(TFormMultiPassword::EditableLimit), int(TFormMultiPassword::EditableLimit) + 1}) {
        SCOPED_TRACE(count);
        generate(count);
        const bool editable = count <= int(TFormMultiPassword::EditableLimit);
        if (editable) {
            auto* memo = find<QPlainTextEdit>("Memo1");
            memo->moveCursor(QTextCursor::End);
            memo->insertPlainText(typed);
        }
        const QByteArray file = readFile(save(QString("kept-%1.txt").arg(count)));
        ASSERT_TRUE(file.startsWith(expected::Bom));
        // QPlainTextEdit::toPlainText() turns U+00A0 into a space and U+2028 into a line break, so
        // a save built on that text would fail here.
        EXPECT_TRUE(file.contains("\xC2\xA0"));
        EXPECT_TRUE(file.contains("\xE2\x80\xA8"));
        QStringList saved = QString::fromUtf8(file.mid(3)).split("\r\n");
        // Splitting gives an empty piece after the last CR LF, and an editable list has the typed
        // line besides.
        ASSERT_EQ(saved.size(), count + (editable ? 2 : 1));
        EXPECT_EQ(saved.takeLast(), QString()) << "the last line ends with CR LF too";
        if (editable) {
            EXPECT_EQ(saved.takeLast(), typed);
        }
        for (const QString& line : saved) {
            ASSERT_EQ(line.size(), 8);
            for (const QChar c : line)
                ASSERT_TRUE(others.contains(c)) << int(c.unicode());
        }
    }
}

TEST_F(MultiPasswordTest, TheFileWrittenIsTheOneTheDialogAskedAbout) {
    generate(2);
    // A name that ends in a dot is written as it stands: no other file is replaced unasked.
    writeFile(app.folder.filePath("notes..txt"), "keep");
    const QString path = save("notes.");
    EXPECT_EQ(readFile(app.folder.filePath("notes..txt")), "keep");
    EXPECT_TRUE(readFile(path).startsWith(expected::Bom));

    // A name without an extension gets .txt before the dialog asks about replacing a file.
    writeFile(app.folder.filePath("asked.txt"), "keep");
    std::optional<SeenBox> question;
    answerModal<QFileDialog>([&] { QTest::mouseClick(find<QPushButton>("Button2"), Qt::LeftButton); },
                             [&](QFileDialog* dialog) {
                                 // The replace question opens inside accept(), so it is answered
                                 // from within the answer to the file dialog. "No" leaves that
                                 // dialog open, and reject() is needed to end it.
                                 typeFileName(dialog, app.folder.filePath("asked"));
                                 question =
                                     answerMessageBox([&] { static_cast<QDialog*>(dialog)->accept(); }, "No");
                                 dialog->reject();
                             });
    ASSERT_TRUE(question);
    EXPECT_TRUE(question->text.contains("asked.txt already exists")) << question->text.toStdString();
    EXPECT_EQ(readFile(app.folder.filePath("asked.txt")), "keep");
}

TEST_F(MultiPasswordTest, EnterInHowManyGeneratesAndCtrlSSaves) {
    auto* count = find<SpinEdit>("SpinEdit1");
    // Nothing to save yet: Ctrl+S does nothing.
    QTest::keyClick(window, Qt::Key_S, Qt::ControlModifier);
    // Gives a dialog opened by mistake the time to appear.
    QTest::qWait(300);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    // Return and the keypad's Enter are different keys in Qt, so each is tried with a count of its
    // own.
    for (const auto& [key, typed, lineCount] :
         {std::tuple{Qt::Key_Return, "4", 4}, {Qt::Key_Enter, "6", 6}}) {
        SCOPED_TRACE(typed);
        count->setFocus();
        // Selects the old number so that the typed digit replaces it instead of being added to it.
        QTest::keyClick(count, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(count, typed);
        QTest::keyClick(count, key);
        waitUntilIdle();
        EXPECT_EQ(lines().size(), lineCount);
    }

    const QString path = app.folder.filePath("keys.txt");
    answerModal<QFileDialog>(
        [&] {
            QTest::keyClick(window, Qt::Key_S, Qt::ControlModifier);
            EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(path); }, 2000));
        },
        [&](QFileDialog* dialog) {
            typeFileName(dialog, path);
            static_cast<QDialog*>(dialog)->accept();
        });
    // The last round of the loop made 6 passwords, each ended by CR LF.
    EXPECT_EQ(readFile(path).count("\r\n"), 6);
}

TEST_F(MultiPasswordTest, ALineBreakTypedIntoTheListIsSavedAsALineEnd) {
    generate(1);
    auto* memo = find<QPlainTextEdit>("Memo1");
    memo->setFocus();
    memo->moveCursor(QTextCursor::Start);
    memo->moveCursor(QTextCursor::EndOfLine);
    for (const Qt::KeyboardModifiers modifiers : {Qt::ShiftModifier, Qt::ControlModifier}) {
        // For Shift+Return a Qt text field inserts U+2028 by default. Saving keeps that character
        // as part of a password, so the typed break must be told apart from a pasted one.
        QTest::keyClick(memo, Qt::Key_Return, modifiers);
        QTest::keyClicks(memo, "line");
    }
    const QStringList saved = QString::fromUtf8(readFile(save("typed.txt")).mid(3)).split("\r\n");
    // The first line is the random password and is skipped; the empty piece follows the last CR
    // LF.
    EXPECT_EQ(saved.mid(1), QStringList({"line", "line", ""}));
}

TEST_F(MultiPasswordTest, EscapeClosesTheWindowFromEveryControl) {
    for (const char* name : {"Memo1", "SpinEdit1", "Button1"}) {
        SCOPED_TRACE(name);
        // Each round ends with the window closed, so it is shown again. A control gets keyboard
        // focus only in an active window, hence the wait.
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        QWidget* control = find<QWidget>(name);
        control->setFocus();
        ASSERT_TRUE(control->hasFocus());
        QTest::keyClick(control, Qt::Key_Escape);
        EXPECT_FALSE(window->isVisible());
    }
    // The read-only list of a long run too.
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    generate(int(TFormMultiPassword::EditableLimit) + 1);
    auto* view = find<SpoolView>("spoolView");
    ASSERT_TRUE(view->isVisible());
    view->setFocus();
    ASSERT_TRUE(view->hasFocus());
    QTest::keyClick(view, Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());
}

TEST_F(MultiPasswordTest, EscapeDuringARunAsksFirst) {
    find<SpinEdit>("SpinEdit1")->setValue(999'999'999);
    QTest::mouseClick(find<QPushButton>("Button1"), Qt::LeftButton);
    ASSERT_TRUE(window->busy());
    // The key presses below go to the focused widget, so during a run the focus must sit on a
    // control that is still enabled.
    EXPECT_EQ(window->focusWidget(), find<QPushButton>("cancelButton"));
    const auto escape = [&] { QTest::keyClick(window->focusWidget(), Qt::Key_Escape); };
    // The first answer keeps both window and run, which lets the same run be asked about again
    // below.
    const std::optional<SeenBox> asked = answerMessageBox(escape, "Go On");
    ASSERT_TRUE(asked);
    EXPECT_EQ(asked->icon, QMessageBox::Question);
    EXPECT_EQ(asked->text, "Generating is not finished. Stop it and close the window?");
    EXPECT_EQ(asked->buttons, QStringList({"Stop and Close", "Go On"}));
    EXPECT_EQ(asked->defaultButton, "Stop and Close");
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->busy()) << "the run goes on";

    ASSERT_TRUE(answerMessageBox(escape, "Stop and Close"));
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(window->busy());
    // Stopping by Cancel keeps the passwords made so far; closing throws them away.
    EXPECT_EQ(find<SpoolView>("spoolView")->count(), 0u) << "no password stays behind";
}

TEST_F(MultiPasswordTest, ACopyMadeHereShowsTheCountdownToItsClear) {
    generate(5);
    EXPECT_FALSE(find<QLabel>("clipboardNote")->isVisible()) << "nothing copied yet";
    auto* memo = find<QPlainTextEdit>("Memo1");
    memo->setFocus();
    QTest::keyClick(memo, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(memo, Qt::Key_C, Qt::ControlModifier);
    ASSERT_EQ(QGuiApplication::clipboard()->text(), memo->toPlainText());
    auto* note = find<QLabel>("clipboardNote");
    EXPECT_TRUE(note->isVisible());
    // Both texts are read without handling events in between, so the countdown cannot move on
    // between the two.
    EXPECT_EQ(note->text(), findInMain<QLabel>("clipboardNote")->text()) << "the main window's countdown";
    EXPECT_TRUE(note->text().startsWith("Clipboard clears in")) << note->text().toStdString();
    // Cleared from the main window, to show that this window's note follows a change made
    // elsewhere.
    findInMain<QAction>("clearClipboardNow")->trigger();
    EXPECT_FALSE(note->isVisible());
}

TEST_F(MultiPasswordTest, TheQuestionOfEscapeGoesWhenTheRunEndsMeanwhile) {
    find<SpinEdit>("SpinEdit1")->setValue(999'999'999);
    QTest::mouseClick(find<QPushButton>("Button1"), Qt::LeftButton);
    ASSERT_TRUE(window->busy());
    bool asked = false;
    // The run ends while the question is up (cancelled here, as a finished run ends); the
    // test does not answer it.
    answerModal<QMessageBox>([&] { QTest::keyClick(window->focusWidget(), Qt::Key_Escape); },
                             [&](QMessageBox* question) {
                                 asked = question->text().contains("not finished");
                                 // click() calls the button directly; a simulated mouse click
                                 // would be held back by the modal question.
                                 find<QPushButton>("cancelButton")->click();
                             });
    EXPECT_TRUE(asked);
    EXPECT_FALSE(window->busy());
    // The test gave no answer, so the question must have closed itself, and without closing the
    // window as "Stop and Close" would.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "the question went with the run";
    EXPECT_TRUE(window->isVisible()) << "what was made stays in sight";
    // Nothing runs: Escape closes at once.
    QTest::keyClick(window->focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());
}
