#pragma once

#include <QWidget>

class QLabel;

// The line that says, in plain text, how many bits the generator gave the password that
// Generate made: the strength bar estimates the characters of the text, which says more
// than the generator gives for a memorable password, a passphrase or a pool that holds a
// character twice. Where the bar says more, the line warns, with an icon and a colour
// that reads on light and dark palettes. Empty until a figure is shown, and again once it
// is withdrawn. Screen readers read it as a label.
class GeneratorBits : public QWidget {
    Q_OBJECT

public:
    explicit GeneratorBits(QWidget* parent = nullptr);

    // The generator's bits of the password that Generate made, beside the bar's estimate
    // of that password.
    void showBits(double generator, int estimate);
    // The password is no longer the generator's (edited by hand, or none was made).
    void withdraw();

    QString text() const;
    bool isWarning() const { return warning; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void colours();

    QLabel* icon = nullptr;
    QLabel* line = nullptr;
    bool warning = false;
};
