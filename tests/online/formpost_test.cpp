/*
 * Exercises form posts from the encoding of the body to the decoded answer, mostly against a
 * TestServer that records the requests it gets. PostForm sends to one address and throws
 * std::runtime_error on failure; the https and http paths differ in headers, default charset and
 * treatment of error statuses. postToService builds on the two paths: it posts securely first,
 * falls back to plain http when that fails, and returns the failures as texts. A test sets the
 * server's answer before it posts, then compares both the result and the recorded requests, since
 * an unwanted extra request would not show in the result.
 */
#include "online/formpost.h"
#include "support/blackhole.h"
#include "support/testserver.h"

#include <gtest/gtest.h>

#include <chrono>
#include <iostream>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;
using Scheme = TestServer::Scheme;

// The blanks, the exclamation mark and the carriage return each need encoding, so the bodies
// expected below show all three at work.
const QStringList ExampleFields{"cmd=feedback", "appname=BRANTEL - Quillon",
                                "feedback=I like it!\rGreat tool"};

// The server's host text already includes its port, so nothing has to be added between host and
// path.
QString url(const TestServer& server, const char* scheme, const char* path = "/php/check2.php") {
    return QString::fromLatin1(scheme) + "://" + server.host() + path;
}

// The second member is the stop token; left empty, it means that nothing can stop the post early.
WebAccess trustingTestCa() {
    return {TestServer::caBundle(), {}};
}

// The web service at the server's host, trusting the test authority when asked.
Environment serviceAt(const TestServer& server, bool trustingTestCa = false) {
    Environment environment;
    environment.serviceHost = server.host();
    // Without this bundle the secure post to an https TestServer fails on its certificate, which a
    // test below uses on purpose.
    if (trustingTestCa) environment.caBundle = TestServer::caBundle();
    return environment;
}

} // namespace

// Each field is split at its first equals sign, so a=x=y becomes a=x%3Dy with the second one
// encoded. A blank becomes a plus, letters, digits and *-._ stay, and other characters become the
// upper-case hex of their UTF-8 bytes, as ü gives %C3%BC. A field without an equals sign or
// without a name is left out, along with its separator.
TEST(FormBody, EncodesEachByteAsTheFormRulesSay) {
    const struct {
        QStringList fields;
        QByteArray body;
    } cases[] = {
        {ExampleFields, "cmd=feedback&appname=BRANTEL+-+Quillon&feedback=I+like+it%21%0DGreat+tool"},
        {{"a="}, "a="},
        {{"a=x=y"}, "a=x%3Dy"},
        {{"a=line\r\nnext"}, "a=line%0D%0Anext"},
        {{QString::fromUtf8("a=\xC3\xBC")}, "a=%C3%BC"},
        {{"a=*-._ ~!'()/+&%"}, "a=*-._+%7E%21%27%28%29%2F%2B%26%25"},
        {{"na me=v"}, "na+me=v"},
        {{"nofield", "=nameless", "b=2"}, "b=2"},
        {{"a=1", "b=2", "c=3"}, "a=1&b=2&c=3"},
        {{}, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(encodeFormBody(c.fields), c.body) << c.fields.join('|').toStdString();
}

TEST(FormPost, TheSecurePathSendsTheExampleWithItsHeadersAndReadsUtf8) {
    TestServer server(Scheme::Https);
    server.answer("<version>2.3</version>\r\nzwei\nlines \xC3\xBC\r\n");
    const QString answer = PostForm(url(server, "https"), ExampleFields, 2000, trustingTestCa());
    EXPECT_EQ(answer, QString::fromUtf8("<version>2.3</version>\r\nzwei\nlines \xC3\xBC\r\n"));

    // The assertion ends the test here when no request came, because taking element 0 of an empty
    // list would be out of range.
    ASSERT_EQ(server.requests().size(), 1);
    const TestServer::Request r = server.requests()[0];
    EXPECT_EQ(r.method, "POST");
    EXPECT_EQ(r.path, "/php/check2.php");
    EXPECT_EQ(r.body, "cmd=feedback&appname=BRANTEL+-+Quillon&feedback=I+like+it%21%0DGreat+tool");
    EXPECT_EQ(r.header("Content-Type"), "application/x-www-form-urlencoded; charset=utf-8");
    EXPECT_EQ(r.header("Connection"), "close");
}

// The server sends the two bytes C3 A9 without a charset. As Latin-1 they are two characters,
// where UTF-8 would give a single é, so the comparison tells the two defaults apart.
TEST(FormPost, ThePlainPathSendsNoCharsetAndReadsLatin1) {
    TestServer server;
    server.answer("caf\xC3\xA9");
    const QString answer = PostForm(url(server, "http"), ExampleFields, 2000);
    EXPECT_EQ(answer, QString::fromLatin1("caf\xC3\xA9"));
    ASSERT_EQ(server.requests().size(), 1);
    EXPECT_EQ(server.requests()[0].header("Content-Type"), "application/x-www-form-urlencoded");
    EXPECT_FALSE(server.requests()[0].hasHeader("Connection"));
}

// Each server declares the opposite of its path's default: UTF-8 on the plain path, Latin-1 on the
// secure one. The single byte E9 is é in Latin-1 but invalid as UTF-8, so ignoring the declaration
// would change the text.
TEST(FormPost, ADeclaredCharsetDecidesOnBothPaths) {
    TestServer plain;
    plain.answer("caf\xC3\xA9", 200, "text/plain; charset=UTF-8");
    EXPECT_EQ(PostForm(url(plain, "http"), {"a=1"}, 2000), QString::fromUtf8("caf\xC3\xA9"));
    TestServer secure(Scheme::Https);
    secure.answer("caf\xE9", 200, "text/plain; charset=\"ISO-8859-1\"");
    EXPECT_EQ(PostForm(url(secure, "https"), {"a=1"}, 2000, trustingTestCa()),
              QString::fromUtf8("caf\xC3\xA9"));
}

// The parameter name is matched in any case, blanks and quotes around the value are removed, and
// the result is in lower case. The first part is the media type and is never searched, so a lone
// charset=utf-8 gives nothing, just as a missing value does.
TEST(AnswerText, TakesTheCharsetFromTheContentType) {
    const struct {
        QByteArray contentType, charset;
    } cases[] = {
        {"text/plain; charset=UTF-8", "utf-8"},
        {"text/plain;charset=\"ISO-8859-1\"", "iso-8859-1"},
        {"text/html; Charset = utf-8 ; format=flowed", "utf-8"},
        {"text/plain; format=flowed; charset=windows-1252", "windows-1252"},
        {"text/plain", ""},
        {"charset=utf-8", ""},
        {"text/plain; charset", ""},
        {"text/plain; charset=", ""},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(contentTypeCharset(c.contentType), c.charset) << c.contentType.constData();
}

// The fallback applies both when no charset is declared and when the declared one is unknown. In
// the rows with a known charset the fallback is a different encoding, so using it by mistake would
// show.
TEST(AnswerText, DecodesByTheDeclaredCharsetElseByTheFallback) {
    const QByteArray cafe = "caf\xC3\xA9";
    const struct {
        QByteArray charset;
        QStringConverter::Encoding fallback;
        QString text;
    } cases[] = {
        {"", QStringConverter::Utf8, QString::fromUtf8(cafe)},
        {"", QStringConverter::Latin1, QString::fromLatin1(cafe)},
        {"utf-8", QStringConverter::Latin1, QString::fromUtf8(cafe)},
        {"iso-8859-1", QStringConverter::Utf8, QString::fromLatin1(cafe)},
        {"x-no-such-charset", QStringConverter::Utf8, QString::fromUtf8(cafe)},
        {"x-no-such-charset", QStringConverter::Latin1, QString::fromLatin1(cafe)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(answerText({cafe, c.charset}, c.fallback), c.text) << c.charset.constData();
}

// An incomplete character at the end must not vanish silently, or a truncated answer would look
// whole.
TEST(AnswerText, ACharacterCutOffAtTheEndIsAReplacementCharacter) {
    const QString cut = QStringLiteral("caf") + QChar::ReplacementCharacter;
    EXPECT_EQ(answerText({"caf\xC3", "utf-8"}, QStringConverter::Latin1), cut);
    EXPECT_EQ(answerText({"caf\xC3", ""}, QStringConverter::Utf8), cut);
    // The length is given because the data contains zero bytes, at which a plain literal would
    // end. Seven bytes are three whole UTF-16 units, c, a and f, and the first half of a fourth.
    EXPECT_EQ(answerText({QByteArray("c\0a\0f\0\xE9", 7), "utf-16le"}, QStringConverter::Utf8), cut);
}

TEST(FormPost, AnEmptyAnswerIsTheEmptyText) {
    TestServer server;
    server.answer("");
    EXPECT_EQ(PostForm(url(server, "http"), {"a=1"}, 2000), QString());
}

// The same 404 page is returned as text over https but throws over http. Callers of the secure
// path therefore have to judge the text itself.
TEST(FormPost, AnErrorPageIsTheAnswerOnTheSecurePathAndAFailureOnThePlainPath) {
    TestServer secure(Scheme::Https);
    secure.answer("<html>Not Found</html>", 404, "text/html");
    EXPECT_EQ(PostForm(url(secure, "https"), {"a=1"}, 2000, trustingTestCa()), "<html>Not Found</html>");

    TestServer plain;
    plain.answer("<html>Not Found</html>", 404, "text/html");
    EXPECT_THROW(PostForm(url(plain, "http"), {"a=1"}, 2000), std::runtime_error);
}

TEST(FormPost, TheSchemeInCapitalsTakesTheSecurePath) {
    TestServer secure(Scheme::Https);
    secure.answer("OK");
    EXPECT_EQ(PostForm("HTTPS://" + secure.host() + "/x", {"a=1"}, 2000, trustingTestCa()), "OK");
    ASSERT_EQ(secure.requests().size(), 1);
    // Of the two paths, the secure one sends this header, so its presence proves which one was
    // taken.
    EXPECT_EQ(secure.requests()[0].header("Connection"), "close");
}

// Both the issuing authority and the host name have to be right; each post here gets one of them
// wrong.
TEST(FormPost, TheSecurePathTrustsOnlyCertificatesForTheHostFromKnownAuthorities) {
    TestServer secure(Scheme::Https);
    secure.answer("OK");
    // The test authority is not in the system's store.
    EXPECT_THROW(PostForm(url(secure, "https"), {"a=1"}, 2000), std::runtime_error);
    // The certificate names 127.0.0.1, not localhost.
    const QString port = secure.host().section(':', 1);
    EXPECT_THROW(PostForm("https://localhost:" + port + "/x", {"a=1"}, 2000, trustingTestCa()),
                 std::runtime_error);
    // The handshake fails before the form is sent, so the server records no request and no field
    // leaks.
    EXPECT_TRUE(secure.requests().isEmpty());
}

TEST(FormPost, ARedirectIsNotFollowed) {
    // Followed, each of these would reach target, or come back to the same server.
    TestServer target;
    target.answer("moved here");
    TestServer secure(Scheme::Https);
    TestServer plain;
    const QByteArray away = url(target, "http").toLatin1();
    // Clients that follow redirects commonly turn a POST into a GET for 301 to 303 but repeat it
    // with its body for 307 and 308, so both kinds are tried.
    for (const int status : {301, 302, 303, 307, 308}) {
        for (const QByteArray& location :
             {away, url(secure, "https").toLatin1(), url(plain, "http").toLatin1(),
              QByteArray("file:///etc/hostname")}) {
            SCOPED_TRACE(std::to_string(status) + " to " + location.toStdString());
            // The servers live through all twenty rounds and their request lists keep growing, so
            // each round compares with the count before it. Exactly one more request means that
            // neither server was visited again through the redirect.
            const qsizetype secureBefore = secure.requests().size();
            const qsizetype plainBefore = plain.requests().size();
            // On the secure path the redirect is the answer, as any other status is ...
            secure.redirect(location, status, "see elsewhere");
            EXPECT_EQ(PostForm(url(secure, "https"), {"a=1"}, 2000, trustingTestCa()), "see elsewhere");
            // ... and on the plain path it fails, as an error status does.
            plain.redirect(location, status, "see elsewhere");
            EXPECT_THROW(PostForm(url(plain, "http"), {"a=1"}, 2000), std::runtime_error);
            EXPECT_EQ(secure.requests().size(), secureBefore + 1);
            EXPECT_EQ(plain.requests().size(), plainBefore + 1);
        }
    }
    EXPECT_TRUE(target.requests().isEmpty());
    // A file address is refused when given directly too, not just as the target of a redirect.
    EXPECT_THROW(PostForm("file:///etc/hostname", {"a=1"}, 2000), std::runtime_error);
}

// The limit itself is still allowed and one byte more fails. A chunked answer announces no total
// length in advance, so there the limit has to be applied to the bytes as they arrive. The text is
// all ASCII, which makes its length equal to the number of bytes.
TEST(FormPost, AnAnswerLargerThanOneMebibyteIsAFailure) {
    TestServer server;
    for (const bool chunked : {false, true}) {
        server.answer(QByteArray(MaxAnswerBytes, 'a'), 200, "text/plain", chunked);
        EXPECT_EQ(PostForm(url(server, "http"), {"a=1"}, 5000).size(), MaxAnswerBytes) << chunked;
        server.answer(QByteArray(MaxAnswerBytes + 1, 'a'), 200, "text/plain", chunked);
        EXPECT_THROW(PostForm(url(server, "http"), {"a=1"}, 5000), std::runtime_error) << chunked;
    }
}

TEST(FormPost, AServerThatNeverAnswersFailsWithinTwiceTheTimeOut) {
    TestServer server;
    server.hold();
    const auto start = Clock::now();
    EXPECT_THROW(PostForm(url(server, "http"), {"a=1"}, 300), std::runtime_error);
    const auto took = Clock::now() - start;
    // The lower bound shows that the post really waited and did not fail early for another reason.
    // The upper one is 2 * 300 + 1000 = 1600 ms, twice the time-out and a second of slack for a
    // busy machine.
    EXPECT_GE(took, std::chrono::milliseconds(300));
    EXPECT_LT(took, std::chrono::milliseconds(2 * 300 + 1000));
    // The request did arrive, so the time ran out while waiting for the answer and not while
    // connecting.
    EXPECT_EQ(server.requests().size(), 1);
}

TEST(FormPost, AHangingNameLookupEndsWithTheTimeOutOrAtAStopRequest) {
    RUN_WITH_A_SILENT_NAME_SERVER();
    const blackhole::NameServer silent;
    const QString address = QStringLiteral("http://") + blackhole::Host + "/php/check2.php";
    auto start = Clock::now();
    EXPECT_THROW(PostForm(address, {"a=1"}, 500), std::runtime_error);
    const auto timedOut = Clock::now() - start;
    // Confirms that the lookup reached the silent name server; otherwise the exception could have
    // come from a lookup that failed at once.
    EXPECT_TRUE(silent.waitForQuestion(0));
    EXPECT_GE(timedOut, std::chrono::milliseconds(400)); // libcurl's clock may end it a little early
    EXPECT_LT(timedOut, std::chrono::milliseconds(500 + 500))
        << "the lookup is within the connection time-out";

    std::stop_source stop;
    std::jthread stopper([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300)); // the lookup is under way
        // The clock starts again just before the stop, so that the 300 ms of sleep are not
        // counted.
        start = Clock::now();
        stop.request_stop();
    });
    // The time-out of ten seconds is far beyond the limit checked below, so an early end can only
    // come from the stop request.
    EXPECT_THROW(PostForm(address, {"a=1"}, 10000, {{}, stop.get_token()}), std::runtime_error);
    // Taken before the join, so that waiting for the thread does not count. The join in turn has
    // to come before start is read, because the other thread writes it.
    const auto end = Clock::now();
    stopper.join();
    const auto stopped = end - start;
    EXPECT_LT(stopped, std::chrono::milliseconds(300));
    std::cout << "time-out of 500 ms: failed after "
              << std::chrono::duration_cast<std::chrono::milliseconds>(timedOut).count()
              << " ms; stop request: ended after "
              << std::chrono::duration_cast<std::chrono::milliseconds>(stopped).count() << " ms\n";
}

TEST(FormPost, AStopRequestEndsAWaitingPostAtOnce) {
    TestServer server;
    server.hold();
    // The source and the time are declared before the thread that uses them, so they outlive it: a
    // jthread joins when it is destroyed.
    std::stop_source stop;
    Clock::time_point stopped;
    std::jthread stopper([&] {
        // Waiting for the request to arrive makes sure that the stop hits a post already waiting
        // for its answer, not one still connecting.
        server.waitForRequests(1);
        // Set before the stop is requested, so the time is there once the post ends because of it.
        stopped = Clock::now();
        stop.request_stop();
    });
    EXPECT_THROW(PostForm(url(server, "http"), {"a=1"}, 10000, {{}, stop.get_token()}), std::runtime_error);
    const auto took = Clock::now() - stopped;
    EXPECT_LT(took, std::chrono::milliseconds(300));
    // A stopped source lets no further post start.
    EXPECT_THROW(PostForm(url(server, "http"), {"a=1"}, 10000, {{}, stop.get_token()}), std::runtime_error);
    // Still one request: the second post failed before it reached the server.
    EXPECT_EQ(server.requests().size(), 1);
}

// A 404 over https counts as answered, so there is no fallback. The plain post is for a secure
// post that fails, not for an answer the caller may dislike.
TEST(ServicePost, TheSecurePostThatIsAnsweredIsTheAnswerWhateverItSays) {
    TestServer secure(Scheme::Https);
    secure.answer("<html>Not Found</html>", 404, "text/html");
    const ServiceAnswer a = postToService(serviceAt(secure, true), "/php/feedback.php", {"a=1"}, 2000);
    EXPECT_EQ(a.text, "<html>Not Found</html>");
    EXPECT_TRUE(a.secureError.isEmpty());
    EXPECT_EQ(secure.requests().size(), 1); // no plain post
}

// Following any of these would send the fields again, in two cases without encryption. The first
// and third lead back to the secure server's own port, the second to a server that has to stay
// unvisited.
TEST(ServicePost, ASecureRedirectIsTheAnswerAndNoFieldGoesElsewhere) {
    TestServer elsewhere;
    elsewhere.answer("OK");
    TestServer secure(Scheme::Https);
    const QByteArray path = "/php/check2.php";
    const struct {
        const char* name;
        QByteArray location;
    } cases[] = {
        {"307 to plain http on the same host", "http://" + secure.host().toLatin1() + path},
        {"307 to another port", "http://" + elsewhere.host().toLatin1() + path},
        {"307 to itself, a loop", "https://" + secure.host().toLatin1() + path},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const qsizetype before = secure.requests().size();
        secure.redirect(c.location, 307, "moved");
        const ServiceAnswer a = postToService(serviceAt(secure, true), path, {"guid=x"}, 2000);
        EXPECT_EQ(a.text, "moved");
        EXPECT_TRUE(a.secureError.isEmpty()) << a.secureError.toStdString();
        EXPECT_EQ(secure.requests().size(), before + 1); // one request, no plain post after it
    }
    EXPECT_TRUE(elsewhere.requests().isEmpty());
}

TEST(ServicePost, WhenTheSecurePostFailsThePlainOneIsSent) {
    // A plain server on the port: the secure handshake fails, the plain post is answered.
    TestServer plain;
    plain.answer("OK\r\n");
    const ServiceAnswer a = postToService(serviceAt(plain), "/php/feedback.php", {"a=1", "b=2"}, 2000);
    EXPECT_EQ(a.text, "OK\r\n");
    // The reason for the secure failure is kept although the plain post succeeded, so a caller can
    // tell that the fallback was used.
    EXPECT_FALSE(a.secureError.isEmpty());
    EXPECT_TRUE(a.plainError.isEmpty());
    // The failed handshake is not recorded as a request, so the single entry is the plain post,
    // carrying the same path and fields.
    ASSERT_EQ(plain.requests().size(), 1);
    EXPECT_EQ(plain.requests()[0].path, "/php/feedback.php");
    EXPECT_EQ(plain.requests()[0].body, "a=1&b=2");
}

TEST(ServicePost, WhenBothFailThereIsNoAnswerAndBothReasons) {
    TestServer secure(Scheme::Https); // the plain post reaches an https server and fails too
    // The test authority is not trusted here, so the secure post fails on the certificate. With
    // both posts failed the text has no value, which differs from an empty answer.
    const ServiceAnswer a = postToService(serviceAt(secure), "/x", {"a=1"}, 2000);
    EXPECT_FALSE(a.text.has_value());
    EXPECT_FALSE(a.secureError.isEmpty());
    EXPECT_FALSE(a.plainError.isEmpty());
    EXPECT_TRUE(secure.requests().isEmpty());
}

// A default Environment has no host. That is reported like two failed posts, with both reasons
// filled and no exception for the caller to catch.
TEST(ServicePost, WithoutAHostNothingIsSent) {
    const ServiceAnswer a = postToService(Environment(), "/php/check2.php", {"a=1"}, 2000);
    EXPECT_FALSE(a.text.has_value());
    EXPECT_FALSE(a.secureError.isEmpty());
    EXPECT_FALSE(a.plainError.isEmpty());
}

TEST(ServicePost, TheCallersTimeOutsAreTenAndThreeSeconds) {
    EXPECT_EQ(CheckTimeoutMs, 10000);
    EXPECT_EQ(FeedbackTimeoutMs, 3000);
}
