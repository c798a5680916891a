/*
 * Runs one update check on its own thread and leaves the result in a shared CheckOutcome.
 * startChecker moves a TChecker into the thread, Execute calls RunCheck, and RunCheck opens the
 * store, counts the start and hands over to askService, which posts, reads the answer and saves
 * what it learned. Problems are collected as notes in the outcome, and a raised CheckErrorFlag
 * keeps an answer from being used. CheckFinished is set last, because the reader takes the other
 * values only after it.
 */
#include "online/check.h"

#include "online/answer.h"
#include "platform/textrules.h"
#include "platform/typename.h"

#include <typeinfo>

namespace {

const QString CheckPath = QStringLiteral("/php/check2.php");
const char16_t GuidProblem[] = u"Error: GUID generate problem!";
const char16_t RegistryProblem[] = u"Error: Registry open problem!";
const char16_t LocaleProblem[] = u"Error: LocaleName2 problem!";
const char16_t InvalidAnswer[] = u"INVALIDSERVERRESPONSE";

// Asks the service, checks its answer, stores what it learns and decides on the notice.
void askService(const CheckSetup& setup, CheckOutcome& o, const QString& id, int howMany,
                const QString& lastDate, int dayCount, std::stop_token stop) {
    UpdateStore& updates = *o.UpdateRegistry;
    // Taken once, so that the daily limit, the reading of the answer and the saved day agree even
    // when midnight passes during the post.
    const QString today = setup.today();
    if (o.ShowUpdateSetting == 0) return;
    // With 5 answers stored for today nothing is sent; with 4, or with another date stored, the
    // post goes out.
    if (lastDate == today && dayCount >= 5) return;

    QStringList fields{QStringLiteral("cmd=check"), QStringLiteral("appname=") + setup.appTitle,
                       QStringLiteral("version=") + setup.appVersion, QStringLiteral("os=") + setup.osText()};
    try {
        fields << QStringLiteral("local=") + setup.localeName();
    } catch (const std::exception&) {
        o.NoteCheckError(QString::fromUtf16(LocaleProblem));
    }
    fields << QStringLiteral("guid=") + id << QStringLiteral("howmany=") + QString::number(howMany);

    const ServiceAnswer answer = postToService(setup.environment, CheckPath, fields, setup.timeoutMs, stop);
    if (!answer.secureError.isEmpty()) {
        o.NoteCheckError(QStringLiteral("HTTPS Response:\r") + answer.secureError);
        // Drops every note so far, those on the id, the store and the locale included, so the
        // answer can be used.
        if (answer.text) o.ClearCheckErrors(); // the plain post was answered
    }
    if (!answer.text) o.NoteCheckError(QStringLiteral("HTTP Response:\r") + answer.plainError);
    const AnswerReading reading = readAnswer(
        answer.text.value_or(QString()), {setup.appVersion, o.ShowUpdateSetting, lastDate, dayCount, today});
    if (reading.errorAnswer) o.NoteCheckError(QString::fromUtf16(InvalidAnswer));
    // Only when nothing else was noted: a failed post already has its own note, and an error
    // answer must not be noted twice.
    if (!o.CheckErrorFlag && !reading.valid) o.NoteCheckError(QString::fromUtf16(InvalidAnswer));
    if (o.CheckErrorFlag) return;

    // The steps below are optional each: a failed write leaves the rest to run.
    try {
        updates.saveCheckDay(today, reading.dayCount);
    } catch (const std::exception&) {
    }
    try {
        // Set before the write, so that the window gets the value even when the store can't keep
        // it.
        o.ServerVersion = reading.ServerVersion;
        updates.saveServerVersion(o.ServerVersion);
    } catch (const std::exception&) {
    }
    try {
        o.DownloadURL = reading.DownloadURL;
        updates.saveDownloadUrl(o.DownloadURL);
    } catch (const std::exception&) {
    }
    if (reading.UpdateAvailable) o.UpdateAvailable = true;
}

} // namespace

void CheckOutcome::NoteCheckError(const QString& Text) {
    if (isAllBlank(Text)) return;
    CheckErrorFlag = true;
    if (!CheckErrors.isEmpty()) CheckErrors += QStringLiteral("\r\r");
    CheckErrors += Text;
}

void CheckOutcome::ClearCheckErrors() {
    CheckErrors.clear();
    CheckErrorFlag = false;
}

void RunCheck(const CheckSetup& setup, CheckOutcome& o, std::stop_token stop) {
    o.ClearCheckErrors();
    QString id;
    try {
        id = setup.machineId();
    } catch (const std::exception&) {
        o.NoteCheckError(QString::fromUtf16(GuidProblem));
    }
    bool mayAsk = true;
    // Emptied first, so that a failed open leaves null for the test below.
    o.UpdateRegistry.reset();
    try {
        o.UpdateRegistry = UpdateStore::open(setup.storePath);
    } catch (const UserStore::Unreadable&) {
        mayAsk = false; // the file may hold notices off: this start asks nothing
    } catch (const std::exception&) {
    }
    if (!o.UpdateRegistry) {
        o.NoteCheckError(QString::fromUtf16(RegistryProblem));
        o.UpdateRegistry = UpdateStore::inMemory(); // this run's values live in memory
    }
    const UpdateState stored = o.UpdateRegistry->load();

    // Count this start; a failure here ends the check unfinished.
    int howMany = stored.howMany;
    if (howMany < 0 || stored.installedVersion != setup.appVersion) howMany = 0;
    // Added unsigned, because a signed overflow would be undefined: 2147483647 becomes
    // -2147483648, which the next start resets to 0 and counts as 1.
    howMany = int(quint32(howMany) + 1);
    o.UpdateRegistry->saveStart(howMany, setup.appVersion);

    o.DownloadURL = stored.downloadUrl;
    // Must be set before askService, which reads it from the outcome to see whether notices are
    // off.
    o.ShowUpdateSetting = stored.showUpdate;

    try {
        if (mayAsk) askService(setup, o, id, howMany, stored.lastCheckDate, stored.lastCheckCount, stop);
    } catch (const std::exception& e) {
        // An error from askService becomes a note, so the check still finishes, unlike a failure
        // of saveStart above.
        o.NoteCheckError(typeName(typeid(e)) + QStringLiteral(" Error:\r") + QString::fromUtf8(e.what()));
    }
    o.CheckFinished.store(true, std::memory_order_release);
}

TChecker::TChecker(CheckSetup setup, std::shared_ptr<CheckOutcome> outcome)
    : setup(std::move(setup)), outcome(std::move(outcome)) {}

void TChecker::Execute(std::stop_token stop) {
    // Relaxed is enough here: false publishes nothing, and only the final true has to order the
    // other writes.
    outcome->CheckFinished.store(false, std::memory_order_relaxed);
    try {
        RunCheck(setup, *outcome, stop);
    } catch (const std::exception&) {
        // The start could not be counted: the check ends unfinished, and the window
        // goes on waiting.
    }
}

std::jthread startChecker(CheckSetup setup, std::shared_ptr<CheckOutcome> outcome) {
    // The thread owns the checker, and with it a share of the outcome, so the outcome outlives a
    // window that lets go of it. The token is the jthread's own.
    return std::jthread([checker = TChecker(std::move(setup), std::move(outcome))](
                            std::stop_token stop) mutable { checker.Execute(stop); });
}

void SetShowUpdate(CheckOutcome& outcome, int Value) {
    // Changes the store alone; ShowUpdateSetting keeps the value loaded by the check.
    outcome.UpdateRegistry->saveShowUpdate(Value);
}
