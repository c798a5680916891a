#pragma once

#include <QAbstractSpinBox>

// An integer field with arrows. While the user types it reports its text as an
// integer (its minimum when the text is not one), out of range too; the value is
// brought into range when the field loses the focus or is set by code, and the
// arrows step by 1 within the range.
// Screen readers read the value, range and step through the properties below.
class SpinEdit : public QAbstractSpinBox {
    Q_OBJECT
    Q_PROPERTY(int value READ value WRITE setValue NOTIFY changed USER true)
    Q_PROPERTY(int minimum READ minimum)
    Q_PROPERTY(int maximum READ maximum)
    Q_PROPERTY(int stepSize READ stepSize CONSTANT)

public:
    explicit SpinEdit(QWidget* parent = nullptr);

    void setRange(int minimum, int maximum);
    int minimum() const { return min; }
    int maximum() const { return max; }
    int stepSize() const { return 1; }

    int value() const;
    void setValue(int value);
    void stepBy(int steps) override;

Q_SIGNALS:
    // Any change of the text: typing, the arrows or code.
    void changed();
    // Enter or Return in the field.
    void returnPressed();

protected:
    QValidator::State validate(QString& input, int& pos) const override;
    void fixup(QString& input) const override;
    StepEnabled stepEnabled() const override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    int clamped(qint64 v) const;

    int min = 0;
    int max = 99;
};
