#include "support/expected.h"
#include "support/files.h"
#include "support/mainwindow.h"
#include "support/modal.h"
#include "support/notafile.h"
#include "support/testserver.h"
#include "support/watchdog.h"
#include "ui/main.h"
#include "ui/spinedit.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QSizeGrip>
#include <QStatusBar>
#include <QTest>
#include <QTextCursor>
#include <QTimer>
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <functional>
#include <optional>
#include <sys/stat.h>

namespace {

class SettingsWindowTest : public MainWindowFixture {
protected:
    void start() { startMainWindow(); }
    void typeLength(const QString& text) {
        auto* spin = find<SpinEdit>("SpinEdit1");
        spin->setFocus();
        QTest::keyClick(spin, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(spin, Qt::Key_Backspace);
        QTest::keyClicks(spin, text);
    }
    SpinEdit* length() { return find<SpinEdit>("SpinEdit1"); }
    QPlainTextEdit* others() { return find<QPlainTextEdit>("Memo1"); }
    QAction* autoCopy() { return find<QAction>("AutoCopyPassword1"); }
    // Puts text in the Others field and lets the window save it, once the change is shown.
    void setOthers(const QString& text) {
        others()->setPlainText(text);
        QApplication::processEvents();
    }
};

} // namespace

TEST_F(SettingsWindowTest, FirstChangeWritesTheFileAndLaterChangesKeepTheirPlaces) {
    start();
    EXPECT_FALSE(QFile::exists(app.settingsPath())) << "a start writes nothing";
    typeLength("12");
    EXPECT_EQ(app.settingsBytes(), expected::Bom + "[Settings]\r\nLength=12\r\n\r\n");

    setOthers("abc");
    autoCopy()->trigger();
    typeLength("20");
    EXPECT_EQ(app.settingsBytes(),
              expected::Bom + "[Settings]\r\nLength=20\r\nCharacterSet=abc\r\nAutoCopy=ON\r\n\r\n");
    autoCopy()->trigger();
    EXPECT_EQ(app.settingsBytes(),
              expected::Bom + "[Settings]\r\nLength=20\r\nCharacterSet=abc\r\nAutoCopy=OFF\r\n\r\n");

    // Clearing the field writes 1; a typed 0 is written as it stands until the field loses the focus.
    typeLength("");
    EXPECT_TRUE(app.settingsBytes().contains("Length=1\r\n"));
    typeLength("0");
    EXPECT_TRUE(app.settingsBytes().contains("Length=0\r\n"));
    find<QLineEdit>("Edit1")->setFocus();
    EXPECT_TRUE(app.settingsBytes().contains("Length=1\r\n"));

    // Closing writes nothing.
    const QByteArray before = app.settingsBytes();
    form->close();
    form.reset();
    EXPECT_EQ(app.settingsBytes(), before);
}

TEST_F(SettingsWindowTest, RestoresTheStoredOptions) {
    struct Case {
        const char* name;
        QByteArray file;
        int length;
        bool autoCopy;
        QString others;
    };
    const QString defaultOthers = expected::DefaultOthers;
    const Case cases[] = {
        {"all three", expected::Bom + "[Settings]\r\nLength=12\r\nAutoCopy=ON\r\nCharacterSet=abc\r\n", 12,
         true, "abc"},
        {"length 0", "[Settings]\nLength=0\n", 1, false, defaultOthers},
        {"length 5000", "[Settings]\nLength=5000\n", 999, false, defaultOthers},
        {"length not a number", "[Settings]\nLength=abc\n", 8, false, defaultOthers},
        {"length in hexadecimal", "[Settings]\nLength=0x10\n", 16, false, defaultOthers},
        {"auto-copy in lower case", "[Settings]\nAutoCopy=on\n", 8, false, defaultOthers},
        {"blank Others", "[Settings]\nCharacterSet=   \n", 8, false, defaultOthers},
        {"lower-case section, blanks around key, = and value", "[settings]\r\n   Length  =  12  \r\n", 12,
         false, defaultOthers},
        {"not UTF-8: deleted, defaults", "[Settings]\nCharacterSet=\xE9\xFF\nLength=12\n", 8, false,
         defaultOthers},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        app.writeSettings(c.file);
        start();
        EXPECT_EQ(length()->value(), c.length);
        EXPECT_EQ(autoCopy()->isChecked(), c.autoCopy);
        EXPECT_EQ(others()->toPlainText(), c.others);
        form.reset();
        QFile::remove(app.settingsPath());
    }
}

TEST_F(SettingsWindowTest, StartWritesNothingAndTheNextSaveKeepsUnknownEntries) {
    const QByteArray file = expected::Bom + "; a comment\r\n[settings]\r\n  Length = 12 "
                                            "\r\n\r\nColour=blue\r\n[Other]\r\nkey=value\r\nbare line\r\n";
    app.writeSettings(file);
    start();
    EXPECT_EQ(length()->value(), 12);
    EXPECT_EQ(app.settingsBytes(), file);
    autoCopy()->trigger();
    EXPECT_EQ(app.settingsBytes(), expected::Bom +
                                       "[settings]\r\nLength=12\r\nColour=blue\r\nAutoCopy=ON\r\n\r\n"
                                       "[Other]\r\nkey=value\r\nbare line\r\n\r\n");
}

TEST_F(SettingsWindowTest, OthersOfSeveralLinesReadBackUnchanged) {
    start();
    const QString text = QString::fromUtf8("first \\ line\n\n  third\tline é\n");
    setOthers(text);
    EXPECT_TRUE(app.settingsBytes().contains(
        "CharacterSet=first \\ line\xE2\x80\xA9\xE2\x80\xA9  third\tline \xC3\xA9\xE2\x80\xA9\r\n"));
    form.reset();
    start();
    EXPECT_EQ(others()->toPlainText(), text);
}

TEST_F(SettingsWindowTest, AnOthersChangeNotYetSavedIsSavedWhenTheWindowCloses) {
    start();
    others()->setPlainText("typed just before closing");
    form->close();
    EXPECT_TRUE(app.settingsBytes().contains("CharacterSet=typed just before closing\r\n"));
}

TEST_F(SettingsWindowTest, AFailedSaveIsReportedAndKeepsTheNewValue) {
    start();
    typeLength("12");
    // The data folder turns into a file: nothing can be written there any more.
    ASSERT_TRUE(app.folder.remove());
    QFile blocker(app.folder.path());
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const auto box = answerMessageBox([&] { autoCopy()->trigger(); });
    ASSERT_TRUE(box);
    EXPECT_EQ(box->title, "Quillon");
    EXPECT_EQ(box->icon, QMessageBox::Critical);
    EXPECT_TRUE(box->text.contains("settings.ini")) << box->text.toStdString();
    EXPECT_TRUE(box->text.endsWith('.'));
    EXPECT_TRUE(autoCopy()->isChecked());
    QFile::remove(app.folder.path());
}

TEST_F(SettingsWindowTest, AFailingSaveIsShownOnceUntilASaveWorksAgain) {
    start();
    // The data folder turns into a file: nothing can be written there any more.
    const auto blockFolder = [&] {
        QDir(app.folder.path()).removeRecursively();
        writeFile(app.folder.path(), "not a folder");
    };
    auto* status = find<QStatusBar>("statusBar");
    blockFolder();
    int boxes = 0;
    const auto type = [&](const QString& text) {
        QTimer closer; // counts and closes every error box that typing raises
        QObject::connect(&closer, &QTimer::timeout, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                ++boxes;
                box->done(QMessageBox::Ok);
            }
        });
        closer.start(5);
        others()->setFocus();
        others()->moveCursor(QTextCursor::End);
        QTest::keyClicks(others(), text);
        QApplication::processEvents(); // the Others text is saved once the keystrokes are shown
    };
    type("abc");
    EXPECT_EQ(boxes, 1);
    ASSERT_TRUE(status->isVisible());
    EXPECT_TRUE(status->currentMessage().contains("settings.ini")) << status->currentMessage().toStdString();
    EXPECT_TRUE(others()->toPlainText().endsWith("abc")) << "the values stay in effect";

    // Once a save works again the status goes; a later failure is shown again.
    QFile::remove(app.folder.path());
    QDir().mkpath(app.folder.path());
    type("d");
    EXPECT_EQ(boxes, 1);
    EXPECT_FALSE(status->isVisible());
    EXPECT_TRUE(app.settingsBytes().contains("abcd\r\n"));
    blockFolder();
    type("e");
    EXPECT_EQ(boxes, 2);
    QFile::remove(app.folder.path());
}

TEST_F(SettingsWindowTest, AFailingSaveIsSaidWithinTheWindowsSize) {
    start();
    const QSize window = form->size();
    QDir(app.folder.path()).removeRecursively();
    writeFile(app.folder.path(), "not a folder");
    ASSERT_TRUE(answerMessageBox([&] { autoCopy()->trigger(); }));
    auto* status = find<QStatusBar>("statusBar");
    ASSERT_TRUE(status->isVisible());
    QApplication::processEvents();
    // The fixed-size window keeps its size and its client area, and offers no grip to resize it.
    EXPECT_EQ(form->size(), window);
    EXPECT_EQ(form->centralWidget()->size(), QSize(470, 430));
    EXPECT_TRUE(form->centralWidget()->geometry().contains(
        QRect(status->mapTo(form.get(), QPoint(0, 0)), status->size())));
    for (const QWidget* grip : form->findChildren<QSizeGrip*>())
        EXPECT_FALSE(grip->isVisible());
    // The whole message is at hand, in the tooltip, however long the path.
    EXPECT_EQ(status->toolTip(), status->currentMessage());
    EXPECT_TRUE(status->toolTip().contains(app.folder.path())) << status->toolTip().toStdString();
    QFile::remove(app.folder.path());
}

TEST_F(SettingsWindowTest, ResetToDefaultsAsksThenDeletesTheFileAndStartsTheProgramAgain) {
    start();
    typeLength("12");
    ASSERT_TRUE(QFile::exists(app.settingsPath()));
    auto* reset = find<QAction>("ResettoDefaults1");

    // No, and Escape, change nothing.
    for (int key : {0, int(Qt::Key_Escape)}) {
        const auto box = answerMessageBox([&] { reset->trigger(); }, "No", key);
        ASSERT_TRUE(box);
        EXPECT_EQ(box->title, "Confirmation");
        EXPECT_EQ(box->text, "Restart Application?");
        EXPECT_EQ(box->icon, QMessageBox::Question);
        EXPECT_EQ(box->buttons.size(), 2);
        EXPECT_TRUE(box->buttons.contains("Yes") && box->buttons.contains("No"));
        EXPECT_EQ(box->defaultButton, "Yes");
        EXPECT_TRUE(QFile::exists(app.settingsPath()));
        EXPECT_TRUE(app.shell.programs.isEmpty());
        EXPECT_TRUE(form->isVisible());
    }

    // Each answer has its access key: Alt+N says No.
    QStringList texts;
    answerModal<QMessageBox>([&] { reset->trigger(); },
                             [&](QMessageBox* box) {
                                 for (QAbstractButton* b : box->buttons())
                                     texts << b->text();
                                 QTest::keyClick(box, Qt::Key_N, Qt::AltModifier);
                             });
    EXPECT_EQ(texts.size(), 2);
    for (const QString& text : texts)
        EXPECT_TRUE(text.contains(u'&')) << text.toStdString();
    EXPECT_TRUE(QFile::exists(app.settingsPath()));
    EXPECT_TRUE(form->isVisible());

    const auto box = answerMessageBox([&] { reset->trigger(); }, "Yes");
    ASSERT_TRUE(box);
    EXPECT_FALSE(QFile::exists(app.settingsPath()));
    EXPECT_EQ(app.shell.programs, QStringList{QStringLiteral(QUILLON_EXE)});
    EXPECT_FALSE(form->isVisible());
}

TEST_F(SettingsWindowTest, ResetSaysWhenTheFileCannotBeDeletedAndDoesNotRestart) {
    start();
    // A folder in the file's place cannot be deleted as a file, not even by root.
    QDir().mkpath(app.settingsPath() + "/kept");
    const QList<SeenBox> boxes =
        answerMessageBoxes([&] { find<QAction>("ResettoDefaults1")->trigger(); }, {"Yes", "OK"});
    ASSERT_EQ(boxes.size(), 2);
    EXPECT_EQ(boxes[1].title, "Quillon");
    EXPECT_EQ(boxes[1].icon, QMessageBox::Critical);
    EXPECT_TRUE(boxes[1].text.startsWith("Cannot delete \"" + app.settingsPath() + "\": "))
        << boxes[1].text.toStdString();
    EXPECT_TRUE(app.shell.programs.isEmpty());
    EXPECT_TRUE(form->isVisible());
}

TEST_F(SettingsWindowTest, TheOthersTextIsKeptUnitForUnit) {
    // A no-break space, a line separator, a tab and a line break, as typed.
    const QString typed = QString::fromUtf16(u"a\u00A0b\u2028c\td\ne");
    start();
    setOthers(typed);
    EXPECT_TRUE(app.settingsBytes().contains("CharacterSet=a\xC2\xA0"
                                             "b\xE2\x80\xA8"
                                             "c\td\xE2\x80\xA9"
                                             "e\r\n"))
        << app.settingsBytes().toStdString();
    const QString pool = form->currentOptions().othersText;
    EXPECT_EQ(pool, typed);

    form.reset();
    app.writeSettings(expected::Bom + "[Settings]\r\nCharacterSet=\xC2\xA0\r\n");
    start();
    EXPECT_EQ(form->currentOptions().othersText, QString(QChar(0xA0))) << "a no-break space is not blank";
}

TEST_F(SettingsWindowTest, OnlineHelpAndF1OpenTheProductsHelpPage) {
    TestServer service; // the host of the site, which also answers should the update check ask
    app.environment.serviceHost = service.host();
    start();
    find<QAction>("Help2")->trigger();
    QApplication::setActiveWindow(form.get());
    QTest::keyClick(form.get(), Qt::Key_F1);
    const QString page = "http://" + service.host() + "/help/quillon/";
    EXPECT_EQ(app.shell.urls, QStringList({page, page}));
}

TEST_F(SettingsWindowTest, ASettingsFileThatCannotBeReadGoesBesideOlderCopiesAndTheWindowSaysWhere) {
    const QString path = app.settingsPath();
    writeFile(path + ".bad", "older copy");
    app.writeSettings("[Settings]\r\nLength=12\xFF\r\n");
    start();
    EXPECT_EQ(length()->value(), 8);
    EXPECT_EQ(readFile(path + ".bad"), "older copy");
    EXPECT_EQ(readFile(path + ".bad.2"), "[Settings]\r\nLength=12\xFF\r\n");
    auto* status = find<QStatusBar>("statusBar");
    EXPECT_TRUE(status->isVisible());
    EXPECT_TRUE(status->currentMessage().contains(QDir::toNativeSeparators(path + ".bad.2")))
        << status->currentMessage().toStdString();
}

TEST_F(SettingsWindowTest, ASettingsFileThatIsNoFileIsRefusedAtOnceAndLeftAlone) {
    const QString path = app.settingsPath();
    for (const NotAFile& c : notAFiles()) {
        SCOPED_TRACE(c.name);
        c.make(path);
        std::optional<SeenBox> box;
        {
            const Watchdog watchdog(std::string("the window over ") + c.name, path);
            box = answerMessageBox([&] { form = std::make_unique<TAppForm>(app.environment); }, "OK");
            form->show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        }
        ASSERT_TRUE(box);
        EXPECT_EQ(box->icon, QMessageBox::Critical);
        EXPECT_TRUE(box->text.contains(path)) << box->text.toStdString();
        EXPECT_EQ(length()->value(), 8);
        autoCopy()->trigger(); // a change stays in the window: nothing is written over it
        EXPECT_FALSE(QFileInfo(path).isFile());
        EXPECT_FALSE(QFileInfo::exists(path + ".bad"));
        form.reset();
        QFile::remove(path);
    }
}

TEST_F(SettingsWindowTest, TwoWindowsEachSaveTheirOwnOptionsAndTheLastSaveDecides) {
    // settings.ini is read once, at the start: a change that another window makes is not
    // seen, and the next save of this one writes its own options over it.
    start();
    TAppForm other(app.environment);
    other.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&other));
    typeLength("10");
    EXPECT_TRUE(app.settingsBytes().contains("Length=10\r\n"));
    findIn<QAction>(&other, "noLookAlikes")->trigger();
    EXPECT_EQ(app.settingsBytes(), expected::Bom + "[Settings]\r\nNoLookAlikes=ON\r\n\r\n");
}

// The Others text holds at most MaxOthersText units, whatever brings more: settings.ini at
// the start (a megabyte there once took a minute to lay out), a paste, typing. What is
// past the bound is left out, never half of a character of two units, and the status
// line says so; settings.ini itself is changed only by the next change of the field.
TEST_F(SettingsWindowTest, OthersTakesAtMostItsBoundFromTheFileAPasteOrTyping) {
    constexpr int Bound = TAppForm::MaxOthersText;
    const QString note = QStringLiteral("Others holds at most %1 characters: the rest was left out.")
                             .arg(QLocale().toString(Bound));
    const QString smile = QString::fromUtf8("\xF0\x9F\x98\x80"); // two units
    const auto statusLine = [this] { return find<QStatusBar>("statusBar"); };

    struct FromFile {
        const char* what;
        QByteArray value;
        QString kept;
    };
    const FromFile files[] = {
        {"a megabyte", QByteArray(1 << 20, 'x'), QString(Bound, u'x')},
        {"a character of two units across the bound", QByteArray(Bound - 1, 'y') + smile.toUtf8() + "zz",
         QString(Bound - 1, u'y')},
        {"lines, each break a unit", QByteArray("ab\xE2\x80\xA9").repeated(2000),
         QString("ab\n").repeated(1365) + "a"},
    };
    for (const FromFile& f : files) {
        SCOPED_TRACE(f.what);
        const QByteArray file = expected::Bom + "[Settings]\r\nCharacterSet=" + f.value + "\r\n";
        app.writeSettings(file);
        start();
        EXPECT_EQ(others()->toPlainText(), f.kept);
        EXPECT_TRUE(statusLine()->isVisible());
        EXPECT_EQ(statusLine()->currentMessage(), note);
        EXPECT_EQ(app.settingsBytes(), file) << "a start writes nothing";
        form.reset();
    }

    // Ten megabytes: settings.ini is larger than its bound, and the start says so at once,
    // naming the file, and goes on with the default Others, the file as it was.
    const QByteArray huge =
        expected::Bom + "[Settings]\r\nCharacterSet=" + QByteArray(10 << 20, 'x') + "\r\n";
    app.writeSettings(huge);
    const std::optional<SeenBox> box = answerMessageBox([&] { start(); });
    ASSERT_TRUE(box);
    EXPECT_TRUE(box->text.contains(app.settingsPath())) << box->text.toStdString();
    EXPECT_EQ(others()->toPlainText(), defaultPasswordOptions().othersText);
    EXPECT_EQ(app.settingsBytes(), huge);
    form.reset();

    // A text that fits is taken whole and says nothing.
    app.writeSettings(expected::Bom + "[Settings]\r\nCharacterSet=" + QByteArray(Bound, 'w') + "\r\n");
    start();
    EXPECT_EQ(others()->toPlainText(), QString(Bound, u'w'));
    EXPECT_FALSE(statusLine()->isVisible());

    // Typing past the bound is taken back.
    others()->setFocus();
    others()->moveCursor(QTextCursor::End);
    QTest::keyClicks(others(), "vv");
    EXPECT_EQ(others()->toPlainText(), QString(Bound, u'w'));
    EXPECT_TRUE(statusLine()->isVisible());
    EXPECT_EQ(statusLine()->currentMessage(), note);

    // A paste is cut to the room left, a selection that it replaces counting as room.
    struct Paste {
        const char* what;
        QString before;
        bool selectAll;
        QString pasted;
        QString after;
        bool cut;
    };
    const Paste pastes[] = {
        {"a megabyte into an empty field", {}, false, QString(1 << 20, u'p'), QString(Bound, u'p'), true},
        {"after what is there", QString(100, u'a'), false, QString(Bound, u'p'),
         QString(100, u'a') + QString(Bound - 100, u'p'), true},
        {"over a selection of everything", QString(Bound, u'a'), true, QString(Bound + 1, u'p'),
         QString(Bound, u'p'), true},
        {"not half of a character", QString(Bound - 1, u'a'), false, smile + "p", QString(Bound - 1, u'a'),
         true},
        {"a text that fits", QStringLiteral("ab"), false, QStringLiteral("cd"), QStringLiteral("abcd"),
         false},
    };
    for (const Paste& p : pastes) {
        SCOPED_TRACE(p.what);
        others()->setPlainText(p.before);
        statusLine()->clearMessage();
        ASSERT_FALSE(statusLine()->isVisible());
        others()->moveCursor(QTextCursor::End);
        if (p.selectAll) others()->selectAll();
        QGuiApplication::clipboard()->setText(p.pasted);
        others()->paste();
        EXPECT_EQ(others()->toPlainText(), p.after);
        EXPECT_EQ(statusLine()->isVisible(), p.cut);
    }
    // The next save keeps what the field holds.
    QApplication::processEvents();
    form->close();
    EXPECT_TRUE(app.settingsBytes().contains("CharacterSet=abcd\r\n"));
}
