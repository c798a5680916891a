/*
 * An integer field whose only state besides its range is the text in its line edit. value() parses
 * that text on demand and setValue() writes a clamped number back, so typing, arrows and code all
 * end in the same textChanged signal, which tells screen readers first and then emits changed().
 */
#include "ui/spinedit.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QLineEdit>

#include <algorithm>

SpinEdit::SpinEdit(QWidget* parent) : QAbstractSpinBox(parent) {
    setCorrectionMode(QAbstractSpinBox::CorrectToPreviousValue);
    lineEdit()->setText(QStringLiteral("0"));
    connect(lineEdit(), &QLineEdit::textChanged, this, [this] {
        QAccessibleValueChangeEvent said(this, value());
        QAccessible::updateAccessibility(&said);
        Q_EMIT changed();
    });
    connect(lineEdit(), &QLineEdit::returnPressed, this, &SpinEdit::returnPressed);
}

void SpinEdit::setRange(int minimum, int maximum) {
    min = minimum;
    max = std::max(minimum, maximum);
    // Brings the present value into the new range; text that is no integer becomes the new
    // minimum.
    setValue(value());
}

int SpinEdit::value() const {
    bool ok = false;
    const int v = text().toInt(&ok);
    return ok ? v : min;
}

int SpinEdit::clamped(qint64 v) const {
    return static_cast<int>(std::clamp<qint64>(v, min, max));
}

void SpinEdit::setValue(int v) {
    const QString text = QString::number(clamped(v));
    // Compares text, not numbers: "007" is rewritten as "7", while text that already matches is
    // left alone and emits no changed().
    if (lineEdit()->text() != text) lineEdit()->setText(text);
}

void SpinEdit::stepBy(int steps) {
    // The sum is made in 64 bits, because typed text may be near the limits of int and a step
    // would overflow it.
    setValue(clamped(qint64(value()) + steps));
    selectAll();
}

QValidator::State SpinEdit::validate(QString&, int&) const {
    return QValidator::Acceptable; // any text may be pasted; value() decides what it means
}

void SpinEdit::fixup(QString&) const {}

QAbstractSpinBox::StepEnabled SpinEdit::stepEnabled() const {
    StepEnabled e = StepNone;
    if (value() < max) e |= StepUpEnabled;
    if (value() > min) e |= StepDownEnabled;
    return e;
}

void SpinEdit::keyPressEvent(QKeyEvent* event) {
    const QString typed = event->text();
    const bool command = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (!command && typed.size() == 1 && typed[0].isPrint()) {
        const QChar c = typed[0];
        const bool allowed =
            (c >= u'0' && c <= u'9') || c == u'+' || c == u'-' || QString(c) == locale().decimalPoint();
        if (!allowed) {
            event->accept();
            return;
        }
    }
    QAbstractSpinBox::keyPressEvent(event);
}

void SpinEdit::focusOutEvent(QFocusEvent* event) {
    QAbstractSpinBox::focusOutEvent(event);
    setValue(value());
}
