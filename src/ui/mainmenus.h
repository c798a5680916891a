#pragma once

#include "engine/passwordbuilder.h"

#include <QCoreApplication>

#include <functional>

class QAction;
class QActionGroup;
class QMenu;
class QMenuBar;
class QWidget;
class ProfilesMenu;

// The main window's menu bar: File, Settings, Profiles and Help, their items under their
// given names. The window connects the items to its handlers.
struct MainMenus {
    Q_DECLARE_TR_FUNCTIONS(TAppForm)

public:
    // Fills the window's bar; options gives the window's options when a profile is saved.
    MainMenus(QMenuBar* bar, QWidget* window, const std::function<PasswordOptions()>& options);

    // The item of a time from a copy to its clear, named after its seconds; a time of the
    // user's own from settings.ini is offered beside the others so.
    QAction* addClipboardSeconds(int seconds, const QString& text);

    QAction* showQrCode = nullptr;        // File > Show as QR Code...
    QAction* Exit1 = nullptr;             // File > Exit
    QAction* AutoCopyPassword1 = nullptr; // Settings > Automatically Copy Generated Password
    QAction* noLookAlikes = nullptr;
    QAction* eachClass = nullptr;
    QMenu* clipboardSecondsMenu = nullptr;
    QActionGroup* clipboardSeconds = nullptr;
    QAction* clearClipboardNow = nullptr;
    QAction* BreachList1 = nullptr;      // Settings > Breach List...
    QAction* forgetBreachList = nullptr; // Settings > Forget Breach List
    QAction* ResettoDefaults1 = nullptr; // Settings > Reset to Defaults...
    ProfilesMenu* profiles = nullptr;
    QAction* Help2 = nullptr;                // Help > Online Help
    QAction* UpdateNotifications1 = nullptr; // Help > Update Notifications
    QAction* SendFeedback1 = nullptr;        // Help > Send Feedback...
    QAction* About1 = nullptr;               // Help > About...

private:
    void buildSettingsMenu(QMenuBar* bar, QWidget* window);
    void buildHelpMenu(QMenuBar* bar);
};
