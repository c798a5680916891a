#include "online/check.h"

#include "online/answer.h"
#include "platform/textrules.h"

#include <cstdlib>
#include <cxxabi.h>
#include <typeinfo>

namespace {

const QString CheckPath = QStringLiteral("/php/check2.php");
const char16_t GuidProblem[] = u"Error: GUID generate problem!";
const char16_t RegistryProblem[] = u"Error: Registry open problem!";
const char16_t LocaleProblem[] = u"Error: LocaleName2 problem!";
const char16_t InvalidAnswer[] = u"INVALIDSERVERRESPONSE";

// The class of an error, as its type is named in the source.
QString className(const std::exception& e) {
    int status = 0;
    char* name = abi::__cxa_demangle(typeid(e).name(), nullptr, nullptr, &status);
    const QString result = QString::fromLatin1(status == 0 && name ? name : typeid(e).name());
    std::free(name);
    return result;
}

QString store(const char16_t* name) {
    return QString::fromUtf16(name);
}

// Steps 8 to 10: ask the service, check its answer, store it and decide.
void askService(const CheckSetup& setup, CheckOutcome& o, const QString& id, int howMany,
                const QString& lastDate, int dayCount, std::stop_token stop) {
    using namespace updatestore;
    UserStore& updates = *o.UpdateRegistry;
    const QString today = setup.today();
    if (o.ShowUpdateSetting == 0) return;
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
        if (answer.text) o.ClearCheckErrors(); // the plain post was answered
    }
    if (!answer.text) o.NoteCheckError(QStringLiteral("HTTP Response:\r") + answer.plainError);
    const AnswerReading reading = readAnswer(
        answer.text.value_or(QString()), {setup.appVersion, o.ShowUpdateSetting, lastDate, dayCount, today});
    if (reading.errorAnswer) o.NoteCheckError(QString::fromUtf16(InvalidAnswer));
    if (!o.CheckErrorFlag && !reading.valid) o.NoteCheckError(QString::fromUtf16(InvalidAnswer));
    if (o.CheckErrorFlag) return;

    // The steps below are optional each: a failed write leaves the rest to run.
    try {
        updates.writeString(store(Section), store(LastUpdateCheck), today);
        updates.writeInteger(store(Section), store(LastUpdateCheckCount), reading.dayCount);
    } catch (const std::exception&) {
    }
    try {
        o.ServerVersion = reading.ServerVersion;
        updates.writeString(store(Section), store(CurrentVersion), o.ServerVersion);
    } catch (const std::exception&) {
    }
    try {
        o.DownloadURL = reading.DownloadURL;
        updates.writeString(store(Section), store(CurrentURL), ScrambleText(o.DownloadURL));
    } catch (const std::exception&) {
    }
    if (reading.UpdateAvailable) o.UpdateAvailable = true;
}

} // namespace

QString updateStorePath(const QString& roamingFolder, const QString& company, const QString& product) {
    if (roamingFolder.isEmpty()) return {};
    return roamingFolder + u'/' + company + u'/' + product + QStringLiteral(".conf");
}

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
    using namespace updatestore;
    o.ClearCheckErrors();
    QString id;
    try {
        id = setup.machineId();
    } catch (const std::exception&) {
        o.NoteCheckError(QString::fromUtf16(GuidProblem));
    }
    bool mayAsk = true;
    o.UpdateRegistry.reset();
    try {
        o.UpdateRegistry = UserStore::open(setup.storePath);
    } catch (const UserStore::Unreadable&) {
        mayAsk = false; // the file may hold notices off: this start asks nothing
    } catch (const std::exception&) {
    }
    if (!o.UpdateRegistry) {
        o.NoteCheckError(QString::fromUtf16(RegistryProblem));
        o.UpdateRegistry = UserStore::inMemory(); // this run's values live in memory
    }
    UserStore& updates = *o.UpdateRegistry;
    const QString lastDate = updates.readString(store(Section), store(LastUpdateCheck), {});
    const int dayCount = updates.readInteger(store(Section), store(LastUpdateCheckCount), 0);
    const QString installed = updates.readString(store(Section), store(InstalledVersion), {});

    // Count this start; a failure here ends the check unfinished.
    int howMany = updates.readInteger(store(Section), store(HowMany), 0);
    if (howMany < 0 || installed != setup.appVersion) howMany = 0;
    howMany = int(quint32(howMany) + 1);
    updates.writeInteger(store(Section), store(HowMany), howMany);
    updates.writeString(store(Section), store(InstalledVersion), setup.appVersion);

    const QString url = updates.readString(store(Section), store(CurrentURL), {});
    o.DownloadURL = url.isEmpty() ? url : UnscrambleText(url);
    o.ShowUpdateSetting = updates.readInteger(store(Section), store(ShowUpdate), 1);

    try {
        if (mayAsk) askService(setup, o, id, howMany, lastDate, dayCount, stop);
    } catch (const std::exception& e) {
        o.NoteCheckError(className(e) + QStringLiteral(" Error:\r") + QString::fromUtf8(e.what()));
    }
    o.CheckFinished.store(true, std::memory_order_release);
}

TChecker::TChecker(CheckSetup setup, std::shared_ptr<CheckOutcome> outcome)
    : setup(std::move(setup)), outcome(std::move(outcome)) {}

void TChecker::Execute(std::stop_token stop) {
    outcome->CheckFinished.store(false, std::memory_order_relaxed);
    try {
        RunCheck(setup, *outcome, stop);
    } catch (const std::exception&) {
        // The start could not be counted: the check ends unfinished, and the window
        // goes on waiting.
    }
}

std::jthread startChecker(CheckSetup setup, std::shared_ptr<CheckOutcome> outcome) {
    return std::jthread([checker = TChecker(std::move(setup), std::move(outcome))](
                            std::stop_token stop) mutable { checker.Execute(stop); });
}

void SetShowUpdate(CheckOutcome& outcome, int Value) {
    using namespace updatestore;
    outcome.UpdateRegistry->writeInteger(store(Section), store(ShowUpdate), Value);
}
