#pragma once

#include "engine/guesses.h"

#include <QWidget>

#include <cstdint>
#include <optional>

class QLabel;

// The line that says, in plain text, how many bits the generator gave the password that
// Generate made: the strength bar estimates the characters of the text, which says more
// than the generator gives for a memorable password, a passphrase or a pool that holds a
// character twice. Where the bar says more, the line warns, with an icon and a colour
// that reads on light and dark palettes. Empty until a figure is shown, and again once it
// is withdrawn. Screen readers read it as a label.
//
// For a password typed or edited by hand the line says instead what a guesser that knows
// common passwords, words and patterns would need, with the patterns it found in the
// tooltip, and, once a breach list has been searched, how often the password was seen in
// breaches. It warns where the guesser needs fewer guesses than the bar's estimate says, or
// the password was found.
class GeneratorBits : public QWidget {
    Q_OBJECT

public:
    explicit GeneratorBits(QWidget* parent = nullptr);

    // The generator's bits of the password that Generate made, beside the bar's estimate
    // of that password.
    void showBits(double generator, int estimate);
    // The password is no longer the generator's (edited by hand, or none was made).
    void withdraw();
    // The guesser's estimate of a password typed or edited by hand, beside the bar's
    // estimate of it; forgets a breach count shown before.
    void showGuesses(const QString& password, const GuessEstimate& guesses, int estimate);
    // How often that password was found in the breach list (0: not found).
    void showBreaches(std::uint64_t count);
    // The breach list could not be searched, for this reason.
    void showBreachFailure(const QString& reason);

    QString text() const;
    bool isWarning() const { return warning; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void colours();
    void showGuessLine();

    QLabel* icon = nullptr;
    QLabel* line = nullptr;
    bool warning = false;
    // While the line shows the guesser's figure: what it says, and the breach list's part.
    std::optional<int> guessBits;
    int guessEstimate = 0;
    QString breachPart;
    bool breachWarning = false;
};
