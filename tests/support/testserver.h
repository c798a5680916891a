#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include <memory>

// A web server on 127.0.0.1 for one test, plain http or https with a certificate for
// 127.0.0.1 that the test certificate authority signs. It records every request and
// answers each with the reply set last; held requests wait until release().
class TestServer {
public:
    enum class Scheme { Http, Https };

    struct Request {
        QByteArray method;
        QByteArray path;
        QByteArray body;
        QList<QPair<QByteArray, QByteArray>> headers;
        // The value of a header (any case of the name); empty when missing.
        QByteArray header(const QByteArray& name) const;
        bool hasHeader(const QByteArray& name) const;
    };

    explicit TestServer(Scheme scheme = Scheme::Http);
    ~TestServer();
    TestServer(const TestServer&) = delete;
    TestServer& operator=(const TestServer&) = delete;

    // "127.0.0.1:<port>"
    QString host() const;

    // How requests are answered from now on; chunked sends the body without a length.
    void answer(const QByteArray& body, int status = 200, const QByteArray& contentType = "text/plain",
                bool chunked = false);
    // Requests are answered with a redirect to location: status (a 3xx) and body.
    void redirect(const QByteArray& location, int status = 302, const QByteArray& body = {});
    // Requests that arrive from now on wait for release(); until then nothing is answered.
    void hold();
    void release();

    QList<Request> requests() const;
    // Waits until count requests have arrived; false after timeoutMs.
    bool waitForRequests(int count, int timeoutMs = 5000) const;

    // The test certificate authority, a PEM file, made once per test program.
    static QString caBundle();

private:
    struct State;
    std::unique_ptr<State> state;
};
