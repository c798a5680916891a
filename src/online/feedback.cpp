/*
 * Checks an e-mail address, builds the form fields of a feedback message, posts them and judges
 * the answer. The strings from feedbackFields go to sendFeedback as they are, and its result goes
 * to isFeedbackReceived, where a failed send counts as not received because its text is empty.
 */
#include "online/feedback.h"

#include "online/formpost.h"
#include "platform/textrules.h"

#define PCRE2_CODE_UNIT_WIDTH 16
#include <pcre2.h>

#include <memory>
#include <stdexcept>

namespace {
const char16_t EmailPattern[] = u"^[a-zA-Z0-9_.+-]+@[a-zA-Z0-9-]+\\.[a-zA-Z0-9-.]*[a-zA-Z0-9]+$";
const QString FeedbackPath = QStringLiteral("/php/feedback.php");
} // namespace

bool IsValidEmail(const QString& Text) {
    // Compiled at each call, without options; matched on the UTF-16 text as it stands.
    int error = 0;
    PCRE2_SIZE offset = 0;
    const std::unique_ptr<pcre2_code, decltype(&pcre2_code_free)> code(
        pcre2_compile(reinterpret_cast<PCRE2_SPTR>(EmailPattern), PCRE2_ZERO_TERMINATED, 0, &error, &offset,
                      nullptr),
        pcre2_code_free);
    if (!code) throw std::runtime_error("The e-mail pattern does not compile");
    const std::unique_ptr<pcre2_match_data, decltype(&pcre2_match_data_free)> match(
        pcre2_match_data_create_from_pattern(code.get(), nullptr), pcre2_match_data_free);
    if (!match) throw std::bad_alloc();
    // PCRE2 returns a negative number for no match and for a matching error alike, so both refuse
    // the address.
    return pcre2_match(code.get(), reinterpret_cast<PCRE2_SPTR>(Text.utf16()), PCRE2_SIZE(Text.size()), 0,
                       PCRE2_NOTEMPTY, match.get(), nullptr) >= 0;
}

QStringList feedbackFields(const QString& appTitle, const QString& appVersion, FeedbackChoice choice,
                           const QString& text, const QString& email) {
    QString value;
    if (choice == FeedbackChoice::Like) value = QString::fromUtf16(LikeMarker) + u'\r';
    if (choice == FeedbackChoice::Dislike) value = QString::fromUtf16(DislikeMarker) + u'\r';
    value += text;
    QStringList fields{QStringLiteral("cmd=feedback"), QStringLiteral("appname=") + appTitle,
                       QStringLiteral("version=") + appVersion, QStringLiteral("feedback=") + value};
    if (!email.isEmpty()) fields << QStringLiteral("email=") + email;
    return fields;
}

QString sendFeedback(const Environment& environment, const QStringList& fields, std::stop_token stop) {
    return postToService(environment, FeedbackPath, fields, FeedbackTimeoutMs, std::move(stop))
        .text.value_or(QString());
}

bool isFeedbackReceived(const QString& answer) {
    return trimBlanks(answer) == u"OK";
}
