// The Profiles menu of the main window, its dialogs, and Generate under a profile.

#include "base/profiles.h"
#include "base/translations.h"
#include "engine/rules.h"
#include "engine/sites.h"
#include "support/files.h"
#include "support/mainwindow.h"
#include "support/modal.h"
#include "support/notafile.h"
#include "support/watchdog.h"
#include "ui/profiles.h"
#include "ui/spinedit.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCompleter>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFontMetrics>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>

#include <functional>
#include <optional>
#include <sys/stat.h>

namespace {

// These rules leave 75 characters: 26 lower, 26 upper, 10 digits and the 13 specials in the
// brackets. Sixteen free picks from 75 would give 16 x 6.229 = 99.66 bits; the three required
// classes, the required set and the limit on runs bring that down to the 99.43 bits that several
// tests below expect. Changing a rule here means changing those figures and meetsBankRules too.
const QString BankRules =
    QStringLiteral("minlength: 8; maxlength: 16; required: lower; required: upper; required: digit; "
                   "required: [-().&@?'#,/\"+]; max-consecutive: 2");

class ProfilesTest : public MainWindowFixture {
protected:
    QString profilesPath() const { return app.folder.filePath("profiles.ini"); }

    // Generate, and its password: under a profile it comes from off the window's thread.
    void generate() {
        QTest::mouseClick(find<QWidget>("Button1"), Qt::LeftButton, {}, QPoint(20, 10));
        // The click returns while the password is still being made, so the wait keeps a caller
        // from reading the old one. After five seconds the wait gives up and the test is marked as
        // failed, but goes on.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !form->generating(); }, 5000));
    }
    QString password() { return find<QLineEdit>("Edit1")->text(); }

    // The items of the Profiles menu as it shows when opened: text and check mark.
    QStringList menuItems() {
        QMenu* menu = find<QMenu>("profilesMenu");
        // The signal is sent by hand, so the menu brings its items up to date as if it were
        // opening, with no popup that would have to be closed again. The actions are read after
        // it, since the profiles among them may have changed.
        Q_EMIT menu->aboutToShow();
        QStringList items;
        for (const QAction* a : menu->actions())
            if (!a->isSeparator()) items.append((a->isChecked() ? "* " : "") + a->text());
        return items;
    }

    QAction* menuItem(const QString& text) {
        QMenu* menu = find<QMenu>("profilesMenu");
        Q_EMIT menu->aboutToShow();
        // The text must match exactly, mnemonic marks included: "&No profile" is found and "No
        // profile" is not. A profile whose own name holds an ampersand is looked up with it
        // doubled.
        for (QAction* a : menu->actions())
            if (a->text() == text) return a;
        // This records a failure without ending the test, and the caller gets null. A test whose
        // item may be missing checks the pointer with ASSERT_TRUE before it reads from it.
        ADD_FAILURE() << "no item " << text.toStdString();
        return nullptr;
    }
};

// Spells the bank rules out by hand instead of calling the rules engine, so a mistake in the
// parser cannot hide a wrong password. It has to be kept in step with BankRules.
bool meetsBankRules(const QString& p) {
    static const QString special = QStringLiteral("-().&@?'#,/\"+");
    const auto any = [&](auto test) { return std::any_of(p.cbegin(), p.cend(), test); };
    // Two equal characters in a row are allowed and three are not: "aab" passes and "aaa" fails at
    // i = 2. Starting at 2 keeps both look-backs inside the string, and shorter strings skip the
    // loop.
    for (qsizetype i = 2; i < p.size(); ++i)
        if (p[i] == p[i - 1] && p[i] == p[i - 2]) return false;
    return p.size() >= 8 && p.size() <= 16 && any([](QChar c) { return c.isLower(); }) &&
           any([](QChar c) { return c.isUpper(); }) && any([](QChar c) { return c.isDigit(); }) &&
           any([&](QChar c) { return special.contains(c); }) &&
           std::all_of(p.cbegin(), p.cend(),
                       [&](QChar c) { return c.isLetterOrNumber() || special.contains(c); });
}

} // namespace

TEST_F(ProfilesTest, TheMenuStandsBetweenSettingsAndHelp) {
    startMainWindow();
    QStringList titles;
    for (const QAction* a : form->menuBar()->actions())
        titles.append(a->text());
    EXPECT_EQ(titles, (QStringList{"&File", "&Settings", "Pr&ofiles", "&Help"}));
    // With no profiles.ini there are no profile items at all, and the mark stands on "No profile".
    EXPECT_EQ(menuItems(), (QStringList{"* &No profile", "Save &Current Options as Profile...",
                                        "&Add from Site Rules...", "&Manage Profiles..."}));
    EXPECT_FALSE(menuItem("&Manage Profiles...")->isEnabled()); // nothing to manage yet
}

TEST_F(ProfilesTest, SiteRulesShowTheirBitsAndASampleAndGenerateFollowsThem) {
    startMainWindow();
    answerModal<SiteRulesDialog>(
        [&] { menuItem("&Add from Site Rules...")->trigger(); },
        [&](SiteRulesDialog* dialog) {
            // Save is followed through the whole dialog: it is off with no rules, still off with
            // valid rules but no name, and on once both are there.
            auto* save = findIn<QPushButton>(dialog, "saveButton");
            EXPECT_FALSE(save->isEnabled());
            // A misspelt class name makes the text invalid, and the message must quote the word so
            // the user can find it.
            findIn<QPlainTextEdit>(dialog, "rulesEdit")->setPlainText("required: upperr");
            // Once the typing pauses.
            EXPECT_TRUE(QTest::qWaitFor(
                [&] { return findIn<QLabel>(dialog, "figureLabel")->text().contains("'upperr'"); }, 5000));
            findIn<QPlainTextEdit>(dialog, "rulesEdit")->setPlainText(BankRules);
            (void)QTest::qWaitFor(
                [&] {
                    return findIn<QLabel>(dialog, "figureLabel")->text() ==
                           QString("16 characters: 99.43 bits");
                },
                5000);
            // The wait above drops its result on purpose. If it times out, this comparison fails
            // and prints the text that the label really shows, which a bare true or false would
            // not.
            EXPECT_EQ(findIn<QLabel>(dialog, "figureLabel")->text(), QString("16 characters: 99.43 bits"));
            EXPECT_TRUE(meetsBankRules(findIn<QLineEdit>(dialog, "sampleEdit")->text()));
            EXPECT_FALSE(save->isEnabled()); // no name yet
            QTest::keyClicks(findIn<QLineEdit>(dialog, "nameEdit"), "Bank");
            ASSERT_TRUE(save->isEnabled());
            QTest::mouseClick(save, Qt::LeftButton);
        });
    // The rules are stored as they were typed, not rewritten from their parsed form. A fresh store
    // reads the file from disk, so this sees what was saved and not what the window remembers.
    EXPECT_EQ(ProfileStore(profilesPath()).find("Bank")->rules, BankRules);
    // Saving a profile also chooses it: the settings name it, and the menu below has moved its
    // mark from "No profile" to it.
    EXPECT_TRUE(app.settingsBytes().contains("Profile=Bank\r\n"));
    EXPECT_EQ(menuItems(), (QStringList{"&No profile", "* Bank", "Save &Current Options as Profile...",
                                        "&Add from Site Rules...", "&Manage Profiles..."}));

    // The Random page says that the profile is in use, and Generate follows its rules.
    EXPECT_FALSE(find<QCheckBox>("CheckBox1")->isEnabled());
    EXPECT_TRUE(find<QLabel>("profileNote")->isVisible());
    EXPECT_TRUE(find<QLabel>("profileNote")->text().contains("\"Bank\""));
    // The length shown is the rules' maxlength, 16, and not their minlength of 8.
    EXPECT_EQ(find<SpinEdit>("SpinEdit1")->value(), 16);
    // Passwords are random, so one good result proves little; fifty make it likely that a rule
    // broken now and then shows up. The ASSERTs stop at the first bad password and print it.
    for (int i = 0; i < 50; ++i) {
        generate();
        ASSERT_TRUE(meetsBankRules(password())) << password().toStdString();
        ASSERT_EQ(password().size(), 16);
    }
    // Off the window's thread: the click returns before the password is there.
    find<QLineEdit>("Edit1")->clear();
    // The plain click is used here because generate() would wait for the result. The field was
    // emptied first; otherwise the last password of the loop would still be in it and the check
    // for an empty field would fail.
    QTest::mouseClick(find<QWidget>("Button1"), Qt::LeftButton, {}, QPoint(20, 10));
    EXPECT_TRUE(form->generating());
    EXPECT_TRUE(password().isEmpty());
    EXPECT_TRUE(QTest::qWaitFor([&] { return meetsBankRules(password()); }, 5000));
    EXPECT_FALSE(form->generating());
    // The tooltip rounds to one decimal, so 99.43 is shown as 99.4.
    EXPECT_TRUE(find<QWidget>("Panel5")->toolTip().contains("generator: 99.4 bits"))
        << find<QWidget>("Panel5")->toolTip().toStdString();
    EXPECT_TRUE(form->currentOptions().rules); // as the multiple-password window takes them

    // Back to the page's own options.
    QTest::mouseClick(find<QPushButton>("noProfileButton"), Qt::LeftButton);
    EXPECT_TRUE(find<QCheckBox>("CheckBox1")->isEnabled());
    EXPECT_FALSE(find<QLabel>("profileNote")->isVisible());
    // The page's own length is back at 8, so the 16 shown under the profile did not overwrite it.
    EXPECT_EQ(find<SpinEdit>("SpinEdit1")->value(), 8);
    EXPECT_FALSE(form->currentOptions().rules);
    // Going back to the page's options is saved as an empty Profile entry, so the next start does
    // not bring the profile back.
    EXPECT_TRUE(app.settingsBytes().contains("Profile=\r\n"));
}

TEST_F(ProfilesTest, TheChosenProfileIsRestoredAndTheCurrentOptionsSaveAsOne) {
    writeFile(profilesPath(),
              "[Bank]\r\nRules=" + BankRules.toUtf8() + "\r\n\r\n[Mail]\r\nRules=maxlength: 6\r\n");
    // The settings say "mail" while the section is "[Mail]": the chosen profile is found without
    // regard to letter case, and the menu shows the name as the file spells it.
    app.writeSettings("[Settings]\r\nProfile=mail\r\n");
    startMainWindow();
    EXPECT_EQ(menuItems(),
              (QStringList{"&No profile", "Bank", "* Mail", "Save &Current Options as Profile...",
                           "&Add from Site Rules...", "&Manage Profiles..."}));
    generate();
    // The profile has a maxlength and nothing else, and that is the length used: 6, not the page's
    // 8.
    EXPECT_EQ(password().size(), 6);

    // The profile must be left first, because the tick box changed next belongs to the page's own
    // options.
    menuItem("&No profile")->trigger();
    find<QCheckBox>("CheckBox4")->setChecked(false);
    answerModal<QInputDialog>([&] { menuItem("Save &Current Options as Profile...")->trigger(); },
                              [](QInputDialog* ask) {
                                  ask->setTextValue("Letters & digits");
                                  ask->accept();
                              });
    // The page's options turn into rules: its length of 8 becomes both minlength and maxlength,
    // and without CheckBox4 the allowed set is the 62 digits and letters. The lookup uses another
    // letter case on purpose.
    EXPECT_EQ(ProfileStore(profilesPath()).find("letters & digits")->rules,
              "minlength: 8; maxlength: 8; allowed: "
              "[0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz]");
    // A single ampersand in a menu text marks a shortcut letter, so the one in the name has to be
    // doubled to be shown as itself.
    EXPECT_TRUE(menuItem("Letters && digits")->isChecked());
}

TEST_F(ProfilesTest, TheNameDialogWaitsForANameAndShowsItsTitleWhole) {
    startMainWindow();
    for (const char* language : {"en", "de"}) {
        SCOPED_TRACE(language);
        // The program's own texts are English, so that pass installs nothing. The object stays in
        // scope until the end of the pass, so it outlives the dialog that is opened under it.
        const Translators translators = QString::fromLatin1(language) == u"en"
                                            ? Translators()
                                            : installTranslation(QUILLON_TRANSLATIONS, language);
        answerModal<QInputDialog>(
            [&] { find<QAction>("saveProfile")->trigger(); },
            [](QInputDialog* ask) {
                QPushButton* ok = ask->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
                ASSERT_NE(ok, nullptr);
                EXPECT_FALSE(ok->isEnabled()) << "no name yet";
                auto* field = ask->findChild<QLineEdit*>();
                QTest::keyClicks(field, "  ");
                EXPECT_FALSE(ok->isEnabled()) << "blanks are no name";
                QTest::keyClicks(field, "Mail");
                // The field now holds "  Mail": blanks in front of a name do not count against it.
                EXPECT_TRUE(ok->isEnabled());
                field->clear();
                EXPECT_FALSE(ok->isEnabled());
                // The title bar holds its title: at least the text and
                // room for the frame's icon and buttons.
                const int title = QFontMetrics(QApplication::font()).horizontalAdvance(ask->windowTitle());
                // Measured in both languages, since a translated title has another width and the
                // dialog must grow with it.
                EXPECT_GE(ask->width(), title + 100) << ask->windowTitle().toStdString();
                ask->reject();
            });
    }
    // Both passes ended with reject(), so no profile may have been written.
    EXPECT_TRUE(ProfileStore(profilesPath()).profiles().empty());
}

TEST_F(ProfilesTest, UnderAProfileTheNoteHoldsTheRulesOrEndsThemWithAnEllipsisAndTheClassBoxesGiveWay) {
    // Short rules whole; long ones (six required sets of nearly every character, each
    // written out) cut.
    const QByteArray all =
        "!#$%&()*+,./0123456789:<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ^_`abcdefghijklmnopqrstuvwxyz{|}~";
    QByteArray rules = "minlength: 12; maxlength: 40";
    // Each set is the 87 characters of the list less one, at positions 0, 7, 14, 21, 28 and 35:
    // "!", "*", "2", "9", "A" and "H". That makes six different sets of 86 characters. The list
    // itself holds no bracket and no semicolon, the marks that close a set and part one rule from
    // the next.
    for (int i = 0; i < 6; ++i)
        rules += "; required: [" + QByteArray(all).remove(i * 7, 1) + "]";
    writeFile(profilesPath(), "[Short]\r\nRules=minlength: 8; maxlength: 8; required: digit\r\n"
                              "[Long]\r\nRules=" +
                                  rules + "; max-consecutive: 2\r\n");
    startMainWindow();
    auto* note = find<QLabel>("profileNote");
    const struct {
        const char* profile;
        bool cut;
    } cases[] = {{"Short", false}, {"Long", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.profile);
        // No message box (rules that cannot be read) is expected: one would fail the test.
        answerModal<QWidget>([&] { menuItem(c.profile)->trigger(); }, [](QWidget*) {}, 0);
        ASSERT_TRUE(note->isVisible());
        // The wrapped text must need no more height than the label has, so no line is cut off at
        // its lower edge.
        EXPECT_LE(note->heightForWidth(note->width()), note->height()) << note->text().toStdString();
        EXPECT_EQ(note->text().endsWith(QChar(0x2026)), c.cut) << note->text().toStdString();
        // Even when the rules are cut, the profile's name must still be readable in the note.
        EXPECT_TRUE(note->text().contains(QStringLiteral("\"%1\"").arg(c.profile)));
        // The last rule of "Long" is the part most surely lost from the note, so finding it in the
        // tooltip shows that nothing was dropped there. "Short" has no such rule, hence the
        // comparison with c.cut and not with true.
        EXPECT_EQ(note->toolTip().contains("max-consecutive: 2"), c.cut); // the tooltip holds them all
        // The rules choose the characters: no tick says otherwise.
        for (const char* box : {"CheckBox1", "CheckBox2", "CheckBox3", "CheckBox4", "Memo1", "Label1"})
            EXPECT_FALSE(find<QWidget>(box)->isVisible()) << box;
        EXPECT_FALSE(note->geometry().intersects(find<QWidget>("noProfileButton")->geometry()));
    }
    QTest::mouseClick(find<QPushButton>("noProfileButton"), Qt::LeftButton);
    for (const char* box : {"CheckBox1", "CheckBox2", "CheckBox3", "CheckBox4", "Memo1", "Label1"})
        EXPECT_TRUE(find<QWidget>(box)->isVisible()) << box;
    EXPECT_TRUE(find<QCheckBox>("CheckBox1")->isChecked()) << "the page's own ticks come back";
}

TEST_F(ProfilesTest, BitsWantedSetTheLength) {
    startMainWindow();
    auto* bits = find<SpinEdit>("bitsWanted");
    bits->setValue(80);
    // One of 86 characters is worth 6.43 bits: twelve give 77.1, which is too few, and thirteen
    // give 83.5. The length field is locked meanwhile because it follows from the bits.
    EXPECT_EQ(find<SpinEdit>("SpinEdit1")->value(), 13); // 86^12 falls short of 2^80
    EXPECT_FALSE(find<SpinEdit>("SpinEdit1")->isEnabled());
    generate();
    EXPECT_EQ(password().size(), 13);
    // With 62 characters each is worth 5.95 bits: thirteen give 77.4 and fourteen give 83.4. The
    // length must follow a change of the characters without the bits being set again.
    find<QCheckBox>("CheckBox4")->setChecked(false); // 62 characters: 14 of them
    generate();
    EXPECT_EQ(password().size(), 14);
    // Zero means that no bits are asked for, and the length is the user's to set again.
    bits->setValue(0);
    EXPECT_TRUE(find<SpinEdit>("SpinEdit1")->isEnabled());
}

namespace {
// Runs quillon-cli on the window's data folder, to its end.
QString runCli(const QString& folder, const QStringList& args) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The variable points the command at the test's own folder, so both programs work on the same
    // profiles.ini. It is added to the system's environment, which the child process still needs,
    // and must be set before start().
    environment.insert("QUILLON_DATA_FOLDER", folder);
    process.setProcessEnvironment(environment);
    process.start(QUILLON_CLI, args);
    // The wait blocks without running the window's event loop, so the window handles no event
    // while the command changes the file.
    EXPECT_TRUE(process.waitForFinished(20000)) << "quillon-cli did not finish";
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Names a profile in the site-rules window and saves it.
void addFromSiteRules(const QString& name, const QString& rules) {
    QWidget* dialog = QApplication::activeModalWidget();
    findIn<QPlainTextEdit>(dialog, "rulesEdit")->setPlainText(rules);
    findIn<QLineEdit>(dialog, "nameEdit")->setText(name);
    auto* save = findIn<QPushButton>(dialog, "saveButton");
    QTRY_VERIFY_WITH_TIMEOUT(save->isEnabled(), 5000); // once the rules are counted
    QTest::mouseClick(save, Qt::LeftButton);
}
} // namespace

TEST_F(ProfilesTest, TheWindowAndTheCliChangeTheFileTogetherAndLoseNothing) {
    writeFile(profilesPath(), "; mine\r\n[Bank]\r\nRules=" + BankRules.toUtf8() + "\r\n\r\n");
    startMainWindow();
    // The profile is added while the window is already running, so the window can know of it only
    // by reading the file again.
    runCli(app.folder.path(), {"profiles", "add", "Shop", "--rules", "minlength: 10"});
    EXPECT_EQ(menuItems(),
              (QStringList{"* &No profile", "Bank", "Shop", "Save &Current Options as Profile...",
                           "&Add from Site Rules...", "&Manage Profiles..."}))
        << "the menu shows the file's profiles when it opens";

    // The window's next save keeps what the CLI added, and the CLI sees the window's.
    answerModal<SiteRulesDialog>([&] { menuItem("&Add from Site Rules...")->trigger(); },
                                 [](SiteRulesDialog*) { addFromSiteRules("Mail", "maxlength: 6"); });
    // Removing "bank" takes away "[Bank]": the command too matches names without regard to letter
    // case.
    runCli(app.folder.path(), {"profiles", "remove", "bank"});
    runCli(app.folder.path(), {"profiles", "add", "Post", "--rules", "maxlength: 7"});
    answerModal<QInputDialog>([&] { menuItem("Save &Current Options as Profile...")->trigger(); },
                              [](QInputDialog* ask) {
                                  ask->setTextValue("Own");
                                  ask->accept();
                              });
    const QString listed = runCli(app.folder.path(), {"profiles"});
    QStringList names;
    // Each line of the listing starts with the name, and a tab ends it.
    for (const QString& line : listed.split(u'\n', Qt::SkipEmptyParts))
        names.append(line.section(u'\t', 0, 0));
    // New profiles go to the end, whichever program adds them, and removing Bank leaves the order
    // of the others alone.
    EXPECT_EQ(names, (QStringList{"Shop", "Mail", "Post", "Own"}));
    // The comment stood right above "[Bank]", the section that was removed. It must stay, now in
    // front of the next section.
    EXPECT_TRUE(readFile(profilesPath()).startsWith("; mine\r\n[Shop]")) << "the user's comment is kept";
    EXPECT_EQ(menuItems(), (QStringList{"&No profile", "Shop", "Mail", "Post", "* Own",
                                        "Save &Current Options as Profile...", "&Add from Site Rules...",
                                        "&Manage Profiles..."}));
}

TEST_F(ProfilesTest, ReplacingAProfileAndDeletingOneAreAskedFirst) {
    writeFile(profilesPath(), "[Bank]\r\nRules=" + BankRules.toUtf8() + "\r\n\r\n");
    startMainWindow();
    struct Case {
        const char* name;
        bool siteRules; // else the current options
        QString profileName;
        QString answer;
        QString expectedText; // part of the question
        QStringList kept;     // the profiles afterwards
    };
    // The cases build on one another: the first two are cancelled and leave "Bank" as it was, so
    // the third still has it to replace. Afterwards the name is spelt the new way, "bank", and
    // there is still one profile. The third question also quotes the rules that would be lost.
    const Case cases[] = {
        {"site rules, the same name, cancelled",
         true,
         "Bank",
         "Cancel",
         "A profile named \"Bank\" exists already.",
         {"Bank"}},
        {"current options, another letter case, cancelled",
         false,
         "BANK",
         "Cancel",
         "names match without regard to letter case. Replace it with \"BANK\"?",
         {"Bank"}},
        {"site rules, another letter case, replaced",
         true,
         "bank",
         "Replace",
         "Its rules: " + BankRules,
         {"bank"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray before = readFile(profilesPath());
        // The question comes once the name is given, before anything is saved.
        const std::optional<SeenBox> seen = answerMessageBox(
            [&] {
                if (c.siteRules)
                    answerModal<SiteRulesDialog>(
                        [&] { menuItem("&Add from Site Rules...")->trigger(); },
                        [&](SiteRulesDialog*) { addFromSiteRules(c.profileName, "maxlength: 6"); });
                else
                    answerModal<QInputDialog>(
                        [&] { menuItem("Save &Current Options as Profile...")->trigger(); },
                        [&](QInputDialog* input) {
                            input->setTextValue(c.profileName);
                            input->accept();
                        });
            },
            c.answer);
        // The result is empty if no question came up, and nothing below could be read from it.
        ASSERT_TRUE(seen);
        EXPECT_EQ(seen->title, "Replace Profile");
        EXPECT_TRUE(seen->text.contains(c.expectedText)) << seen->text.toStdString();
        EXPECT_EQ(seen->buttons, (QStringList{"Replace", "Cancel"}));
        // Cancel is the default, so pressing Enter without reading does not replace anything.
        EXPECT_EQ(seen->defaultButton, "Cancel");
        QStringList names;
        for (const Profile& p : ProfileStore(profilesPath()).profiles())
            names.append(p.name);
        EXPECT_EQ(names, c.kept);
        if (c.answer == "Cancel") {
            // Comparing the bytes is stricter than comparing names: a cancelled save must not even
            // rewrite the file in another layout.
            EXPECT_EQ(readFile(profilesPath()), before);
        }
    }
    // Only the third case went through, so its rules are the ones stored in place of BankRules.
    EXPECT_EQ(ProfileStore(profilesPath()).find("bank")->rules, "maxlength: 6");

    // Delete asks too: Cancel keeps the profile, Delete removes it.
    answerModal<ManageProfilesDialog>(
        [&] { menuItem("&Manage Profiles...")->trigger(); },
        [&](ManageProfilesDialog* dialog) {
            auto* remove = findIn<QPushButton>(dialog, "deleteButton");
            // Cancel has to come first: it leaves the one profile there for the second round,
            // which deletes it. The count goes from 1 to 0.
            for (const QString answer : {"Cancel", "Delete"}) {
                const auto box = answerMessageBox([&] { remove->click(); }, answer);
                ASSERT_TRUE(box);
                EXPECT_EQ(box->text, "Delete the profile \"bank\"?");
                EXPECT_EQ(box->defaultButton, "Cancel");
                EXPECT_EQ(ProfileStore(profilesPath()).profiles().size(), answer == "Cancel" ? 1u : 0u);
            }
            dialog->accept();
        });
}

TEST_F(ProfilesTest, SectionsThatAreNotUsedAreSaidInTheMenu) {
    // The two names differ in letter case alone, so they count as the same name. The first section
    // is the one used, and the second is reported, not silently dropped.
    writeFile(profilesPath(), "[Bank]\r\nRules=minlength: 8\r\n[bank]\r\nRules=minlength: 9\r\n");
    startMainWindow();
    EXPECT_EQ(menuItems(), (QStringList{"* &No profile", "Some sections of profiles.ini are not used", "Bank",
                                        "Save &Current Options as Profile...", "&Add from Site Rules...",
                                        "&Manage Profiles..."}));
    const QAction* unused = form->findChild<QAction*>("profilesUnused");
    ASSERT_TRUE(unused);
    // The item is a notice and not a command, so it is disabled; its tooltip tells which section
    // is left out and why.
    EXPECT_FALSE(unused->isEnabled());
    EXPECT_TRUE(unused->toolTip().contains("\"bank\"") && unused->toolTip().contains("\"Bank\" comes first"))
        << unused->toolTip().toStdString();
}

TEST_F(ProfilesTest, AProfilesFileThatIsNoFileIsSaidAndLeftAlone) {
    for (const NotAFile& c : notAFiles()) {
        SCOPED_TRACE(c.name);
        c.make(profilesPath());
        {
            // The inner braces end the watchdog as soon as the window is up, so it covers the
            // start alone and not the checks that follow.
            const Watchdog watchdog(std::string("the window over ") + c.name, profilesPath());
            startMainWindow();
        }
        const QAction* problem = menuItem("profiles.ini cannot be read");
        ASSERT_TRUE(problem);
        EXPECT_TRUE(problem->toolTip().contains(profilesPath())) << problem->toolTip().toStdString();
        // With a file that cannot be read, adding a profile is switched off, as saving one would
        // have to write over what stands there.
        EXPECT_FALSE(menuItem("&Add from Site Rules...")->isEnabled());
        // The window goes before the path is cleared, so each case starts with a new window and a
        // path of its own making. The check in between shows that closing did not put a regular
        // file there either.
        form.reset();
        EXPECT_FALSE(QFileInfo(profilesPath()).isFile());
        QFile::remove(profilesPath());
    }
}

namespace {
// The site-rules window on its own, as the Profiles menu opens it.
class SiteRulesTest : public ::testing::Test {
protected:
    // The dialog is shown and not run modally, so the test keeps control and can read and change
    // it between steps. As a member it is new for each test.
    SiteRulesTest() { dialog.show(); }

    template <class T> T* field(const char* name) { return findIn<T>(&dialog, name); }
    // One label carries the bits, the errors and the notices about sites, so the tests tell them
    // apart by their text.
    QString figure() { return field<QLabel>("figureLabel")->text(); }
    QString rules() { return field<QPlainTextEdit>("rulesEdit")->toPlainText(); }
    void typeSite(const QString& site) {
        auto* edit = field<QLineEdit>("siteEdit");
        edit->clear();
        QTest::keyClicks(edit, site);
        QTest::keyClick(edit, Qt::Key_Tab); // leaves the field
        dialog.chooseSite(edit->text());    // as leaving it does where the focus can move
    }
    // Waits until the rules shown are counted.
    void waitForCount() {
        // The end of the count is not the end of the pause in typing: an error may be known by now
        // and still not be shown.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !dialog.counting(); }, 5000));
    }

    SiteRulesDialog dialog;
};

// Whether password meets the rules text, checked the plain way.
bool meetsRules(const QString& password, const QString& text) {
    const PasswordRules rules = parseRules(text);
    const std::string p = password.toStdString();
    const LengthRange range = lengthRange(rules);
    if (int(p.size()) < range.low || int(p.size()) > range.high) return false;
    if (p.find_first_not_of(rulesCharacters(rules)) != std::string::npos) return false;
    for (const std::string& required : rules.required)
        if (p.find_first_of(required) == std::string::npos) return false;
    int run = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        // The length of the current run of equal characters: "aab" gives 1, 2, 1. With a limit of
        // 2, "aaa" reaches 3 and fails; without a limit the run is not looked at.
        run = i > 0 && p[i] == p[i - 1] ? run + 1 : 1;
        if (rules.maxConsecutive && run > *rules.maxConsecutive) return false;
    }
    return true;
}
} // namespace

TEST_F(SiteRulesTest, AKnownSiteFillsTheRulesTheNameAndASample) {
    const QString bank = findSite(u"bankofamerica.com")->rules;
    // A subdomain finds its parent's rules; the name is the site's.
    typeSite("login.BankOfAmerica.com");
    EXPECT_EQ(rules(), bank);
    EXPECT_EQ(field<QLineEdit>("nameEdit")->text(), "bankofamerica.com");
    waitForCount();
    // The expected figure is worked out from the site's own rules, so the test needs no fixed
    // number of bits, but it does rely on a length of 20.
    EXPECT_EQ(figure(), QString("20 characters: %1 bits").arg(rulesEntropy(parseRules(bank), 20), 0, 'f', 2));
    EXPECT_TRUE(meetsRules(field<QLineEdit>("sampleEdit")->text(), bank))
        << field<QLineEdit>("sampleEdit")->text().toStdString();
    EXPECT_TRUE(field<QPushButton>("saveButton")->isEnabled());

    // Another site: the name follows while the user has not typed one of their own.
    typeSite("signin.ea.com");
    EXPECT_EQ(field<QLineEdit>("nameEdit")->text(), "signin.ea.com");
    // From here the name counts as the user's own, so choosing another site changes the rules and
    // leaves "Games" alone.
    field<QLineEdit>("nameEdit")->setText("Games");
    typeSite("ea.com");
    EXPECT_EQ(rules(), findSite(u"ea.com")->rules);
    EXPECT_EQ(field<QLineEdit>("nameEdit")->text(), "Games");
    waitForCount();
    EXPECT_TRUE(meetsRules(field<QLineEdit>("sampleEdit")->text(), rules()));

    // An unknown site changes nothing, and says so.
    typeSite("no-such-site.invalid");
    EXPECT_EQ(rules(), findSite(u"ea.com")->rules);
    EXPECT_TRUE(figure().startsWith("No rules are known for \"no-such-site.invalid\"."))
        << figure().toStdString();

    // The completion offers the known sites that hold what is typed.
    QCompleter* completer = field<QLineEdit>("siteEdit")->completer();
    ASSERT_TRUE(completer);
    // "ofamerica" stands in the middle of both names, so this passes only if the completion
    // matches inside a name and not just at its start. Setting the prefix directly needs no popup.
    completer->setCompletionPrefix("ofamerica");
    QStringList offered;
    for (int row = 0; row < completer->completionModel()->rowCount(); ++row)
        offered.append(completer->completionModel()->index(row, 0).data().toString());
    EXPECT_EQ(offered, (QStringList{"bankofamerica.com", "prepaid.bankofamerica.com"}));
}

TEST_F(SiteRulesTest, ErrorsWaitUntilTheTypingPauses) {
    // An interval far longer than the five-second waits below: an error that appears under it did
    // not wait for the pause.
    dialog.setPauseInterval(60000);
    auto* edit = field<QPlainTextEdit>("rulesEdit");
    QTest::keyClicks(edit, "minlength: 8; required: upp");
    waitForCount();
    // Counted, and not yet said: the word may still be typed on.
    EXPECT_FALSE(figure().contains("Invalid")) << figure().toStdString();
    // Save does not wait for the pause: rules that do not parse cannot be saved, even while their
    // error is still held back.
    EXPECT_FALSE(field<QPushButton>("saveButton")->isEnabled());
    dialog.setPauseInterval(20);
    QTest::keyClicks(edit, "x");
    EXPECT_TRUE(QTest::qWaitFor([&] { return figure().contains("unknown character class 'uppx'"); }, 5000))
        << figure().toStdString();
    // Rules that no password meets say so once the typing pauses.
    dialog.setPauseInterval(20);
    // These rules parse, but nothing fits them: with "x" alone allowed, the one password of four
    // characters is "xxxx", a run of 4 where 1 is the limit.
    edit->setPlainText("allowed: [x]; max-consecutive: 1; minlength: 4");
    (void)QTest::qWaitFor(
        [&] { return figure() == QString("No password of 4 characters can meet these rules."); }, 5000);
    EXPECT_EQ(figure(), QString("No password of 4 characters can meet these rules."));
    EXPECT_FALSE(field<QPushButton>("saveButton")->isEnabled());
    edit->setPlainText("minlength: 8; required: uppx");
    // setPlainText leaves the cursor at the start. It has to be at the end, so that Backspace
    // takes the "x" from "uppx" and "er" completes "upper".
    edit->moveCursor(QTextCursor::End);
    // A valid text shows its figure at once, pause or not.
    dialog.setPauseInterval(60000);
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, "er");
    EXPECT_TRUE(QTest::qWaitFor([&] { return figure().contains("bits"); }, 5000)) << figure().toStdString();
}

TEST_F(SiteRulesTest, ANewerTextSupersedesTheCountAtWork) {
    auto* edit = field<QPlainTextEdit>("rulesEdit");
    // Long rules of six classes, then at once others: the figure is the last one's.
    edit->setPlainText("minlength: 1024; required: lower; required: upper; required: digit; required: [!]; "
                       "required: [@]; required: [#]; max-consecutive: 2");
    // The first count must still be at work when the new text arrives; otherwise the test would
    // show nothing about replacing it.
    EXPECT_TRUE(dialog.counting());
    edit->setPlainText(BankRules);
    waitForCount();
    // A late result of the first rules would show another figure here, and its sample would not
    // meet the bank rules.
    EXPECT_EQ(figure(), "16 characters: 99.43 bits");
    EXPECT_TRUE(meetsBankRules(field<QLineEdit>("sampleEdit")->text()));
}

TEST_F(SiteRulesTest, TheRulesFieldTakesAtMostItsLength) {
    auto* edit = field<QPlainTextEdit>("rulesEdit");
    // A megabyte of an unclosed set, pasted: cut, said, and the error quotes a short piece.
    QApplication::clipboard()->setText("allowed: [" + QString(1 << 20, u'x'));
    edit->paste();
    // The text pasted is 10 characters and 1,048,576 times "x", far over the limit. It is cut and
    // not refused, so the field ends up exactly full.
    EXPECT_EQ(rules().size(), MaxRulesText);
    EXPECT_TRUE(QTest::qWaitFor([&] { return figure().contains("has no closing ']'"); }, 5000))
        << figure().toStdString();
    EXPECT_TRUE(figure().startsWith("Rules have at most 4,096 characters: the rest was left out."))
        << figure().toStdString();
    // An error that quoted the whole unclosed set would run to some 4,000 characters and push the
    // dialog out of shape.
    EXPECT_LT(figure().size(), 300);
    // The error sits below the field, never over it.
    const QRect fieldArea(edit->mapTo(&dialog, QPoint(0, 0)), edit->size());
    // Both areas are mapped to the dialog, because positions taken from different parents could
    // not be compared.
    const QRect labelArea(field<QLabel>("figureLabel")->mapTo(&dialog, QPoint(0, 0)),
                          field<QLabel>("figureLabel")->size());
    EXPECT_FALSE(fieldArea.intersects(labelArea));
    // Typed past the end: cut too.
    edit->moveCursor(QTextCursor::End);
    QTest::keyClicks(edit, "yz");
    EXPECT_EQ(rules().size(), MaxRulesText);
    // A paste that fits is taken whole.
    edit->selectAll();
    QApplication::clipboard()->setText(BankRules);
    edit->paste();
    EXPECT_EQ(rules(), BankRules);
    (void)QTest::qWaitFor([&] { return figure() == QString("16 characters: 99.43 bits"); }, 5000);
    EXPECT_EQ(figure(), QString("16 characters: 99.43 bits"));
    // The clipboard belongs to the whole application and not to the dialog, so it is emptied for
    // the tests that follow.
    QApplication::clipboard()->clear();
}
