#pragma once

#include "base/environment.h"
#include "platform/webpost.h"

#include <QStringList>

#include <optional>
#include <stop_token>

// The time-outs of the two callers, each for the connection and again for the answer.
inline constexpr int CheckTimeoutMs = 10000;
inline constexpr int FeedbackTimeoutMs = 3000;

// The fields "name=value" as a form body: each name and value as UTF-8, letters,
// digits and "*-._" as they are, a space as "+", every other byte as %XX; the fields
// joined with "&". An entry without "=", or with "=" first, is not a field.
QByteArray encodeFormBody(const QStringList& Fields);

// Posts the fields as a form to URL and returns the answer's body as text. A URL that
// begins with "https://" (any case) takes the secure path: "Connection: close", the
// content type with "; charset=utf-8", an answer of any status returned (a redirect
// too: none is followed), one without a declared charset read as UTF-8. Any other takes
// the plain path: an answer whose status is not success (an error, a redirect) fails,
// one without a declared charset is read as Latin-1. One attempt; every failure throws
// with the transport's message.
QString PostForm(const QString& URL, const QStringList& Fields, int TimeoutMs, const WebAccess& access = {});

// What the vendor's web service answered to a post to path on the environment's
// host, over https, or, when that failed, over http. An empty host sends nothing:
// both fail.
struct ServiceAnswer {
    std::optional<QString> text; // the answer; none when both posts failed
    QString secureError;         // why the https post failed; empty when it was answered
    QString plainError;          // why the http post failed; empty when it was answered or not made
};
// Https trusts the environment's certificate authorities; a stop request ends a
// waiting post at once, as a failed one.
ServiceAnswer postToService(const Environment& environment, const QString& path, const QStringList& fields,
                            int timeoutMs, std::stop_token stop = {});
