// The main window's part in the update check and the feedback window.
#include "ui/main.h"

#include "base/identity.h"
#include "online/check.h"
#include "ui/controls.h"
#include "ui/dialogs.h"
#include "ui/feedback.h"
#include "ui/newversion.h"

#include <QAction>
#include <QTimer>

void TAppForm::connectOnline() {
    checkOutcome = std::make_shared<CheckOutcome>();
    TimerChecker = make<QTimer>(this, "TimerChecker");
    TimerChecker->setInterval(1000);
    connect(TimerChecker, &QTimer::timeout, this, guard(this, &TAppForm::TimerCheckerTimer));
    connect(UpdateNotifications1, &QAction::triggered, this,
            guard(this, &TAppForm::UpdateNotifications1Click));
    connect(SendFeedback1, &QAction::triggered, this, guard(this, &TAppForm::SendFeedback1Click));
    // A build without the update check never starts it: the item stays disabled and ticked.
    if (QUILLON_UPDATE_CHECK) TimerChecker->start();
}

void TAppForm::TimerCheckerTimer() {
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
    if (checkOutcome->ShowUpdateSetting == 0) UpdateNotifications1->setChecked(false);
    if (checkOutcome->UpdateAvailable)
        new TNewVer(AppProductName, checkOutcome->ServerVersion, checkOutcome->DownloadURL, environment,
                    this);
}

void TAppForm::UpdateNotifications1Click() {
    // The toolkit has already moved the check mark.
    SetShowUpdate(*checkOutcome, UpdateNotifications1->isChecked() ? 1 : 0);
}

void TAppForm::SendFeedback1Click() {
    TFeedbackForm feedback(environment, this);
    feedback.exec();
}
