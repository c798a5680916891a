/*
 * Turns a refusal's reason and numbers into a sentence, in English at construction and again on
 * request in the caller's wording. Both paths fill the markers of one template in the order the
 * numbers are stored, so the templates and the number lists must agree. A refusal worded by its
 * caller bypasses the templates.
 */
#include "engine/optionsrefused.h"

#include <QtGlobal>

#include <cmath>
#include <utility>

namespace {
// The English sentence: numbers as plain digits.
QString plainNumber(double value) {
    // Whole values go through an integer because QString::number(double) keeps six significant
    // digits: 1234567 would read 1.23457e+06. A value such as 128.5 stays as it is.
    return value == std::floor(value) ? QString::number(qint64(value)) : QString::number(value);
}

std::string englishSentence(OptionsRefused::Reason reason, const QList<double>& numbers) {
    QString text = QString::fromLatin1(refusalText(reason));
    // Each arg() replaces every occurrence of the lowest marker left, so one number fills both %1
    // of EachClassTooShort.
    for (const double n : numbers)
        text = text.arg(plainNumber(n));
    return text.toStdString();
}
} // namespace

OptionsRefused::OptionsRefused(const std::string& message) : std::runtime_error(message) {}

// The base class is built before the members, so the sentence reads numbers before they are moved
// from.
OptionsRefused::OptionsRefused(Reason reason, QList<double> numbers)
    : std::runtime_error(englishSentence(reason, numbers)), why(reason), values(std::move(numbers)) {}

// QT_TRANSLATE_NOOP only marks a literal for extraction; the English text returned is also the
// lookup key.
const char* refusalText(OptionsRefused::Reason reason) {
    using R = OptionsRefused::Reason;
    switch (reason) {
    case R::Worded:
        return "";
    case R::EachClassTooShort:
        return QT_TRANSLATE_NOOP("refusals",
                                 "The length must be at least %1 to use each of the %1 chosen classes.");
    case R::EachClassTooRare:
        return QT_TRANSLATE_NOOP("refusals",
                                 "Passwords of %1 characters hold every chosen class too rarely to be "
                                 "found: choose a greater length, or fewer classes.");
    case R::RulesContradict:
        return QT_TRANSLATE_NOOP("refusals",
                                 "No password can meet these rules: minlength is greater than maxlength.");
    case R::LengthMustBe:
        return QT_TRANSLATE_NOOP("refusals", "The length must be %1 characters, as the password rules say.");
    case R::LengthMustBeWithin:
        return QT_TRANSLATE_NOOP("refusals",
                                 "The length must be %1 to %2 characters, as the password rules say.");
    case R::NoPasswordMeetsRules:
        return QT_TRANSLATE_NOOP("refusals", "No password of %1 characters can meet these rules.");
    case R::RulesTooRare:
        return QT_TRANSLATE_NOOP("refusals",
                                 "Passwords of %1 characters meet these rules too rarely to be found: "
                                 "choose another length, or looser rules.");
    case R::NoLengthForBits:
        return QT_TRANSLATE_NOOP("refusals", "No length up to %1 gives %2 bits with these options.");
    case R::NoLengthForBitsUnderRules:
        return QT_TRANSLATE_NOOP("refusals", "No length from %1 to %2 gives %3 bits under these rules.");
    }
    return "";
}

QString refusalSentence(const OptionsRefused& refusal, const QString& text,
                        const std::function<QString(double)>& number) {
    if (refusal.reason() == OptionsRefused::Reason::Worded) return QString::fromUtf8(refusal.what());
    QString sentence = text;
    // Markers are filled by number, not position, so a translation may reorder them.
    for (const double n : refusal.numbers())
        sentence = sentence.arg(number(n));
    return sentence;
}
