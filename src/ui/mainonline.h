#pragma once

#include "base/environment.h"

#include <QObject>

#include <memory>
#include <thread>

class QAction;
class QTimer;
class QWidget;
struct CheckOutcome;

// The main window's link to the update check. TimerChecker's first tick starts the check
// on a thread of its own; a later tick that finds it finished enables the Update
// Notifications item, ticks it as the server says, and opens the new-version window over
// the main window when a newer version is offered. A build without the update check
// never starts it: the item stays disabled and ticked.
class UpdateCheckLink : public QObject {
    Q_OBJECT

public:
    // UpdateNotifications1 is the item of the Help menu; window, the new-version window's
    // parent, owns the link.
    UpdateCheckLink(const Environment& environment, QAction* UpdateNotifications1, QWidget* window);
    ~UpdateCheckLink() override;

private:
    void TimerCheckerTimer();
    void UpdateNotifications1Click();

    Environment environment;
    QAction* UpdateNotifications1;
    QWidget* window;
    QTimer* TimerChecker;
    bool CheckStarted = false;
    std::shared_ptr<CheckOutcome> checkOutcome;
    // Last, so that it goes first: ending the link stops the check's post and waits for it.
    std::jthread checker;
};
