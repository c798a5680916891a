#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>

#include <functional>
#include <utility>

// Runs then once, from the message loop, after the watched widget's first paint; install
// it with installEventFilter. What a window does not need for its first paint waits for
// it so, and a start that is timed ends there (then: QCoreApplication::quit). Header only,
// and on QtCore alone, so that a benchmark's bare window uses it without the program.
class AfterFirstPaint : public QObject {
public:
    explicit AfterFirstPaint(std::function<void()> then) : then(std::move(then)) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && then) {
            QTimer::singleShot(0, QCoreApplication::instance(), std::exchange(then, {}));
            watched->removeEventFilter(this);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> then;
};
