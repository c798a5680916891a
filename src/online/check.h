#pragma once

#include "platform/machineid.h"
#include "platform/systemfacts.h"
#include "platform/userstore.h"
#include "platform/webpost.h"

#include <QStringList>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <thread>

// ---- Form post -------------------------------------------------------------------

// The update check's time-out, for the connection and again for the answer.
inline constexpr int CheckTimeoutMs = 10000;

// The fields "name=value" as a form body: each name and value as UTF-8, letters,
// digits and "*-._" as they are, a space as "+", every other byte as %XX; the fields
// joined with "&". An entry without "=", or with "=" first, is not a field.
QByteArray EncodeFormBody(const QStringList& Fields);

// Posts the fields as a form to URL and returns the answer's body as text. A URL that
// begins with "https://" (any case) takes the secure path: "Connection: close", the
// content type with "; charset=utf-8", an answer of any status returned, one without
// a declared charset read as UTF-8. Any other takes the plain path: an answer with an
// error status fails, one without a declared charset is read as Latin-1. One attempt;
// every failure throws with the transport's message.
QString PostForm(const QString& URL, const QStringList& Fields, int TimeoutMs, const WebAccess& access = {});

// What the vendor's web service answered to a post to https://host+path, or, when
// that failed, to http://host+path. An empty host sends nothing: both fail.
struct ServiceAnswer {
    std::optional<QString> text; // the answer; none when both posts failed
    QString secureError;         // why the https post failed; empty when it was answered
    QString plainError;          // why the http post failed; empty when it was answered or not made
};
ServiceAnswer PostToService(const QString& host, const QString& path, const QStringList& fields,
                            int timeoutMs, const WebAccess& access = {});

// ---- Texts of the answer and the store -------------------------------------------

// Text without the characters of codes 0 to 32 (controls and spaces) at either end.
QString TrimBlanks(const QString& text);

// The value of a line "<tag>value</tag>" (tag in lower case; nothing else on the
// line); otherwise the empty text.
QString ExtractTag(const QString& Line, const QString& Tag);

// The reversible scrambler that keeps the download address unreadable in the store:
// upper-case hexadecimal, two digits per UTF-8 byte. UnscrambleText gives the empty
// text for a pair that is not hexadecimal and ignores a last unpaired digit.
QString ScrambleText(const QString& Text);
QString UnscrambleText(const QString& Hex);

// ---- What the check makes of an answer -------------------------------------------

// The lines of an answer, split at CR LF, a lone CR and a lone LF; a final line break
// adds no line.
QStringList answerLines(const QString& answer);

// What the check knows when an answer comes.
struct CheckDay {
    QString appVersion;
    int ShowUpdateSetting = 1;
    QString lastDate; // the date of the last processed answer
    int dayCount = 0; // the answers processed on lastDate
    QString today;
};

// An answer, read. Only a valid answer is processed: stored, and perhaps announced.
struct AnswerReading {
    bool errorAnswer = false; // it begins with "ERROR", and is invalid whatever follows
    bool valid = false;       // not an error answer, and line 4 is the result 0 or 1
    // The rest only for a valid answer.
    int dayCount = 0;      // the answers processed today, this one included
    QString ServerVersion; // line 1's version
    QString DownloadURL;   // line 2's download address
    bool UpdateAvailable = false;
};

// Reads an answer: an update is announced when the version differs from the running
// one and reads as a number once its full stops are gone, notices are on (1), and
// fewer than five answers were processed today, this one included (versions are not
// ordered).
AnswerReading readAnswer(const QString& answer, const CheckDay& day);

// The names in the user store, section "Settings".
namespace updatestore {
inline constexpr char16_t Section[] = u"Settings";
inline constexpr char16_t LastUpdateCheck[] = u"LastUpdateCheck";
inline constexpr char16_t LastUpdateCheckCount[] = u"LastUpdateCheckCount";
inline constexpr char16_t InstalledVersion[] = u"InstalledVersion";
inline constexpr char16_t HowMany[] = u"HowMany";
inline constexpr char16_t CurrentVersion[] = u"CurrentVersion";
inline constexpr char16_t CurrentURL[] = u"CurrentURL";
inline constexpr char16_t ShowUpdate[] = u"ShowUpdate";
} // namespace updatestore

// The user store's file: <roaming>/<company>/<product>.conf, beside the data folder;
// empty when there is no roaming folder.
QString updateStorePath(const QString& roamingFolder, const QString& company, const QString& product);

// ---- The update check ------------------------------------------------------------

// What one update check publishes. The checker thread writes every other value first
// and CheckFinished last (release); the window reads them, or calls SetShowUpdate, only
// after it has seen CheckFinished true (acquire).
struct CheckOutcome {
    std::atomic<bool> CheckFinished{false};
    bool UpdateAvailable = false;
    int ShowUpdateSetting = 0;
    QString ServerVersion;
    QString DownloadURL;
    // The user store, in place before CheckFinished; it stays for SetShowUpdate.
    std::unique_ptr<UserStore> UpdateRegistry;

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
    QString serviceHost; // host or host:port
    QString appTitle;
    QString appVersion;
    QString storePath; // the user store's file
    QString caBundle;  // certificate authorities for https; empty: the system's store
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
std::jthread StartChecker(CheckSetup setup, std::shared_ptr<CheckOutcome> outcome);

// Stores the user's choice of update notices (1 on, 0 off); throws when it can't be
// written. Only after the check has finished.
void SetShowUpdate(CheckOutcome& outcome, int Value);
