#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringConverter>

#include <stop_token>

// How the program reaches the web: whom it trusts and when it gives up.
struct WebAccess {
    // Certificate authorities for https, a PEM file; empty: the system's store.
    QString caBundle;
    // A request to stop ends a transfer at once, as a failure.
    std::stop_token stop;
};

// One HTTP POST, as the caller wants it sent. A redirect is never followed: it is the
// answer.
struct WebPost {
    QString url;               // http:// or https://; no other scheme
    QByteArray body;           // sent as it is
    QList<QByteArray> headers; // request headers, "Name: value"
    bool successOnly = false;  // an answer whose status is not 2xx (a redirect, an error) is a failure
    int timeoutMs = 0;         // for the name lookup and the connection, and again for the answer
};

// The answer to a post.
struct WebAnswer {
    QByteArray body;
    QByteArray charset; // as the answer's content type declares it, lower case; empty when none
};

// The charset parameter of a content type ("text/plain; charset=UTF-8"), without
// quotes and in lower case; empty when there is none.
QByteArray contentTypeCharset(QByteArrayView contentType);

// The answer's body as text, in the charset that it declares; in fallback when it
// declares none or one that is not known here.
QString answerText(const WebAnswer& answer, QStringConverter::Encoding fallback);

// The largest answer body taken; a larger one is a failure.
inline constexpr qsizetype MaxAnswerBytes = 1 << 20;

// Sends one post on a connection of its own and waits for the whole answer, at most
// about twice post.timeoutMs, name lookup included. Any failure throws
// std::runtime_error with the transport's message: no connection, a certificate or
// host name that the certificate authorities do not vouch for, a time-out, a status
// other than success when asked, an answer larger than MaxAnswerBytes, a stop request
// (which ends the post at once, also during the name lookup). Safe on any thread.
WebAnswer webPost(const WebPost& post, const WebAccess& access = {});
