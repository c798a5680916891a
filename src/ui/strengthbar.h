#pragma once

#include <QFrame>

class QLabel;
class PictureBox;

// The main window's strength bar, Panel5: the gradient from red to green (Image1) under a
// grey cover (Image2) over the part that the estimate has not earned, and the bits over
// them (LabelPercent). Screen readers hear it as one control that says the bits as its
// label does.
class StrengthBar : public QFrame {
    Q_OBJECT

public:
    explicit StrengthBar(QWidget* parent);

    // The bar's colours are fixed: its white panel, the gradient and the grey cover. Its
    // border and the bits drawn over them take a colour that shows on each of them, as
    // near to windowText as that allows.
    void setColours(const QColor& windowText);
    // Draws the gradient afresh at the screen's device pixel ratio.
    void loadGradient(qreal ratio);
    // Covers what bits do not earn and says them (text: the bits in the window's words);
    // centred sets the label in the middle of the bar, as the first estimate does.
    void showBits(int bits, const QString& text, bool centred);

    QWidget* barClient;   // the bar's inside, which the pictures fill
    PictureBox* Image1;   // the gradient from red to green
    PictureBox* Image2;   // the grey cover over the gradient's unearned part
    QLabel* LabelPercent; // the bits, over the bar
};
