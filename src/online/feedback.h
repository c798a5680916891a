#pragma once

#include "base/environment.h"

#include <QStringList>

#include <stop_token>

// True when Text is an e-mail address of the accepted form: letters, digits and
// "_.+-" before the "@"; letters, digits and "-", a full stop, then letters, digits,
// "-" and "." ending in a letter or digit. ASCII only: any other letter is refused.
bool IsValidEmail(const QString& Text);

// The choice of the two panels, and the markers that the feedback text starts with.
enum class FeedbackChoice { None, Like, Dislike };
inline constexpr char16_t LikeMarker[] = u"I like it!";
inline constexpr char16_t DislikeMarker[] = u"I dislike it!";

// The fields of one send, in order: cmd, appname, version, feedback (the choice's
// marker and a CR before the text), and email only when one is given.
QStringList feedbackFields(const QString& appTitle, const QString& appVersion, FeedbackChoice choice,
                           const QString& text, const QString& email);

// Sends the fields to the environment's web service (https, then http when that
// fails); the answer, or the empty text when neither post was answered. A stop request
// ends a waiting post at once.
QString sendFeedback(const Environment& environment, const QStringList& fields, std::stop_token stop = {});

// True when the service's answer says the feedback was received: "OK" exactly, once
// blanks and controls at either end are removed.
bool isFeedbackReceived(const QString& answer);
