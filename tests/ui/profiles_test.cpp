// The Profiles menu of the main window, its dialogs, and Generate under a profile.

#include "base/profiles.h"
#include "base/translations.h"
#include "support/files.h"
#include "support/mainwindow.h"
#include "support/modal.h"
#include "ui/profiles.h"
#include "ui/spinedit.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>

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

TEST_F(ProfilesTest, TheNameDialogWaitsForANameAndShowsItsTitleWhole) {
    startMainWindow();
    for (const char* language : {"en", "de"}) {
        SCOPED_TRACE(language);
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
                EXPECT_TRUE(ok->isEnabled());
                field->clear();
                EXPECT_FALSE(ok->isEnabled());
                // The title bar holds its title: at least the text and
                // room for the frame's icon and buttons.
                const int title = QFontMetrics(QApplication::font()).horizontalAdvance(ask->windowTitle());
                EXPECT_GE(ask->width(), title + 100) << ask->windowTitle().toStdString();
                ask->reject();
            });
    }
    EXPECT_TRUE(ProfileStore(profilesPath()).profiles().empty());
}

TEST_F(ProfilesTest, UnderAProfileTheNoteHoldsTheRulesOrEndsThemWithAnEllipsisAndTheClassBoxesGiveWay) {
    // Short rules whole; long ones (six required sets of nearly every character, each
    // written out) cut.
    const QByteArray all =
        "!#$%&()*+,./0123456789:<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ^_`abcdefghijklmnopqrstuvwxyz{|}~";
    QByteArray rules = "minlength: 12; maxlength: 40";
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
        EXPECT_LE(note->heightForWidth(note->width()), note->height()) << note->text().toStdString();
        EXPECT_EQ(note->text().endsWith(QChar(0x2026)), c.cut) << note->text().toStdString();
        EXPECT_TRUE(note->text().contains(QStringLiteral("\"%1\"").arg(c.profile)));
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
