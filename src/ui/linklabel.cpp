/*
 * Makes a label act as a link: mouse and keyboard handlers accept their events and end in the same
 * clicked() signal, and the font and focus mark are kept up around the label's own behaviour. What
 * a click opens is left to whoever connects the signal.
 */
#include "ui/linklabel.h"

#include "ui/accessible.h"
#include "ui/controls.h"

#include <QKeyEvent>
#include <QMouseEvent>

LinkLabel::LinkLabel(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus); // Tab reaches it, Enter opens it
    setAccessibleRole(this, QAccessible::Link);
    // No event has come yet, so a null one underlines the initial font.
    changeEvent(nullptr);
}

// Whatever font it is given, a link is underlined.
void LinkLabel::changeEvent(QEvent* event) {
    if (event) QLabel::changeEvent(event);
    // setFont() brings another FontChange; the underline test ends that recursion.
    if ((!event || event->type() == QEvent::FontChange) && !font().underline()) {
        QFont underlined = font();
        underlined.setUnderline(true);
        setFont(underlined);
    }
}

void LinkLabel::mousePressEvent(QMouseEvent* event) {
    event->accept();
}

void LinkLabel::mouseDoubleClickEvent(QMouseEvent* event) {
    event->accept();
}

void LinkLabel::mouseMoveEvent(QMouseEvent* event) {
    event->accept();
}

void LinkLabel::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    // Releasing outside the label cancels the click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) Q_EMIT clicked();
}

void LinkLabel::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Enter:
    case Qt::Key_Return:
    case Qt::Key_Space:
        event->accept();
        Q_EMIT clicked();
        return;
    default:
        QLabel::keyPressEvent(event);
    }
}

void LinkLabel::paintEvent(QPaintEvent* event) {
    QLabel::paintEvent(event);
    // Drawn after the text, so that the mark lies over it.
    drawFocusMark(this);
}
