#pragma once

#include <QList>
#include <QString>

#include <functional>
#include <stdexcept>
#include <string>

// The options allow no password, for a reason and its numbers. Not an error of the
// program: the window shows it as a warning in its language, the command line says the
// English sentence (what()) and exits with 1.
class OptionsRefused : public std::runtime_error {
public:
    // Each reason's sentence, with the numbers it takes, is in optionsrefused.cpp.
    enum class Reason {
        Worded,                    // the message as worded by the caller, no numbers
        EachClassTooShort,         // classes
        EachClassTooRare,          // length
        RulesContradict,           //
        LengthMustBe,              // length: the one length the rules allow
        LengthMustBeWithin,        // low, high
        NoPasswordMeetsRules,      // length
        RulesTooRare,              // length
        NoLengthForBits,           // longest, bits
        NoLengthForBitsUnderRules, // low, high, bits
    };

    // A refusal that its caller words (already in the user's language, where it has one).
    explicit OptionsRefused(const std::string& message);
    OptionsRefused(Reason reason, QList<double> numbers);

    Reason reason() const { return why; }
    const QList<double>& numbers() const { return values; }

private:
    Reason why = Reason::Worded;
    QList<double> values;
};

// The English text of a reason, %1, %2 ... standing for its numbers; the window looks it
// up with QCoreApplication::translate("refusals", text). Empty for Reason::Worded.
const char* refusalText(OptionsRefused::Reason reason);

// The sentence of a refusal: text (refusalText's, or its translation) with the numbers
// put in by number. A worded refusal is its message.
QString refusalSentence(const OptionsRefused& refusal, const QString& text,
                        const std::function<QString(double)>& number);
