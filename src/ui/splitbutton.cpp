/*
 * A tool button with a menu part that adds keyboard handling for clicking it and for opening its
 * menu.
 */
#include "ui/splitbutton.h"

#include <QKeyEvent>

SplitButton::SplitButton(QWidget* parent) : QToolButton(parent) {
    setPopupMode(QToolButton::MenuButtonPopup);
    setFocusPolicy(Qt::StrongFocus);
}

void SplitButton::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    const bool alt = event->modifiers() & Qt::AltModifier;
    // F4 with Alt is left to the base class, as Alt+F4 commonly closes the window.
    if ((key == Qt::Key_Down && alt) || (key == Qt::Key_F4 && !alt)) {
        showMenu();
    } else if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !event->isAutoRepeat()) {
        click();
    } else {
        QToolButton::keyPressEvent(event);
        return;
    }
    event->accept();
}
