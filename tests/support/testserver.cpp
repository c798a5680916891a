/*
 * Runs an httplib server on a thread of its own and lets a test steer it from outside. Handlers on
 * the server's threads record each request, wait while requests are held, then send the reply that
 * was set last. The test and the handlers meet in State: its mutex guards the recorded requests,
 * the reply and the two flags, and its condition variable announces new requests and the end of a
 * hold. For https, a throwaway certificate authority is made with the openssl command on first
 * use.
 */
#include "support/testserver.h"

#include <QFile>
#include <QTemporaryDir>

#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace {

struct TestAuthority {
    QTemporaryDir folder;
    QString ca, certificate, key;
};

// The shell takes no escapes inside single quotes, so each one in the text closes the quote, adds
// an escaped quote and opens it again: it's becomes 'it'\''s'.
QString quoted(QString text) {
    return u'\'' + text.replace(u'\'', QStringLiteral("'\\''")) + u'\'';
}

// Runs the openssl command in folder. Through the shell, not QProcess: ThreadSanitizer
// can follow a plain fork, not the toolkit's way of starting a process.
void openssl(const QString& folder, const QStringList& arguments) {
    QString command = QStringLiteral("cd ") + quoted(folder) + QStringLiteral(" && openssl");
    for (const QString& a : arguments)
        command += u' ' + quoted(a);
    command += QStringLiteral(" >openssl.log 2>&1");
    if (std::system(QFile::encodeName(command).constData()) != 0)
        throw std::runtime_error("openssl " + arguments.join(u' ').toStdString() + " failed; see " +
                                 folder.toStdString() + "/openssl.log");
}

// A certificate authority and a server certificate for 127.0.0.1 that it signs.
const TestAuthority& authority() {
    // Made by the first caller and shared by the rest; if a step throws, nothing is kept and the
    // next call starts over. The folder goes when the program exits.
    static const TestAuthority made = [] {
        TestAuthority a;
        const QString f = a.folder.path();
        const QStringList ecKey{"-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes"};
        openssl(f, QStringList{"req", "-x509", "-new"} + ecKey +
                       QStringList{"-keyout", "ca.key", "-out", "ca.pem", "-days", "2", "-subj",
                                   "/CN=Quillon Test CA", "-addext", "basicConstraints=critical,CA:TRUE",
                                   "-addext", "keyUsage=critical,keyCertSign,cRLSign"});
        openssl(f, QStringList{"req", "-new"} + ecKey +
                       QStringList{"-keyout", "server.key", "-out", "server.csr", "-subj", "/CN=127.0.0.1"});
        // The address has to stand in subjectAltName, where clients look for an IP address, and
        // x509 takes it from this file.
        QFile extensions(a.folder.filePath("server.ext"));
        if (!extensions.open(QIODevice::WriteOnly) ||
            extensions.write("subjectAltName=IP:127.0.0.1\nbasicConstraints=CA:FALSE\n"
                             "extendedKeyUsage=serverAuth\n") < 0)
            throw std::runtime_error("cannot write server.ext");
        // Closing flushes the buffered text, which openssl reads next.
        extensions.close();
        openssl(f, {"x509", "-req", "-in", "server.csr", "-CA", "ca.pem", "-CAkey", "ca.key",
                    "-CAcreateserial", "-out", "server.pem", "-days", "2", "-extfile", "server.ext"});
        a.ca = a.folder.filePath("ca.pem");
        a.certificate = a.folder.filePath("server.pem");
        a.key = a.folder.filePath("server.key");
        return a;
    }();
    return made;
}

struct Reply {
    QByteArray body;
    int status = 200;
    QByteArray contentType = "text/plain";
    bool chunked = false;
    QByteArray location;
};

} // namespace

struct TestServer::State {
    std::unique_ptr<httplib::Server> server;
    std::thread thread;
    int port = 0;

    // Guards requests, reply, holding and closing. The port is set before the thread starts and
    // then stays as it is, so it is read without the lock.
    mutable std::mutex mutex;
    mutable std::condition_variable changed;
    QList<Request> requests;
    Reply reply;
    bool holding = false;
    bool closing = false;

    // Runs on a thread of the server. The request is recorded before any wait, so
    // waitForRequests() counts a held request too.
    void handle(const httplib::Request& req, httplib::Response& res) {
        Request r{QByteArray::fromStdString(req.method),
                  QByteArray::fromStdString(req.path),
                  QByteArray::fromStdString(req.body),
                  {}};
        for (const auto& [name, value] : req.headers)
            r.headers.append({QByteArray::fromStdString(name), QByteArray::fromStdString(value)});
        std::unique_lock lock(mutex);
        requests.append(r);
        changed.notify_all();
        // Waiting gives up the mutex, so the test can still call answer() or release(). The reply
        // is read only afterwards: one set during the hold is the one sent. closing ends the wait
        // too, or the destructor's join would never return.
        changed.wait(lock, [&] { return !holding || closing; });
        const Reply now = reply;
        lock.unlock();

        res.status = now.status;
        if (!now.location.isEmpty()) res.set_header("Location", now.location.toStdString());
        const std::string type = now.contentType.toStdString();
        if (now.chunked) {
            const std::string body = now.body.toStdString();
            // httplib calls this after handle() has returned, so it owns a copy of the body. It is
            // called with a growing offset until done: 150000 bytes go out as 65536, 65536 and
            // 18928.
            res.set_chunked_content_provider(type, [body](size_t offset, httplib::DataSink& sink) {
                if (offset < body.size()) {
                    const size_t n = std::min<size_t>(64 * 1024, body.size() - offset);
                    sink.write(body.data() + offset, n);
                } else {
                    sink.done();
                }
                return true;
            });
        } else {
            res.set_content(now.body.toStdString(), type);
        }
    }
};

TestServer::TestServer(Scheme scheme) : state(std::make_unique<State>()) {
    if (scheme == Scheme::Https) {
        const TestAuthority& a = authority();
        state->server = std::make_unique<httplib::SSLServer>(a.certificate.toLocal8Bit().constData(),
                                                             a.key.toLocal8Bit().constData());
    } else {
        state->server = std::make_unique<httplib::Server>();
    }
    if (!state->server->is_valid()) throw std::runtime_error("the test server could not be set up");
    // The raw pointer stays good because State lives on the heap and the destructor joins the
    // thread before freeing it.
    const auto handler = [s = state.get()](const httplib::Request& req, httplib::Response& res) {
        s->handle(req, res);
    };
    state->server->Post(".*", handler);
    state->server->Get(".*", handler);
    state->port = state->server->bind_to_any_port("127.0.0.1");
    if (state->port <= 0) throw std::runtime_error("the test server could not listen");
    state->thread = std::thread([s = state.get()] { s->server->listen_after_bind(); });
    // A stop() that comes before the server runs does nothing, and the server would
    // then wait for connections for ever: the server is running when this returns.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!state->server->is_running()) {
        if (std::chrono::steady_clock::now() > deadline) {
            state->server->stop();
            std::abort(); // the thread cannot be joined; a test must not hang
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

// The order matters: closing is set and announced first, so that held handlers finish and the
// thread can be joined. Setting it under the mutex keeps a handler from missing the wake-up
// between its test and its sleep.
TestServer::~TestServer() {
    {
        const std::lock_guard lock(state->mutex);
        state->closing = true;
    }
    state->changed.notify_all();
    state->server->stop();
    state->thread.join();
}

QString TestServer::host() const {
    return QStringLiteral("127.0.0.1:%1").arg(state->port);
}

// Replaces the whole reply, so the location of an earlier redirect() goes as well.
void TestServer::answer(const QByteArray& body, int status, const QByteArray& contentType, bool chunked) {
    const std::lock_guard lock(state->mutex);
    state->reply = Reply{body, status, contentType, chunked, {}};
}

void TestServer::redirect(const QByteArray& location, int status, const QByteArray& body) {
    const std::lock_guard lock(state->mutex);
    state->reply = Reply{body, status, "text/plain", false, location};
}

void TestServer::hold() {
    const std::lock_guard lock(state->mutex);
    state->holding = true;
}

void TestServer::release() {
    {
        const std::lock_guard lock(state->mutex);
        state->holding = false;
    }
    state->changed.notify_all();
}

QList<TestServer::Request> TestServer::requests() const {
    const std::lock_guard lock(state->mutex);
    return state->requests;
}

// Counts from the start of the server, not of the call: with one request recorded, a count of 2
// waits for one more.
bool TestServer::waitForRequests(int count, int timeoutMs) const {
    std::unique_lock lock(state->mutex);
    return state->changed.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                                   [&] { return state->requests.size() >= count; });
}

QString TestServer::caBundle() {
    return authority().ca;
}

// The first match wins when a header is repeated; hasHeader() tells an empty value from a missing
// header.
QByteArray TestServer::Request::header(const QByteArray& name) const {
    for (const auto& [n, value] : headers)
        if (n.compare(name, Qt::CaseInsensitive) == 0) return value;
    return {};
}

bool TestServer::Request::hasHeader(const QByteArray& name) const {
    for (const auto& h : headers)
        if (h.first.compare(name, Qt::CaseInsensitive) == 0) return true;
    return false;
}
