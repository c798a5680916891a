/*
 * Fills the window's menu bar once, in the constructor, and leaves the items in public fields for
 * other code to connect and update. The menus appear in the order they are built: File, Settings,
 * Profiles, Help. Some items start disabled because what they act on does not exist yet; the
 * window or the update check enables them later. No handlers are connected here.
 */
#include "ui/mainmenus.h"

#include "ui/clipboardclear.h"
#include "ui/controls.h"
#include "ui/profiles.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>

// The menus' texts carry the letters that open them from the keyboard (Alt+H opens Help).
MainMenus::MainMenus(QMenuBar* bar, QWidget* window, const std::function<PasswordOptions()>& options) {
    bar->setObjectName(QStringLiteral("MainMenu1"));
    QMenu* file = addMenu(bar, "File1", tr("&File"));
    showQrCode = makeAction(file, "showQrCode", tr("Show as &QR Code..."));
    file->addSeparator();
    Exit1 = makeAction(file, "Exit1", tr("E&xit"), "exit");
    buildSettingsMenu(bar, window);
    // Made between the Settings and Help builders so that its menu stands between theirs on the
    // bar.
    profiles = new ProfilesMenu(bar, window, options);
    buildHelpMenu(bar);
    // The window's own font is for its controls; menus keep the desktop's menu font.
    bar->setFont(QApplication::font("QMenuBar"));
}

void MainMenus::buildSettingsMenu(QMenuBar* bar, QWidget* window) {
    QMenu* settings = addMenu(bar, "Settings1", tr("&Settings"));
    AutoCopyPassword1 =
        makeAction(settings, "AutoCopyPassword1", tr("&Automatically Copy Generated Password"));
    AutoCopyPassword1->setCheckable(true);
    noLookAlikes = makeAction(settings, "noLookAlikes", tr("Leave Out &Look-Alike Characters"));
    noLookAlikes->setCheckable(true);
    noLookAlikes->setToolTip(
        tr("Random passwords leave out %1, from the classes and from Others").arg(lookAlikesText()));
    eachClass = makeAction(settings, "eachClass", tr("Use &Every Chosen Class"));
    eachClass->setCheckable(true);
    eachClass->setToolTip(tr("Every random password holds a character of each ticked class"));
    // QMenu hides the tooltips of its items by default, so without this the texts set on these
    // items would not appear.
    settings->setToolTipsVisible(true);
    settings->addSeparator();
    clipboardSecondsMenu = settings->addMenu(tr("&Clear the Clipboard After"));
    clipboardSecondsMenu->setObjectName(QStringLiteral("clipboardSecondsMenu"));
    // The group and its menu must both exist before the loop below, since addClipboardSeconds adds
    // to each. The window is the group's parent and deletes it.
    clipboardSeconds = new QActionGroup(window);
    // A choice of 0 becomes "Never". A choice of 30, for example, would read "30 seconds", open
    // with the key 3 and be named clipboardSeconds30.
    for (const int seconds : ClipboardClear::Choices)
        addClipboardSeconds(seconds, seconds == 0 ? tr("&Never") : tr("&%1 seconds").arg(seconds));
    clearClipboardNow = makeAction(settings, "clearClipboardNow", tr("Clear Clipboard &Now"));
    clearClipboardNow->setEnabled(false);
    settings->addSeparator();
    BreachList1 = makeAction(settings, "BreachList1", tr("&Breach List..."));
    BreachList1->setToolTip(tr("A list of breached passwords that typed passwords are looked up in"));
    forgetBreachList = makeAction(settings, "forgetBreachList", tr("&Forget Breach List"));
    // Stays disabled until the window restores a stored list or a list is opened.
    forgetBreachList->setEnabled(false);
    settings->addSeparator();
    ResettoDefaults1 = makeAction(settings, "ResettoDefaults1", tr("&Reset to Defaults..."));
}

QAction* MainMenus::addClipboardSeconds(int seconds, const QString& text) {
    QAction* item = clipboardSecondsMenu->addAction(text);
    item->setObjectName(QStringLiteral("clipboardSeconds%1").arg(seconds));
    item->setCheckable(true);
    item->setData(seconds);
    // An action group is exclusive by default, so ticking one time unticks the one before,
    // including a time added after the menu was built.
    clipboardSeconds->addAction(item);
    return item;
}

void MainMenus::buildHelpMenu(QMenuBar* bar) {
    QMenu* help = addMenu(bar, "Help1", tr("&Help"));
    Help2 = makeAction(help, "Help2", tr("Online &Help"), "help");
    Help2->setShortcut(QKeySequence(Qt::Key_F1));
    help->addSeparator();
    UpdateNotifications1 = makeAction(help, "UpdateNotifications1", tr("&Update Notifications"));
    UpdateNotifications1->setCheckable(true);
    UpdateNotifications1->setChecked(true);
    // UpdateCheckLink enables this when its check has finished, and clears the tick if the outcome
    // says so.
    UpdateNotifications1->setEnabled(false);
    SendFeedback1 = makeAction(help, "SendFeedback1", tr("Send &Feedback..."), "feedback");
    About1 = makeAction(help, "About1", tr("&About..."), "about");
}
