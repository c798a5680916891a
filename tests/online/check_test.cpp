/*
 * Runs the update check against a local test server and a store file in a temporary folder, then
 * compares the request sent, the outcome and the stored keys. A check counts the start, tries a
 * secure post, falls back to a plain one, and lets a valid answer set the day count, the stored
 * version and the notice. The fixture supplies the date, machine id, system text and locale, so
 * the request body can be predicted. Later tests run the check on its own thread, and the last
 * ones call the answer parser and the error notes directly, without a server.
 */
#include "online/answer.h"
#include "online/check.h"
#include "support/testserver.h"
#include "support/updatestore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <thread>

namespace {

using Scheme = TestServer::Scheme;
// Fixed, so that the answers counted per day don't depend on when the tests run or on midnight
// passing between two checks.
const QString Today = "01.05.2024";
const QString Guid = "0f8fad5b-d9cb-469f-a165-70867728950e";
const QString& Url = ServiceDownloadUrl;
const QString& ScrambledUrl = ScrambledDownloadUrl;
// Stands for a key that the store does not hold, as opposed to one stored empty. The cases below
// rely on the difference: a refused answer leaves CurrentVersion missing, while a valid answer
// with an unreadable version line stores it as "".
const QString& Missing = UpdateStoreFile::Missing;

// One check against a test server, with the user store in a temporary folder.
class UpdateCheck : public ::testing::Test {
protected:
    // With the default plain server the secure post fails first and the plain one is answered, so
    // these tests go through the fallback. SecureUpdateCheck passes Https to have the first post
    // answered.
    explicit UpdateCheck(Scheme scheme = Scheme::Http) : server(scheme) {}

    // Virtual so that run() picks up the derived fixture's settings. Tests that need a fault take
    // this setup and replace a single field, often with a function that throws.
    virtual CheckSetup setup() const {
        CheckSetup s;
        s.environment.serviceHost = server.host();
        s.appTitle = "BRANTEL - Quillon";
        s.appVersion = "2.2";
        s.storePath = store.path;
        // Long enough for a local answer, yet well above the 500 ms that the stopping test allows,
        // so a post that merely timed out could not pass there.
        s.timeoutMs = 2000;
        s.machineId = [] { return Guid; };
        s.today = [] { return Today; };
        s.osText = [] {
            return QStringLiteral("Debian GNU/Linux 12 (bookworm) (Version 6.1, Build 0, 64-bit Edition)");
        };
        s.localeName = [] { return QStringLiteral("de-DE"); };
        return s;
    }
    // The outcome belongs to the fixture and is replaced by the next run, so a reference kept from
    // an earlier run dangles. Finishing is expected here for all callers, including those whose
    // check fails midway.
    CheckOutcome& run(const CheckSetup& s) {
        outcome = std::make_unique<CheckOutcome>();
        RunCheck(s, *outcome);
        EXPECT_TRUE(outcome->finished());
        return *outcome;
    }
    CheckOutcome& run() { return run(setup()); }

    // Must stay declared before store, whose path is built from it: members are initialised in the
    // order of declaration. In reverse, the folder is removed last, after the outcome that may
    // still hold the store.
    QTemporaryDir home;
    UpdateStoreFile store{home.filePath("BRANTEL/Quillon.conf")};
    TestServer server;
    std::unique_ptr<CheckOutcome> outcome;
};

// Speaks TLS and gives the check the bundle that vouches for the test server, so the secure post
// succeeds and no plain post follows.
class SecureUpdateCheck : public UpdateCheck {
protected:
    SecureUpdateCheck() : UpdateCheck(Scheme::Https) {}
    CheckSetup setup() const override {
        CheckSetup s = UpdateCheck::setup();
        s.environment.caBundle = TestServer::caBundle();
        return s;
    }
};

} // namespace

// The whole path from an empty store. The request already says howmany=1 because the start is
// counted before asking. The body is form-encoded: blanks become "+", while "/", parentheses and
// commas become percent codes. The failed secure attempt does not show up among the server's
// requests, hence exactly one.
TEST_F(UpdateCheck, FirstRunCountsAsksStoresAndRaisesTheNotice) {
    server.answer(serviceAnswer("2.3"));
    const CheckOutcome& o = run();

    ASSERT_EQ(server.requests().size(), 1);
    EXPECT_EQ(server.requests()[0].path, "/php/check2.php");
    EXPECT_EQ(server.requests()[0].body,
              "cmd=check&appname=BRANTEL+-+Quillon&version=2.2"
              "&os=Debian+GNU%2FLinux+12+%28bookworm%29+%28Version+6.1%2C+Build+0%2C+64-bit+Edition%29"
              "&local=de-DE&guid=0f8fad5b-d9cb-469f-a165-70867728950e&howmany=1");
    EXPECT_TRUE(o.UpdateAvailable);
    EXPECT_EQ(o.ShowUpdateSetting, 1);
    EXPECT_EQ(o.ServerVersion, "2.3");
    EXPECT_EQ(o.DownloadURL, Url);
    EXPECT_FALSE(o.CheckErrorFlag) << o.CheckErrors.toStdString(); // the secure post's failure was dropped
    EXPECT_EQ(store.value("HowMany"), "1");
    EXPECT_EQ(store.value("InstalledVersion"), "2.2");
    EXPECT_EQ(store.value("LastUpdateCheck"), Today);
    EXPECT_EQ(store.value("LastUpdateCheckCount"), "1");
    EXPECT_EQ(store.value("CurrentVersion"), "2.3");
    EXPECT_EQ(store.value("CurrentURL"), ScrambledUrl);
    // The setting took effect as 1 without being written, so a default stays distinguishable from
    // a choice the user made.
    EXPECT_EQ(store.value("ShowUpdate"), Missing);
}

// Each case gives the store before, the answer, and what must follow. The day limit shows at its
// edges: a stored count of 3 becomes 4 and still gives a notice; 4 becomes 5, which is stored
// without a notice; at 5 nothing is asked. HowMany follows its own rule: it grows at each start,
// even with notices off, and begins again at 1 when the installed version changes or the count is
// negative.
TEST_F(SecureUpdateCheck, DecidesByTheStoredStateAndTheAnswer) {
    const QString other = "30.04.2024";
    const struct Case {
        const char* name;
        QByteArray store;
        QByteArray answer;
        int requests;
        bool notice;
        // Lists just the keys that matter to the case; others go unchecked. The keys are ordered
        // as pointers, not as text, so go through the map rather than looking up a key in it.
        std::map<const char*, QString> after;
    } cases[] = {
        {"a new version runs for the first time",
         "InstalledVersion=2.1\r\nHowMany=7\r\n",
         serviceAnswer("2.3"),
         1,
         true,
         {{"HowMany", "1"}, {"InstalledVersion", "2.2"}}},
        {"the same version again",
         "InstalledVersion=2.2\r\nHowMany=7\r\n",
         serviceAnswer("2.3"),
         1,
         true,
         {{"HowMany", "8"}}},
        {"a negative count starts again",
         "InstalledVersion=2.2\r\nHowMany=-4\r\n",
         serviceAnswer("2.3"),
         1,
         true,
         {{"HowMany", "1"}}},
        {"notices off: no request",
         "ShowUpdate=0\r\nInstalledVersion=2.2\r\nHowMany=2\r\n",
         serviceAnswer("2.3"),
         0,
         false,
         {{"HowMany", "3"},
          {"LastUpdateCheck", Missing},
          {"LastUpdateCheckCount", Missing},
          {"CurrentVersion", Missing}}},
        {"ShowUpdate 2: asks, stores, never a notice",
         "ShowUpdate=2\r\n",
         serviceAnswer("2.3"),
         1,
         false,
         {{"CurrentVersion", "2.3"}, {"LastUpdateCheckCount", "1"}}},
        {"fourth answer of the day",
         "LastUpdateCheck=" + Today.toLatin1() + "\r\nLastUpdateCheckCount=3\r\n",
         serviceAnswer("2.3"),
         1,
         true,
         {{"LastUpdateCheckCount", "4"}}},
        {"fifth answer of the day: stored, no notice",
         "LastUpdateCheck=" + Today.toLatin1() + "\r\nLastUpdateCheckCount=4\r\n",
         serviceAnswer("2.3"),
         1,
         false,
         {{"LastUpdateCheckCount", "5"}, {"CurrentVersion", "2.3"}, {"CurrentURL", ScrambledUrl}}},
        {"sixth start of the day: no request",
         "LastUpdateCheck=" + Today.toLatin1() + "\r\nLastUpdateCheckCount=5\r\n",
         serviceAnswer("2.3"),
         0,
         false,
         {{"LastUpdateCheckCount", "5"}, {"CurrentVersion", Missing}}},
        {"another day starts counting again",
         "LastUpdateCheck=" + other.toLatin1() + "\r\nLastUpdateCheckCount=9\r\n",
         serviceAnswer("2.3"),
         1,
         true,
         {{"LastUpdateCheck", Today}, {"LastUpdateCheckCount", "1"}}},
        {"an ERROR answer",
         "",
         "ERROR\r\n" + serviceAnswer("2.3"),
         1,
         false,
         {{"HowMany", "1"}, {"LastUpdateCheckCount", Missing}, {"CurrentVersion", Missing}}},
        {"ERROR glued to the first line",
         "",
         "ERROR" + serviceAnswer("2.3"),
         1,
         false,
         {{"CurrentVersion", Missing}}},
        {"result 2 on line 4", "", serviceAnswer("2.3", "x", "2"), 1, false, {{"CurrentVersion", Missing}}},
        {"result 1 on line 4", "", serviceAnswer("2.3", "x", "1"), 1, true, {{"CurrentVersion", "2.3"}}},
        {"no line 4",
         "",
         "<version>2.3</version>\n<url>x</url>\n<date>d</date>\n",
         1,
         false,
         {{"CurrentVersion", Missing}}},
        {"line 4 tag in capitals",
         "",
         "<version>2.3</version>\n<url>x</url>\n<date>d</date>\n<Result>0</Result>\n",
         1,
         false,
         {{"CurrentVersion", Missing}}},
        {"an empty answer", "", "", 1, false, {{"CurrentVersion", Missing}}},
        {"the running version: stored, no notice",
         "",
         serviceAnswer("2.2"),
         1,
         false,
         {{"CurrentVersion", "2.2"}}},
        {"version tag with a capital",
         "",
         "<Version>2.3</Version>\r\n<url>x</url>\r\n<d>d</d>\r\n<result>0</result>\r\n",
         1,
         false,
         {{"CurrentVersion", ""}}},
        {"version line with a blank after the tag",
         "",
         "<version>2.3</version> \r\n<url>x</url>\r\n<d>d</d>\r\n<result>0</result>\r\n",
         1,
         false,
         {{"CurrentVersion", ""}}},
        {"a version of 32 characters",
         "",
         serviceAnswer(QByteArray(31, '0') + "3"),
         1,
         true,
         {{"CurrentVersion", QString(31, u'0') + "3"}}},
        {"a version of 33 characters: invalid, nothing stored",
         "",
         serviceAnswer(QByteArray(32, '0') + "3"),
         1,
         false,
         {{"CurrentVersion", Missing}, {"LastUpdateCheckCount", Missing}}},
        {"a million zeros and a 3: invalid",
         "",
         serviceAnswer(QByteArray(1000000, '0') + "3"),
         1,
         false,
         {{"CurrentVersion", Missing}, {"LastUpdateCheck", Missing}}},
        {"no address in the answer",
         "CurrentURL=" + ScrambledUrl.toLatin1() + "\r\n",
         serviceAnswer("2.3", ""),
         1,
         true,
         {{"CurrentURL", ""}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The store outlives a run, so what the previous case left must go. A case with an empty
        // store text then starts without a file.
        QFile::remove(store.path);
        if (!c.store.isEmpty()) store.write(c.store);
        TestServer fresh(Scheme::Https); // counts the requests of this case alone
        fresh.answer(c.answer);
        CheckSetup s = setup();
        // Points the check away from the fixture's server. The certificate bundle from setup()
        // still fits, since it is static and shared by the secure test servers.
        s.environment.serviceHost = fresh.host();
        const CheckOutcome& o = run(s);
        EXPECT_EQ(fresh.requests().size(), c.requests);
        EXPECT_EQ(o.UpdateAvailable, c.notice);
        for (const auto& [key, value] : c.after)
            EXPECT_EQ(store.value(key), value) << key;
    }
}

// The version must differ from "2.2" as text and, with its full stops removed, read as a signed
// 32-bit number. So "2.2.0" counts as different, and an older "2.1" is announced too.
// "21474836.47" becomes 2147483647, the largest that fits; "21474836.48" is one too many. Leading
// blanks, a sign and hexadecimal forms are accepted, but a blank inside or at the end is not.
TEST_F(SecureUpdateCheck, ANoticeNeedsAVersionThatDiffersAndReadsAsANumber) {
    const struct {
        QByteArray version;
        bool notice;
    } cases[] = {
        {"2.3", true},  {"2.10", true}, {"2.1", true},         {"2.2.0", true},        {"2.2", false},
        {"", false},    {"abc", false}, {"2.3b", false},       {"2.3 ", false},        {"2. 3", false},
        {" 2.3", true}, {"+2.3", true}, {"-2.3", true},        {"$1F", true},          {"0x1F", true},
        {"$1G", false}, {"0x", false},  {"21474836.47", true}, {"21474836.48", false},
    };
    for (const auto& c : cases) {
        // All these checks happen on the same day. Without a fresh store the fifth answer would
        // lose its notice and later cases would not ask at all.
        QFile::remove(store.path);
        server.answer(serviceAnswer(c.version));
        const CheckOutcome& o = run();
        EXPECT_EQ(o.UpdateAvailable, c.notice) << '"' << c.version.constData() << '"';
        // The version is reported as it came, even when it gives no notice.
        EXPECT_EQ(o.ServerVersion, QString::fromLatin1(c.version));
    }
}

// With notices off no answer can supply an address, so the one in the outcome must come from the
// store, unscrambled: the three digit pairs read back as "abc".
TEST_F(UpdateCheck, TheStoredAddressIsUsedWhenNothingIsAsked) {
    store.write("ShowUpdate=0\r\nCurrentURL=3DFC8C\r\n");
    const CheckOutcome& o = run();
    EXPECT_EQ(o.DownloadURL, "abc");
    EXPECT_EQ(o.ShowUpdateSetting, 0);
    EXPECT_FALSE(o.UpdateAvailable);
    EXPECT_TRUE(server.requests().isEmpty());
}

// The byte E9 on its own is not UTF-8. If such a line made the reader fall back to defaults,
// ShowUpdate=0 would be lost and a request would go out. The sample also mixes CR LF with a bare
// LF, a blank line and a foreign section, so the byte comparison at the end catches any rewriting.
// InstalledVersion equals the running version, so HowMany goes from 4 to 5 instead of restarting
// at 1.
TEST_F(UpdateCheck, ALineThatIsNotTextLeavesNoticesOffAndEveryOtherLineAsItWas) {
    const QByteArray before = "; my notes, caf\xE9 in Latin-1\r\n"
                              "[Settings]\r\n"
                              "ShowUpdate=0\r\n"
                              "Comment=\xE9t\xE9\r\n"
                              "InstalledVersion=2.2\r\n"
                              "HowMany=4\r\n"
                              "CurrentURL=3DFC8C\n"
                              "\r\n"
                              "[Other]\r\n"
                              "Key=value\r\n";
    ASSERT_TRUE(QDir().mkpath(QFileInfo(store.path).path()));
    writeFile(store.path, before);
    server.answer(serviceAnswer("2.3"));
    const CheckOutcome& o = run();
    EXPECT_TRUE(server.requests().isEmpty());
    EXPECT_EQ(o.ShowUpdateSetting, 0);
    EXPECT_EQ(o.DownloadURL, "abc");
    EXPECT_FALSE(o.UpdateAvailable);
    QByteArray after = before;
    after.replace("HowMany=4", "HowMany=5"); // only the start count changes
    EXPECT_EQ(readFile(store.path), after);
    EXPECT_FALSE(QFile::exists(store.path + ".bad"));
}

// A store that is there but unreadable differs from one that cannot be created. Here nothing is
// sent and the note stays; in AStoreThatCanNotBeOpenedLivesInMemory the check carries on with a
// store in memory.
TEST_F(UpdateCheck, AStoreThatCannotBeReadIsLeftAloneAndNothingIsSent) {
    ASSERT_TRUE(QDir().mkpath(store.path + "/inside")); // a folder where the file should be
    server.answer(serviceAnswer("2.3"));
    const CheckOutcome& o = run();
    EXPECT_TRUE(server.requests().isEmpty());
    EXPECT_EQ(o.CheckErrors, "Error: Registry open problem!");
    EXPECT_FALSE(o.UpdateAvailable);
    EXPECT_TRUE(QFileInfo(store.path + "/inside").isDir());
    // The entry list also shows that no copy or temporary file was left beside the folder.
    EXPECT_EQ(QDir(QFileInfo(store.path).path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList{"Quillon.conf"});
}

// The server's certificate is unknown to this setup, which has no bundle, and its TLS port cannot
// answer plain http. Both reasons are therefore kept, in the order of the attempts. The start was
// counted before the posts, while the day count needs a valid answer.
TEST_F(UpdateCheck, WhenBothPostsFailBothReasonsAreNotedAndNothingIsStored) {
    TestServer secureOnly(Scheme::Https); // not trusted, and no plain http either
    CheckSetup s = setup();
    s.environment.serviceHost = secureOnly.host();
    const CheckOutcome& o = run(s);
    EXPECT_TRUE(o.CheckErrorFlag);
    EXPECT_TRUE(o.CheckErrors.startsWith("HTTPS Response:\r")) << o.CheckErrors.toStdString();
    EXPECT_TRUE(o.CheckErrors.contains("\r\rHTTP Response:\r")) << o.CheckErrors.toStdString();
    EXPECT_FALSE(o.UpdateAvailable);
    EXPECT_EQ(store.value("HowMany"), "1");
    EXPECT_EQ(store.value("LastUpdateCheckCount"), Missing);
}

// Falling back clears all notes once the plain post is answered, including the one made earlier
// for the machine id, so the answer is processed. With a secure answer the same note would block
// it, as ANoteBeforeASecureAnswerKeepsItFromBeingProcessed shows.
TEST_F(UpdateCheck, AGuidProblemIsDroppedWithTheSecureFailureWhenThePlainPostIsAnswered) {
    server.answer(serviceAnswer("2.3"));
    CheckSetup s = setup();
    s.machineId = []() -> QString { throw std::runtime_error("unreadable"); };
    const CheckOutcome& o = run(s);
    ASSERT_EQ(server.requests().size(), 1);
    EXPECT_TRUE(server.requests()[0].body.contains("&guid=&howmany=1"));
    EXPECT_TRUE(o.UpdateAvailable);
}

// Having no id is an ordinary case: the field is sent empty, just as when reading the id fails.
TEST_F(UpdateCheck, AMachineWithoutIdSendsAnEmptyGuid) {
    server.answer(serviceAnswer("2.3"));
    CheckSetup s = setup();
    s.machineId = [] { return QString(); };
    run(s);
    ASSERT_EQ(server.requests().size(), 1);
    EXPECT_TRUE(server.requests()[0].body.contains("&guid=&howmany=1"));
}

// Unlike a failing machine id or locale, a failing system text ends the asking before any post.
// The exception's class name opens the note, and the start counted beforehand stays stored.
TEST_F(UpdateCheck, AnErrorWhileAskingIsNotedWithItsClassAndTheCheckFinishes) {
    CheckSetup s = setup();
    s.osText = []() -> QString { throw std::logic_error("no system"); };
    const CheckOutcome& o = run(s);
    EXPECT_EQ(o.CheckErrors, "std::logic_error Error:\rno system");
    EXPECT_TRUE(server.requests().isEmpty());
    EXPECT_EQ(store.value("HowMany"), "1");
}

TEST_F(UpdateCheck, AStoreThatCanNotBeOpenedLivesInMemory) {
    // A plain file stands where a folder is needed. This fails even for a user whom missing
    // permissions would not stop.
    QFile blocker(home.filePath("file"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    server.answer(serviceAnswer("2.3"));
    CheckSetup s = setup();
    s.storePath = home.filePath("file/BRANTEL/Quillon.conf"); // its folder can't be made
    CheckOutcome& o = run(s);
    EXPECT_TRUE(o.UpdateAvailable); // the plain post's answer dropped the note
    ASSERT_NE(o.UpdateRegistry, nullptr);
    // An empty file name marks the store in memory. It counts the start and takes the user's
    // choice like a store on disk, but nothing reaches a file.
    EXPECT_TRUE(o.UpdateRegistry->fileName().isEmpty());
    EXPECT_EQ(o.UpdateRegistry->load().howMany, 1);
    SetShowUpdate(o, 0);
    EXPECT_EQ(o.UpdateRegistry->load().showUpdate, 0);
}

// The choice goes through the store that the check left in its outcome, so the outcome must still
// exist when the setting is changed.
TEST_F(UpdateCheck, SetShowUpdateStoresTheChoice) {
    server.answer(serviceAnswer("2.3"));
    CheckOutcome& o = run();
    SetShowUpdate(o, 0);
    EXPECT_EQ(store.value("ShowUpdate"), "0");
    SetShowUpdate(o, 1);
    EXPECT_EQ(store.value("ShowUpdate"), "1");
}

TEST_F(SecureUpdateCheck, ASecureAnswerIsProcessed) {
    server.answer(serviceAnswer("2.3"));
    const CheckOutcome& o = run();
    EXPECT_TRUE(o.UpdateAvailable);
    EXPECT_FALSE(o.CheckErrorFlag);
    EXPECT_EQ(server.requests().size(), 1);
}

// A secure answer leaves earlier notes standing, and an outcome with a note does not process the
// answer, although the request was sent and answered. The expected body parts show what each fault
// does to the request: a failed machine id leaves an empty guid field, whereas a failed locale
// drops its field altogether, so guid follows the system text directly.
TEST_F(SecureUpdateCheck, ANoteBeforeASecureAnswerKeepsItFromBeingProcessed) {
    server.answer(serviceAnswer("2.3"));
    const struct {
        const char* name;
        std::function<void(CheckSetup&)> spoil;
        QString note;
        QByteArray bodyPart;
    } cases[] = {
        {"machine id",
         [](CheckSetup& s) { s.machineId = []() -> QString { throw std::runtime_error("bad"); }; },
         "Error: GUID generate problem!", "&guid=&howmany="},
        {"locale", [](CheckSetup& s) { s.localeName = []() -> QString { throw std::runtime_error("bad"); }; },
         "Error: LocaleName2 problem!", "64-bit+Edition%29&guid="},
        {"store", [this](CheckSetup& s) { s.storePath = home.filePath("none/x/Quillon.conf"); },
         "Error: Registry open problem!", "&howmany=1"},
    };
    // Puts a plain file where the store case needs a folder; it must exist before the loop runs.
    QFile(home.filePath("none")).open(QIODevice::WriteOnly);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(store.path);
        // The server is shared by the cases and its list of requests keeps growing, so the
        // increase is checked rather than the total.
        const int before = int(server.requests().size());
        CheckSetup s = setup();
        c.spoil(s);
        const CheckOutcome& o = run(s);
        EXPECT_EQ(o.CheckErrors, c.note);
        EXPECT_FALSE(o.UpdateAvailable);
        EXPECT_EQ(o.ServerVersion, "");
        ASSERT_EQ(server.requests().size(), before + 1);
        EXPECT_TRUE(server.requests().back().body.contains(c.bodyPart))
            << server.requests().back().body.constData();
        EXPECT_EQ(store.value("CurrentVersion"), Missing);
    }
}

// Holding the answer keeps the checker inside its post, which gives a sure moment at which
// finished() must be false. After the release the values are read without joining the thread, so
// they must all have been written before the flag.
TEST_F(UpdateCheck, CheckFinishedIsPublishedAfterEveryOtherValue) {
    server.answer(serviceAnswer("2.3"));
    server.hold();
    auto published = std::make_shared<CheckOutcome>();
    // The thread shares ownership of the outcome. If an assertion returns early, the jthread's
    // destructor asks it to stop and joins it.
    std::jthread checker = startChecker(setup(), published);
    ASSERT_TRUE(server.waitForRequests(1));
    EXPECT_FALSE(published->finished());
    server.release();
    // Bounds the wait, so a check that does not finish fails the test instead of hanging it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!published->finished() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_TRUE(published->finished());
    // Read while the thread may still be ending: the acquire load makes these safe.
    EXPECT_TRUE(published->UpdateAvailable);
    EXPECT_EQ(published->ShowUpdateSetting, 1);
    EXPECT_EQ(published->ServerVersion, "2.3");
    EXPECT_EQ(published->DownloadURL, Url);
    EXPECT_NE(published->UpdateRegistry, nullptr);
}

TEST_F(UpdateCheck, EndingTheCheckerStopsAWaitingPostAtOnce) {
    server.hold();
    auto published = std::make_shared<CheckOutcome>();
    // Held in an optional so that the thread can be ended at a chosen point and the time it takes
    // measured.
    std::optional<std::jthread> checker = startChecker(setup(), published);
    ASSERT_TRUE(server.waitForRequests(1));
    const auto start = std::chrono::steady_clock::now();
    checker.reset(); // stops and waits
    // Well under the 2000 ms timeout of the post, so passing means that the stop request ended it.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));
    EXPECT_TRUE(published->finished());
    EXPECT_FALSE(published->UpdateAvailable);
    // The stopped check still reports itself finished, but it sends nothing more.
    EXPECT_EQ(server.requests().size(), 1);
}

// The tag asked for is lowered to small letters but the line is not, so "VERSION" finds <version>
// while a line with <Version> gives nothing. Only the two ends of the line are compared, which
// lets the address contain "<d>". An empty tag gives an empty value even for "<>x</>".
TEST(ExtractTag, TakesTheValueOfALineThatIsExactlyOneTag) {
    const struct {
        QString line, tag, value;
    } cases[] = {
        {"<version>2.3</version>", "version", "2.3"},
        {"<version>2.3</version>", "VERSION", "2.3"},
        {"<version></version>", "version", ""},
        {"<url>http://a/b?c=<d></url>", "url", "http://a/b?c=<d>"},
        {"<Version>2.3</Version>", "version", ""},
        {"<version>2.3</version> ", "version", ""},
        {" <version>2.3</version>", "version", ""},
        {"<version>2.3</url>", "version", ""},
        {"<version>2.3", "version", ""},
        {"", "version", ""},
        {"<>x</>", "", ""},
        {"<result>0</result>", "result", "0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ExtractTag(c.line, c.tag), c.value) << c.line.toStdString() << " / " << c.tag.toStdString();
}

// A break ends a line rather than separating two, so "a\r\n" is one line and "\n" is one empty
// line. CR LF counts once, but LF CR counts twice. In "a\r\r\nb" the first CR ends "a" and the CR
// LF ends an empty line. Tabs, form feeds and Unicode line separators stay inside their line.
TEST(AnswerLines, SplitAtEachKindOfLineBreak) {
    const struct {
        QString answer;
        QStringList lines;
    } cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"\n", {""}},
        {"\r\n", {""}},
        {"\r\r", {"", ""}},
        {"a\r\nb\rc\nd", {"a", "b", "c", "d"}},
        {"a\r\n", {"a"}},
        {"a\n\n", {"a", ""}},
        {"a\n\r", {"a", ""}},
        {"a\r\r\nb", {"a", "", "b"}},
        {"\r\na", {"", "a"}},
        {QString::fromUtf16(u"a \tb\v\f\x85\u2028z"), {QString::fromUtf16(u"a \tb\v\f\x85\u2028z")}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(answerLines(c.answer), c.lines) << c.answer.toStdString();
}

TEST(ReadAnswer, ProcessesOnlyAnAnswerWithTheResultOnLine4) {
    // In order: the running version, the notice setting, the date of the last answer, that day's
    // count, and today.
    const CheckDay day{"2.2", 1, "", 0, Today};
    const QByteArray good = serviceAnswer("2.3");
    const struct {
        QByteArray answer;
        bool errorAnswer;
    } invalid[] = {
        {"ERROR", true},
        {"ERROR" + good, true},
        {"error\r\n" + good, false},
        {serviceAnswer("2.3", "u", "2"), false},
        {serviceAnswer("2.3", "u", " 0"), false},
        {"<version>2.3</version>\r\n<url>u</url>\r\n<result>0</result>", false},
        {"<version>2.3</version>\r\n<url>u</url>\r\n<result>0</result>\r\nx", false},
        {serviceAnswer(QByteArray(33, '1')), false},
        {serviceAnswer(QByteArray(1000000, '0') + "3"), false},
        {"", false},
    };
    for (const auto& c : invalid) {
        const AnswerReading r = readAnswer(QString::fromLatin1(c.answer), day);
        EXPECT_EQ(r.errorAnswer, c.errorAnswer) << c.answer.constData();
        EXPECT_FALSE(r.valid) << c.answer.constData();
        EXPECT_FALSE(r.UpdateAvailable) << c.answer.constData();
        EXPECT_EQ(r.ServerVersion, "") << c.answer.constData();
    }
    const AnswerReading r = readAnswer("<version>2.3</version>\n<url>u</url>\n\n<result>1</result>", day);
    EXPECT_TRUE(r.valid);
    EXPECT_EQ(r.ServerVersion, "2.3");
    EXPECT_EQ(r.DownloadURL, "u");
    // The length limit is inclusive: 32 characters pass, while the 33 above make the answer
    // invalid.
    const AnswerReading longest = readAnswer(QString::fromLatin1(serviceAnswer(QByteArray(32, '1'))), day);
    EXPECT_TRUE(longest.valid);
    EXPECT_EQ(longest.ServerVersion, QString(32, u'1'));
}

// The expected dayCount includes the answer being read. Nine answers on the day before become 1;
// four today become 5, which is no longer below the limit. A setting of 2 gives no notice, since
// only 1 does.
TEST(ReadAnswer, AnnouncesAnotherNumberWhenNoticesAreOnAndFewerThanFiveCameToday) {
    const struct Case {
        const char* name;
        QByteArray version;
        CheckDay day;
        int dayCount;
        bool notice;
    } cases[] = {
        {"a newer version", "2.3", {"2.2", 1, "30.04.2024", 9, Today}, 1, true},
        {"an older version", "2.1", {"2.2", 1, "", 0, Today}, 1, true},
        {"the running version", "2.2", {"2.2", 1, "", 0, Today}, 1, false},
        {"no number", "2.3b", {"2.2", 1, "", 0, Today}, 1, false},
        {"notices off", "2.3", {"2.2", 0, "", 0, Today}, 1, false},
        {"notices set to 2", "2.3", {"2.2", 2, "", 0, Today}, 1, false},
        {"the fourth answer today", "2.3", {"2.2", 1, Today, 3, Today}, 4, true},
        {"the fifth answer today", "2.3", {"2.2", 1, Today, 4, Today}, 5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const AnswerReading r = readAnswer(QString::fromLatin1(serviceAnswer(c.version)), c.day);
        // Withholding the notice does not make an answer invalid: its version, address and count
        // are filled in for all these cases.
        EXPECT_TRUE(r.valid);
        EXPECT_EQ(r.dayCount, c.dayCount);
        EXPECT_EQ(r.ServerVersion, QString::fromLatin1(c.version));
        EXPECT_EQ(r.DownloadURL, Url);
        EXPECT_EQ(r.UpdateAvailable, c.notice);
    }
}

// A note is tested for being blank but kept untrimmed, so the blanks around "first" and the break
// after "second" survive, with two carriage returns put between the notes. Clearing resets both
// the flag and the text.
TEST(CheckErrors, BlankNotesAreIgnoredAndOthersJoinWithTwoCarriageReturns) {
    CheckOutcome o;
    o.NoteCheckError(" \r\n\t");
    EXPECT_FALSE(o.CheckErrorFlag);
    EXPECT_EQ(o.CheckErrors, "");
    o.NoteCheckError(" first ");
    o.NoteCheckError("second\r\n");
    EXPECT_TRUE(o.CheckErrorFlag);
    EXPECT_EQ(o.CheckErrors, " first \r\rsecond\r\n");
    o.ClearCheckErrors();
    EXPECT_FALSE(o.CheckErrorFlag);
    EXPECT_EQ(o.CheckErrors, "");
}
