/*
 * Runs the update check beside the window and brings its result into the menu. One repeating timer
 * does both jobs: its first tick starts the check, and later ticks poll the shared outcome until
 * it is finished. Only then does the menu item become usable, so a click always works on a
 * finished outcome.
 */
#include "ui/mainonline.h"

#include "base/identity.h"
#include "online/check.h"
#include "ui/dialogs.h"
#include "ui/newversion.h"

#include <QAction>
#include <QTimer>

UpdateCheckLink::UpdateCheckLink(const Environment& environment, QAction* UpdateNotifications1,
                                 QWidget* window)
    : QObject(window), environment(environment), UpdateNotifications1(UpdateNotifications1), window(window),
      TimerChecker(new QTimer(this)), checkOutcome(std::make_shared<CheckOutcome>()) {
    TimerChecker->setObjectName(QStringLiteral("TimerChecker"));
    TimerChecker->setInterval(1000);
    connect(TimerChecker, &QTimer::timeout, this, guard(this, &UpdateCheckLink::TimerCheckerTimer));
    connect(UpdateNotifications1, &QAction::triggered, this,
            guard(this, &UpdateCheckLink::UpdateNotifications1Click));
    // The first tick comes a second after this. In a build with the check turned off, the timer
    // never starts and the item stays disabled.
    if (QUILLON_UPDATE_CHECK) TimerChecker->start();
}

UpdateCheckLink::~UpdateCheckLink() = default;

void UpdateCheckLink::TimerCheckerTimer() {
    if (!CheckStarted) {
        CheckStarted = true;
        CheckSetup setup;
        setup.environment = environment;
        setup.appTitle = AppTitle;
        setup.appVersion = AppVersion;
        setup.storePath = updateStorePath(environment.roamingFolder, AppCompanyName, AppProductName);
        checker = startChecker(setup, checkOutcome);
        return;
    }
    if (!checkOutcome->finished()) return; // the check still runs
    TimerChecker->stop();
    UpdateNotifications1->setEnabled(true);
    // setChecked does not emit triggered, so this does not run the click handler and store the
    // setting again.
    if (checkOutcome->ShowUpdateSetting == 0) UpdateNotifications1->setChecked(false);
    if (checkOutcome->UpdateAvailable)
        new TNewVer(AppProductName, checkOutcome->ServerVersion, checkOutcome->DownloadURL, environment,
                    window);
}

void UpdateCheckLink::UpdateNotifications1Click() {
    // The toolkit has already moved the check mark.
    SetShowUpdate(*checkOutcome, UpdateNotifications1->isChecked() ? 1 : 0);
}
