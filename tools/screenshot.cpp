// Saves pictures of the windows for the documentation: the main window after one
// Generate, on the Random, Memorable and Passphrase pages (a long passphrase, and the
// drop-down of word lists open), under a profile with the Profiles menu open, the
// "Add from Site Rules" window, the multiple-password window with an editable and a
// read-only list (some lines selected) and with passphrases, the update notice, the
// feedback window filled in, and the About window with its rain, then with its hidden
// picture uncovered; a password typed on each page, with the guesser's figure and its
// count in a breach list. With --dark, the same on the colours of a dark desktop; with
// --language NAME, in that shipped language.
#include "base/datafolder.h"
#include "base/identity.h"
#include "base/profiles.h"
#include "base/translations.h"
#include "tools/darkpalette.h"
#include "tools/windowdriver.h"
#include "ui/about.h"
#include "ui/feedback.h"
#include "ui/main.h"
#include "ui/multipasswords.h"
#include "ui/newversion.h"
#include "ui/profiles.h"
#include "ui/spinedit.h"
#include "ui/spoolview.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCryptographicHash>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <cstdio>
#include <cstring>

// Handles events for a while.
static void runFor(int milliseconds) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < milliseconds)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
}

// Handles events until done() holds, for at most ten seconds.
template <class Done> static void runUntil(Done done) {
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < 10'000)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
}

// The main window with popup, a menu or a drop-down's list, open over it.
static bool saveWithPopup(QWidget& form, QWidget& popup, const QString& path) {
    QPixmap picture = form.grab();
    const QPoint at = form.mapFromGlobal(popup.mapToGlobal(QPoint(0, 0)));
    QPixmap whole(picture.size().expandedTo(QSize(at.x() + popup.width(), at.y() + popup.height())));
    whole.fill(Qt::transparent);
    QPainter painter(&whole);
    painter.drawPixmap(0, 0, picture);
    painter.drawPixmap(at, popup.grab());
    painter.end();
    return whole.save(path);
}

// The main window with the drop-down of word lists open over it.
static bool dropDownPicture(TAppForm& form, const QDir& folder) {
    auto* box = form.findChild<QComboBox*>(QStringLiteral("wordListBox"));
    box->showPopup();
    runFor(300);
    const bool saved =
        saveWithPopup(form, *box->view()->window(), folder.filePath(QStringLiteral("wordlist-dropdown.png")));
    box->hidePopup();
    return saved;
}

// The main window under a profile, with the Profiles menu open over it, and the window
// that adds a profile from a site's rules, with a known site chosen.
static bool profilePictures(TAppForm& form, const QString& dataFolder, const QDir& folder) {
    const QString rules =
        QStringLiteral("minlength: 8; maxlength: 16; required: lower; required: upper; required: digit; "
                       "required: [-().&@?'#,/\"+]; max-consecutive: 2");
    SiteRulesDialog siteRules(&form);
    siteRules.show();
    auto* site = siteRules.findChild<QLineEdit*>(QStringLiteral("siteEdit"));
    site->setText(QStringLiteral("login.bankofamerica.com"));
    siteRules.chooseSite(site->text());
    for (int waited = 0; siteRules.counting() && waited < 5000; waited += 50)
        runFor(50);
    runFor(300);
    bool saved = siteRules.grab().save(folder.filePath(QStringLiteral("site-rules.png")));
    siteRules.close();

    // The profile kept beside the settings of this copy, chosen.
    ProfileStore(QDir(dataFolder).filePath(QStringLiteral("profiles.ini")))
        .put({QStringLiteral("Bank"), rules});
    auto* profiles = form.findChild<ProfilesMenu*>();
    profiles->open(QDir(dataFolder).filePath(QStringLiteral("profiles.ini")), QStringLiteral("Bank"));
    form.findChild<QTabWidget*>(QStringLiteral("PageControl1"))->setCurrentIndex(0);
    form.findChild<QToolButton*>(QStringLiteral("Button1"))->click();
    QApplication::processEvents();
    QMenu* menu = form.findChild<QMenu*>(QStringLiteral("profilesMenu"));
    QMenuBar* bar = form.menuBar();
    bar->setActiveAction(menu->menuAction());
    runUntil([&] { return menu->isVisible(); });
    runFor(300);
    saved &= saveWithPopup(form, *menu, folder.filePath(QStringLiteral("profiles-menu.png")));
    menu->hide();
    profiles->choose({});
    return saved;
}

// The About window as the screen shows it: its rain lives on the screen only, so the
// picture comes from the screen rather than from painting the window again.
static bool saveFromScreen(QWidget& window, const QString& path) {
    return window.screen()->grabWindow(window.winId()).save(path);
}

// The feedback window with a choice, a text and an e-mail address.
static bool feedbackPicture(TAppForm& form, const Environment& environment, const QDir& folder) {
    TFeedbackForm feedback(environment, &form);
    feedback.show();
    QApplication::processEvents();
    QWidget* like = feedback.findChild<QWidget*>(QStringLiteral("likePanel"));
    const QPointF at(20, 20);
    QMouseEvent press(QEvent::MouseButtonPress, at, like->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, like->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(like, &press);
    QApplication::sendEvent(like, &release);
    feedback.findChild<QPlainTextEdit*>(QStringLiteral("Memo1"))
        ->setPlainText(QStringLiteral("Quick to start, and the strength bar helps."));
    feedback.findChild<QLineEdit*>(QStringLiteral("Edit1"))->setText(QStringLiteral("me@example.org"));
    QApplication::processEvents();
    return feedback.grab().save(folder.filePath(QStringLiteral("feedback.png")));
}

// The About window after some rain, then with its picture uncovered.
static bool aboutPictures(TAppForm& form, const Environment& environment, const QDir& folder) {
    auto* about = new TAboutBox(environment, &form);
    about->show();
    runFor(4000);
    bool saved = saveFromScreen(*about, folder.filePath(QStringLiteral("about.png")));
    auto* icon = about->findChild<QWidget*>(QStringLiteral("Image1"));
    const QPointF centre = QRectF(icon->rect()).center();
    QMouseEvent doubleClick(QEvent::MouseButtonDblClick, centre, icon->mapToGlobal(centre), Qt::LeftButton,
                            Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(icon, &doubleClick);
    runFor(3000);
    saved &= saveFromScreen(*about, folder.filePath(QStringLiteral("about-picture.png")));
    about->close();
    return saved;
}

// A password typed on each page, with what the line says of it: a breach list of three
// well-known passwords (and lines of other hashes) is chosen in Settings first.
static bool typedPictures(TAppForm& form, const QDir& folder) {
    const QTemporaryDir lists;
    const QString list = lists.filePath(QStringLiteral("breaches.txt"));
    QList<QByteArray> lines;
    const std::pair<const char*, int> members[] = {
        {"Tr0ub4dor&3", 232}, {"correcthorsebatterystaple", 384}, {"hunter2", 31046}};
    for (const auto& [password, count] : members)
        lines << QCryptographicHash::hash(password, QCryptographicHash::Sha1).toHex().toUpper() + ':' +
                     QByteArray::number(count);
    for (int i = 0; i < 200; ++i)
        lines << QCryptographicHash::hash(QByteArray::number(i), QCryptographicHash::Sha1).toHex().toUpper() +
                     ":1";
    std::sort(lines.begin(), lines.end());
    QFile file(list);
    if (!file.open(QIODevice::WriteOnly) || file.write(lines.join("\r\n") + "\r\n") < 0) return false;
    file.close();
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
            typeFileName(dialog, list);
            static_cast<QDialog*>(dialog)->accept();
        }
    });
    answer.start(20);
    form.findChild<QAction*>(QStringLiteral("BreachList1"))->trigger();
    answer.stop();
    auto* pages = form.findChild<QTabWidget*>(QStringLiteral("PageControl1"));
    auto* output = form.findChild<QLineEdit*>(QStringLiteral("Edit1"));
    auto* line = form.findChild<QLabel*>(QStringLiteral("generatorBitsLine"));
    bool saved = true;
    const std::pair<const char*, const char*> typed[] = {{"Tr0ub4dor&3", "typed-random.png"},
                                                         {"correcthorsebatterystaple", "typed-memorable.png"},
                                                         {"hunter2", "typed-passphrase.png"}};
    for (int page = 0; page < 3; ++page) {
        pages->setCurrentIndex(page);
        const QString before = line->text();
        output->setFocus();
        output->selectAll();
        output->insert(QString::fromUtf8(typed[page].first)); // as typed: not the generator's
        // The count comes from a lookup off the window's thread; the figure at once.
        runUntil([&] { return line->text() != before && line->text().count(u'.') >= 2; });
        runFor(100);
        saved &= form.grab().save(folder.filePath(QLatin1String(typed[page].second)));
    }
    form.findChild<QAction*>(QStringLiteral("forgetBreachList"))->trigger();
    pages->setCurrentIndex(0);
    return saved;
}

// Selects lines first to last of a long list, with a click and a click with Shift.
static void selectLines(SpoolView& view, int first, int last) {
    const int height = view.fontMetrics().lineSpacing();
    for (const auto& [line, modifiers] : {std::pair{first, Qt::NoModifier}, {last, Qt::ShiftModifier}}) {
        const QPointF at(20, line * height + height / 2);
        QMouseEvent press(QEvent::MouseButtonPress, at, view.viewport()->mapToGlobal(at), Qt::LeftButton,
                          Qt::LeftButton, modifiers);
        QApplication::sendEvent(view.viewport(), &press);
    }
    view.setFocus();
}

int main(int argc, char** argv) {
    bool dark = false;
    const char* language = nullptr;
    const char* folderName = nullptr;
    bool unknown = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--dark") == 0)
            dark = true;
        else if (std::strcmp(argv[i], "--language") == 0 && i + 1 < argc)
            language = argv[++i];
        else if (!folderName)
            folderName = argv[i];
        else
            unknown = true;
    }
    if (!folderName || unknown) {
        std::fprintf(stderr, "usage: quillon-screenshot [--dark] [--language NAME] FOLDER\n");
        return 2;
    }
    QApplication app(argc, argv);
    if (dark) QApplication::setPalette(darkPalette());
    const Translators translators =
        language ? installTranslation(QStringLiteral(QUILLON_TRANSLATIONS), QString::fromLocal8Bit(language))
                 : Translators();
    // Numbers, and the word list that no choice stands for, in the language of the texts.
    if (language) QLocale::setDefault(numberLocale({}, QString::fromLocal8Bit(language)));
    if (language && translators.empty()) {
        std::fprintf(stderr, "quillon-screenshot: no translation %s\n", language);
        return 2;
    }
    // The windows write their numbers in the language of their texts, as the program does.
    if (language) QLocale::setDefault(numberLocale({}, QString::fromLocal8Bit(language)));
    const QDir folder(QString::fromLocal8Bit(folderName));
    // No update check leaves this program: the service has no host here.
    Environment environment = systemEnvironment();
    environment.serviceHost.clear();
    TAppForm form(environment);
    form.show();
    bool saved = true;
    QTimer::singleShot(200, [&] {
        form.findChild<QToolButton*>(QStringLiteral("Button1"))->click();
        QApplication::processEvents();
        saved &= form.grab().save(folder.filePath(QStringLiteral("main-window.png")));
        auto* pages = form.findChild<QTabWidget*>(QStringLiteral("PageControl1"));
        // A memorable password of 16: the bar counts its characters, the line under the
        // options says what the generator gave.
        pages->setCurrentIndex(1);
        auto* length = form.findChild<SpinEdit*>(QStringLiteral("SpinEdit1"));
        const int randomLength = length->value();
        length->setValue(16);
        form.findChild<QToolButton*>(QStringLiteral("Button1"))->click();
        QApplication::processEvents();
        saved &= form.grab().save(folder.filePath(QStringLiteral("memorable.png")));
        length->setValue(randomLength);
        pages->setCurrentWidget(form.findChild<QWidget*>(QStringLiteral("passphrasePage")));
        // Six capitalised words between spaces: longer than the field at its usual size.
        form.findChild<QCheckBox*>(QStringLiteral("capitaliseBox"))->setChecked(true);
        form.findChild<QLineEdit*>(QStringLiteral("separatorEdit"))->setText(QStringLiteral(" "));
        auto* output = form.findChild<QLineEdit*>(QStringLiteral("Edit1"));
        const QString random = output->text();
        form.findChild<QToolButton*>(QStringLiteral("Button1"))->click();
        runUntil([&] { return output->text() != random; }); // once the word list is read
        saved &= form.grab().save(folder.filePath(QStringLiteral("passphrase.png")));
        saved &= dropDownPicture(form, folder);

        form.findChild<QAction*>(QStringLiteral("GenerateMultiplePasswords1"))->trigger();
        auto* phrases = form.findChild<TFormMultiPassword*>();
        phrases->findChild<QPushButton*>(QStringLiteral("Button1"))->click();
        waitUntilIdle(*phrases);
        saved &= phrases->grab().save(folder.filePath(QStringLiteral("multiple-passphrases.png")));
        phrases->close();
        delete phrases; // the next window is found as the only one
        // A digit and a symbol in the words, separators drawn from a set, and the QR code of
        // the passphrase.
        for (const char* box : {"digitBox", "symbolBox", "separatorsBox"})
            form.findChild<QCheckBox*>(QString::fromLatin1(box))->setChecked(true);
        form.findChild<QToolButton*>(QStringLiteral("Button1"))->click();
        QApplication::processEvents();
        saved &= form.grab().save(folder.filePath(QStringLiteral("passphrase-extras.png")));
        form.findChild<QAction*>(QStringLiteral("showQrCode"))->trigger();
        auto* code = form.findChild<QDialog*>(QStringLiteral("qrCodeWindow"));
        QApplication::processEvents();
        saved &= code->grab().save(folder.filePath(QStringLiteral("qr-code.png")));
        delete code;
        for (const char* box : {"digitBox", "symbolBox", "separatorsBox"})
            form.findChild<QCheckBox*>(QString::fromLatin1(box))->setChecked(false);
        form.findChild<QCheckBox*>(QStringLiteral("capitaliseBox"))->setChecked(false);
        form.findChild<QLineEdit*>(QStringLiteral("separatorEdit"))->setText(QStringLiteral("-"));
        pages->setCurrentIndex(0);
        saved &= profilePictures(form,
                                 chooseDataFolder(environment.executableFolder, environment.roamingFolder,
                                                  AppCompanyName, AppProductName),
                                 folder);

        form.findChild<QAction*>(QStringLiteral("GenerateMultiplePasswords1"))->trigger();
        auto* window = form.findChild<TFormMultiPassword*>();
        auto* count = window->findChild<SpinEdit*>(QStringLiteral("SpinEdit1"));
        auto* generate = window->findChild<QPushButton*>(QStringLiteral("Button1"));
        generate->click();
        waitUntilIdle(*window);
        saved &= window->grab().save(folder.filePath(QStringLiteral("multiple-passwords.png")));
        count->setValue(1'000'000);
        generate->click();
        waitUntilIdle(*window);
        selectLines(*window->findChild<SpoolView*>(QStringLiteral("spoolView")), 2, 5);
        saved &= window->grab().save(folder.filePath(QStringLiteral("multiple-passwords-large.png")));
        window->close();

        TNewVer notice(AppProductName, QStringLiteral("2.3"),
                       QStringLiteral("https://quillon.example/download/"), environment, &form);
        runFor(400); // it unfolds
        saved &= notice.grab().save(folder.filePath(QStringLiteral("update-notice.png")));
        saved &= typedPictures(form, folder);
        saved &= feedbackPicture(form, environment, folder);
        // The About window names the vendor's site, and sends nothing.
        saved &= aboutPictures(form, systemEnvironment(), folder);
        app.quit();
    });
    app.exec();
    return saved ? 0 : 1;
}
