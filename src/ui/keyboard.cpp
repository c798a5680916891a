#include "ui/keyboard.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>

namespace {
// Takes typed text: line edits, text fields, spin boxes.
bool takesText(const QWidget* widget) {
    return widget->testAttribute(Qt::WA_InputMethodEnabled);
}

// Answers event, sent to receiver, when it is one of the keys of the rules.
bool answered(QObject* receiver, QKeyEvent* event) {
    auto* widget = qobject_cast<QWidget*>(receiver);
    if (!widget) return false;
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    const bool altAlone = (modifiers & Qt::AltModifier) && !(modifiers & Qt::ControlModifier);
    if (altAlone && takesText(widget) && !event->text().isEmpty() && event->text().front().isPrint()) {
        event->accept(); // an access key that nothing answered: no character goes in
        return true;
    }
    const int key = event->key();
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && (modifiers & ~Qt::KeypadModifier) == 0) {
        if (auto* button = qobject_cast<QPushButton*>(widget); button && button->isEnabled()) {
            if (!event->isAutoRepeat()) button->click();
            event->accept();
            return true;
        }
    }
    return false;
}

class KeyboardRules : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        return event->type() == QEvent::KeyPress && answered(watched, static_cast<QKeyEvent*>(event));
    }
};
} // namespace

void useKeyboardRules() {
    static QPointer<KeyboardRules> rules;
    if (rules) return;
    rules = new KeyboardRules(qApp);
    qApp->installEventFilter(rules);
}
