// The Profiles menu of the main window, its dialogs, and Generate under a profile.

#include "base/profiles.h"
#include "support/files.h"
#include "support/mainwindow.h"
#include "support/modal.h"
#include "support/watchdog.h"
#include "ui/profiles.h"
#include "ui/spinedit.h"

#include <QCheckBox>
#include <QFileInfo>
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

const QString BankRules =
    QStringLiteral("minlength: 8; maxlength: 16; required: lower; required: upper; required: digit; "
                   "required: [-().&@?'#,/\"+]; max-consecutive: 2");

class ProfilesTest : public MainWindowFixture {
protected:
    QString profilesPath() const { return app.folder.filePath("profiles.ini"); }

    void generate() { QTest::mouseClick(find<QWidget>("Button1"), Qt::LeftButton, {}, QPoint(20, 10)); }
    QString password() { return find<QLineEdit>("Edit1")->text(); }

    // The items of the Profiles menu as it shows when opened: text and check mark.
    QStringList menuItems() {
        QMenu* menu = find<QMenu>("profilesMenu");
        Q_EMIT menu->aboutToShow();
        QStringList items;
        for (const QAction* a : menu->actions())
            if (!a->isSeparator()) items.append((a->isChecked() ? "* " : "") + a->text());
        return items;
    }

    QAction* menuItem(const QString& text) {
        QMenu* menu = find<QMenu>("profilesMenu");
        Q_EMIT menu->aboutToShow();
        for (QAction* a : menu->actions())
            if (a->text() == text) return a;
        ADD_FAILURE() << "no item " << text.toStdString();
        return nullptr;
    }
};

bool meetsBankRules(const QString& p) {
    static const QString special = QStringLiteral("-().&@?'#,/\"+");
    const auto any = [&](auto test) { return std::any_of(p.cbegin(), p.cend(), test); };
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
    EXPECT_EQ(menuItems(), (QStringList{"* &No profile", "Save &Current Options as Profile...",
                                        "&Add from Site Rules...", "&Manage Profiles..."}));
    EXPECT_FALSE(menuItem("&Manage Profiles...")->isEnabled()); // nothing to manage yet
}

TEST_F(ProfilesTest, SiteRulesShowTheirBitsAndASampleAndGenerateFollowsThem) {
    startMainWindow();
    answerModal<SiteRulesDialog>(
        [&] { menuItem("&Add from Site Rules...")->trigger(); },
        [&](SiteRulesDialog* dialog) {
            auto* save = findIn<QPushButton>(dialog, "saveButton");
            EXPECT_FALSE(save->isEnabled());
            findIn<QPlainTextEdit>(dialog, "rulesEdit")->setPlainText("required: upperr");
            EXPECT_TRUE(findIn<QLabel>(dialog, "figureLabel")->text().contains("'upperr'"));
            findIn<QPlainTextEdit>(dialog, "rulesEdit")->setPlainText(BankRules);
            EXPECT_EQ(findIn<QLabel>(dialog, "figureLabel")->text(), "16 characters: 99.43 bits");
            EXPECT_TRUE(meetsBankRules(findIn<QLineEdit>(dialog, "sampleEdit")->text()));
            EXPECT_FALSE(save->isEnabled()); // no name yet
            QTest::keyClicks(findIn<QLineEdit>(dialog, "nameEdit"), "Bank");
            ASSERT_TRUE(save->isEnabled());
            QTest::mouseClick(save, Qt::LeftButton);
        });
    EXPECT_EQ(ProfileStore(profilesPath()).find("Bank")->rules, BankRules);
    EXPECT_TRUE(app.settingsBytes().contains("Profile=Bank\r\n"));
    EXPECT_EQ(menuItems(), (QStringList{"&No profile", "* Bank", "Save &Current Options as Profile...",
                                        "&Add from Site Rules...", "&Manage Profiles..."}));

    // The Random page says that the profile is in use, and Generate follows its rules.
    EXPECT_FALSE(find<QCheckBox>("CheckBox1")->isEnabled());
    EXPECT_TRUE(find<QLabel>("profileNote")->isVisible());
    EXPECT_TRUE(find<QLabel>("profileNote")->text().contains("\"Bank\""));
    EXPECT_EQ(find<SpinEdit>("SpinEdit1")->value(), 16);
    for (int i = 0; i < 50; ++i) {
        generate();
        ASSERT_TRUE(meetsBankRules(password())) << password().toStdString();
        ASSERT_EQ(password().size(), 16);
    }
    EXPECT_TRUE(find<QWidget>("Panel5")->toolTip().contains("generator: 99.4 bits"))
        << find<QWidget>("Panel5")->toolTip().toStdString();
    EXPECT_TRUE(form->currentOptions().rules); // as the multiple-password window takes them

    // Back to the page's own options.
    QTest::mouseClick(find<QPushButton>("noProfileButton"), Qt::LeftButton);
    EXPECT_TRUE(find<QCheckBox>("CheckBox1")->isEnabled());
    EXPECT_FALSE(find<QLabel>("profileNote")->isVisible());
    EXPECT_EQ(find<SpinEdit>("SpinEdit1")->value(), 8);
    EXPECT_FALSE(form->currentOptions().rules);
    EXPECT_TRUE(app.settingsBytes().contains("Profile=\r\n"));
}

TEST_F(ProfilesTest, TheChosenProfileIsRestoredAndTheCurrentOptionsSaveAsOne) {
    writeFile(profilesPath(),
              "[Bank]\r\nRules=" + BankRules.toUtf8() + "\r\n\r\n[Mail]\r\nRules=maxlength: 6\r\n");
    app.writeSettings("[Settings]\r\nProfile=mail\r\n");
    startMainWindow();
    EXPECT_EQ(menuItems(),
              (QStringList{"&No profile", "Bank", "* Mail", "Save &Current Options as Profile...",
                           "&Add from Site Rules...", "&Manage Profiles..."}));
    generate();
    EXPECT_EQ(password().size(), 6);

    menuItem("&No profile")->trigger();
    find<QCheckBox>("CheckBox4")->setChecked(false);
    answerModal<QInputDialog>([&] { menuItem("Save &Current Options as Profile...")->trigger(); },
                              [](QInputDialog* ask) {
                                  ask->setTextValue("Letters & digits");
                                  ask->accept();
                              });
    EXPECT_EQ(ProfileStore(profilesPath()).find("letters & digits")->rules,
              "minlength: 8; maxlength: 8; allowed: "
              "[0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz]");
    EXPECT_TRUE(menuItem("Letters && digits")->isChecked());
}

TEST_F(ProfilesTest, BitsWantedSetTheLength) {
    startMainWindow();
    auto* bits = find<SpinEdit>("bitsWanted");
    bits->setValue(80);
    EXPECT_EQ(find<SpinEdit>("SpinEdit1")->value(), 13); // 86^12 falls short of 2^80
    EXPECT_FALSE(find<SpinEdit>("SpinEdit1")->isEnabled());
    generate();
    EXPECT_EQ(password().size(), 13);
    find<QCheckBox>("CheckBox4")->setChecked(false); // 62 characters: 14 of them
    generate();
    EXPECT_EQ(password().size(), 14);
    bits->setValue(0);
    EXPECT_TRUE(find<SpinEdit>("SpinEdit1")->isEnabled());
}

namespace {
// Runs quillon-cli on the window's data folder, to its end.
QString runCli(const QString& folder, const QStringList& args) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QUILLON_DATA_FOLDER", folder);
    process.setProcessEnvironment(environment);
    process.start(QUILLON_CLI, args);
    EXPECT_TRUE(process.waitForFinished(20000)) << "quillon-cli did not finish";
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Names a profile in the site-rules window and saves it.
void addFromSiteRules(const QString& name, const QString& rules) {
    findIn<QPlainTextEdit>(QApplication::activeModalWidget(), "rulesEdit")->setPlainText(rules);
    findIn<QLineEdit>(QApplication::activeModalWidget(), "nameEdit")->setText(name);
    QTest::mouseClick(findIn<QPushButton>(QApplication::activeModalWidget(), "saveButton"), Qt::LeftButton);
}
} // namespace

TEST_F(ProfilesTest, TheWindowAndTheCliChangeTheFileTogetherAndLoseNothing) {
    writeFile(profilesPath(), "; mine\r\n[Bank]\r\nRules=" + BankRules.toUtf8() + "\r\n\r\n");
    startMainWindow();
    runCli(app.folder.path(), {"profiles", "add", "Shop", "--rules", "minlength: 10"});
    EXPECT_EQ(menuItems(),
              (QStringList{"* &No profile", "Bank", "Shop", "Save &Current Options as Profile...",
                           "&Add from Site Rules...", "&Manage Profiles..."}))
        << "the menu shows the file's profiles when it opens";

    // The window's next save keeps what the CLI added, and the CLI sees the window's.
    answerModal<SiteRulesDialog>([&] { menuItem("&Add from Site Rules...")->trigger(); },
                                 [](SiteRulesDialog*) { addFromSiteRules("Mail", "maxlength: 6"); });
    runCli(app.folder.path(), {"profiles", "remove", "bank"});
    runCli(app.folder.path(), {"profiles", "add", "Post", "--rules", "maxlength: 7"});
    answerModal<QInputDialog>([&] { menuItem("Save &Current Options as Profile...")->trigger(); },
                              [](QInputDialog* ask) {
                                  ask->setTextValue("Own");
                                  ask->accept();
                              });
    const QString listed = runCli(app.folder.path(), {"profiles"});
    QStringList names;
    for (const QString& line : listed.split(u'\n', Qt::SkipEmptyParts))
        names.append(line.section(u'\t', 0, 0));
    EXPECT_EQ(names, (QStringList{"Shop", "Mail", "Post", "Own"}));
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
        ASSERT_TRUE(seen);
        EXPECT_EQ(seen->title, "Replace Profile");
        EXPECT_TRUE(seen->text.contains(c.expectedText)) << seen->text.toStdString();
        EXPECT_EQ(seen->buttons, (QStringList{"Replace", "Cancel"}));
        EXPECT_EQ(seen->defaultButton, "Cancel");
        QStringList names;
        for (const Profile& p : ProfileStore(profilesPath()).profiles())
            names.append(p.name);
        EXPECT_EQ(names, c.kept);
        if (c.answer == "Cancel") {
            EXPECT_EQ(readFile(profilesPath()), before);
        }
    }
    EXPECT_EQ(ProfileStore(profilesPath()).find("bank")->rules, "maxlength: 6");

    // Delete asks too: Cancel keeps the profile, Delete removes it.
    answerModal<ManageProfilesDialog>(
        [&] { menuItem("&Manage Profiles...")->trigger(); },
        [&](ManageProfilesDialog* dialog) {
            auto* remove = findIn<QPushButton>(dialog, "deleteButton");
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
    writeFile(profilesPath(), "[Bank]\r\nRules=minlength: 8\r\n[bank]\r\nRules=minlength: 9\r\n");
    startMainWindow();
    EXPECT_EQ(menuItems(), (QStringList{"* &No profile", "Some sections of profiles.ini are not used", "Bank",
                                        "Save &Current Options as Profile...", "&Add from Site Rules...",
                                        "&Manage Profiles..."}));
    const QAction* unused = form->findChild<QAction*>("profilesUnused");
    ASSERT_TRUE(unused);
    EXPECT_FALSE(unused->isEnabled());
    EXPECT_TRUE(unused->toolTip().contains("\"bank\"") && unused->toolTip().contains("\"Bank\" comes first"))
        << unused->toolTip().toStdString();
}

TEST_F(ProfilesTest, AProfilesFileThatIsNoFileIsSaidAndLeftAlone) {
    const struct {
        const char* name;
        std::function<void()> make;
    } cases[] = {
        {"a named pipe", [&] { ASSERT_EQ(::mkfifo(QFile::encodeName(profilesPath()), 0600), 0); }},
        {"a link to /dev/zero", [&] { ASSERT_TRUE(QFile::link("/dev/zero", profilesPath())); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.make();
        {
            const Watchdog watchdog(std::string("the window over ") + c.name, profilesPath());
            startMainWindow();
        }
        const QAction* problem = menuItem("profiles.ini cannot be read");
        ASSERT_TRUE(problem);
        EXPECT_TRUE(problem->toolTip().contains(profilesPath())) << problem->toolTip().toStdString();
        EXPECT_FALSE(menuItem("&Add from Site Rules...")->isEnabled());
        form.reset();
        EXPECT_FALSE(QFileInfo(profilesPath()).isFile());
        QFile::remove(profilesPath());
    }
}
