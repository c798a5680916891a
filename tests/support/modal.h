#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPointer>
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

// Runs action, which is expected to open count modal dialogs of type Dialog one after
// the other, and hands each to handle, which must close it. When a dialog does not
// come within patience, the test fails and any other modal dialog is closed, so that
// action returns instead of waiting for ever.
template <class Dialog>
void answerModal(const std::function<void()>& action, const std::function<void(Dialog*)>& handle,
                 int count = 1, std::chrono::milliseconds patience = std::chrono::seconds(5)) {
    int handled = 0;
    QPointer<Dialog> last;
    QElapsedTimer clock;
    clock.start();
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        auto* dialog = qobject_cast<Dialog*>(modal);
        if (handled < count && dialog && (dialog != last || !dialog->isVisible())) {
            last = dialog;
            ++handled;
            clock.restart();
            handle(dialog);
        } else if (!modal) {
            clock.restart();
        } else if (clock.elapsed() > patience.count()) {
            // A dialog nobody answers (one not expected, or one too many): close it.
            ADD_FAILURE() << "a modal " << modal->metaObject()->className() << " \""
                          << modal->windowTitle().toStdString() << "\" was left unanswered";
            if (auto* other = qobject_cast<QDialog*>(modal))
                other->done(QDialog::Rejected);
            else
                modal->close();
            clock.restart();
        }
    });
    poll.start();
    action();
    if (handled < count)
        ADD_FAILURE() << handled << " of " << count << " " << Dialog::staticMetaObject.className()
                      << " shown";
}

// What a message box showed, answered with the button whose text is answer (or with
// a key when key is set).
inline SeenBox answerBox(QMessageBox* box, const QString& answer, int key) {
    SeenBox seen{box->windowTitle(), box->text(), box->icon(), {}, {}};
    for (QAbstractButton* b : box->buttons())
        seen.buttons << b->text().remove(u'&');
    if (box->defaultButton()) seen.defaultButton = box->defaultButton()->text().remove(u'&');
    if (key != 0) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(box, &press);
        return seen;
    }
    for (QAbstractButton* b : box->buttons())
        if (b->text().remove(u'&') == answer) b->click();
    return seen;
}

// Runs action, which is expected to open a modal message box; records the box and
// closes it with the button whose text is answer (or with a key when key is set).
inline std::optional<SeenBox> answerMessageBox(const std::function<void()>& action,
                                               const QString& answer = "OK", int key = 0) {
    std::optional<SeenBox> seen;
    answerModal<QMessageBox>(action, [&](QMessageBox* box) { seen = answerBox(box, answer, key); });
    return seen;
}

// Runs action, which is expected to open one message box after the other, answered in
// turn with answers; returns what each showed.
inline QList<SeenBox> answerMessageBoxes(const std::function<void()>& action, const QStringList& answers) {
    QList<SeenBox> seen;
    answerModal<QMessageBox>(
        action, [&](QMessageBox* box) { seen << answerBox(box, answers.value(seen.size()), 0); },
        int(answers.size()));
    return seen;
}
