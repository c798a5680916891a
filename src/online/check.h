#pragma once

#include "base/environment.h"
#include "online/formpost.h"
#include "online/updatestore.h"
#include "platform/machineid.h"
#include "platform/systemfacts.h"

#include <QString>

#include <atomic>
#include <functional>
#include <memory>
#include <stop_token>
#include <thread>

// What one update check publishes. The checker thread writes every other value first
// and CheckFinished last (release); the window reads them, or calls SetShowUpdate, only
// after it has seen CheckFinished true (acquire).
struct CheckOutcome {
    std::atomic<bool> CheckFinished{false};
    bool UpdateAvailable = false;
    int ShowUpdateSetting = 0;
    QString ServerVersion;
    QString DownloadURL;
    // The update store, in place before CheckFinished; it stays for SetShowUpdate.
    std::unique_ptr<UpdateStore> UpdateRegistry;

    // What went wrong, for diagnosis; never shown.
    QString CheckErrors;
    bool CheckErrorFlag = false;
    // Adds text (after two CRs) and raises the flag, unless text is blank.
    void NoteCheckError(const QString& Text);
    void ClearCheckErrors();

    bool finished() const { return CheckFinished.load(std::memory_order_acquire); }
};

// What the check takes from the program and the system.
struct CheckSetup {
    Environment environment; // the web service's host, and the authorities trusted for https
    QString appTitle;
    QString appVersion;
    QString storePath; // the update store's file
    int timeoutMs = CheckTimeoutMs;
    std::function<QString()> machineId = applicationMachineId;
    std::function<QString()> today = shortDate;
    std::function<QString()> osText = osDescription;
    std::function<QString()> localeName = UserLocaleName;
};

// The whole check: counts this start, asks the web service unless notices are off or
// five answers were processed today, stores what it learns and publishes the outcome.
// A stop request ends a post at once, as a failed one.
void RunCheck(const CheckSetup& setup, CheckOutcome& outcome, std::stop_token stop = {});

// The check on a thread of its own.
class TChecker {
public:
    TChecker(CheckSetup setup, std::shared_ptr<CheckOutcome> outcome);
    // Runs the check. An error that ends it early leaves CheckFinished false.
    void Execute(std::stop_token stop);

private:
    CheckSetup setup;
    std::shared_ptr<CheckOutcome> outcome;
};

// Starts a TChecker running. The thread ends by itself; the handle's destructor asks
// it to stop, which ends a waiting post at once, and waits for it.
std::jthread startChecker(CheckSetup setup, std::shared_ptr<CheckOutcome> outcome);

// Stores the user's choice of update notices (1 on, 0 off); throws when it can't be
// written. Only after the check has finished.
void SetShowUpdate(CheckOutcome& outcome, int Value);
