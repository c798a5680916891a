#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>

// What a message box showed before the test answered it.
struct SeenBox {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;
    QString defaultButton;
};

// Runs action, which is expected to open a modal dialog of type Dialog, and hands
// that dialog to handle, which must close it. When no such dialog comes within
// patience, the test fails and any other modal dialog is closed, so that action
// returns instead of waiting for ever.
template <class Dialog>
void answerModal(const std::function<void()>& action, const std::function<void(Dialog*)>& handle,
                 std::chrono::milliseconds patience = std::chrono::seconds(5)) {
    bool handled = false;
    QElapsedTimer clock;
    clock.start();
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* dialog = qobject_cast<Dialog*>(modal)) {
            poll.stop();
            handled = true;
            handle(dialog);
        } else if (clock.elapsed() > patience.count()) {
            poll.stop();
            if (auto* other = qobject_cast<QDialog*>(modal))
                other->done(QDialog::Rejected);
            else if (modal)
                modal->close();
        }
    });
    poll.start();
    action();
    if (!handled)
        ADD_FAILURE() << "no " << Dialog::staticMetaObject.className() << " was shown within "
                      << patience.count() << " ms";
}

// Runs action, which is expected to open a modal message box; records the box and
// closes it with the button whose text is answer (or with a key when key is set).
inline std::optional<SeenBox> answerMessageBox(const std::function<void()>& action,
                                               const QString& answer = "OK", int key = 0) {
    std::optional<SeenBox> seen;
    answerModal<QMessageBox>(action, [&](QMessageBox* box) {
        SeenBox s{box->windowTitle(), box->text(), box->icon(), {}, {}};
        for (QAbstractButton* b : box->buttons())
            s.buttons << b->text().remove(u'&');
        if (box->defaultButton()) s.defaultButton = box->defaultButton()->text().remove(u'&');
        seen = s;
        if (key != 0) {
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
            QApplication::sendEvent(box, &press);
            return;
        }
        for (QAbstractButton* b : box->buttons())
            if (b->text().remove(u'&') == answer) b->click();
    });
    return seen;
}
