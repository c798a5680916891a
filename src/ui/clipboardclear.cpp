#include "ui/clipboardclear.h"

#include <QGuiApplication>
#include <QTimer>

#include <cmath>

namespace {
constexpr int TickMilliseconds = 250;
constexpr ClipboardPlace Places[] = {ClipboardPlace::Clipboard, ClipboardPlace::Selection};

bool focused() {
    return QGuiApplication::applicationState() == Qt::ApplicationActive;
}
} // namespace

ClipboardClear::ClipboardClear(QObject* parent, bool needsFocus)
    : QObject(parent), needsFocus(needsFocus), ticker(new QTimer(this)) {
    ticker->setInterval(TickMilliseconds);
    connect(ticker, &QTimer::timeout, this, &ClipboardClear::tick);
    watchSecretCopies(this, [this](ClipboardPlace place, const QString& text) { copied(place, text); });
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this,
            &ClipboardClear::applicationStateChanged);
}

ClipboardClear::~ClipboardClear() {
    blockSignals(true); // whoever listens may be gone already
    if (delay > 0) clearOurs();
}

void ClipboardClear::setSeconds(int seconds) {
    delay = seconds;
    if (delay > 0 || !pending()) return;
    for (Copy& copy : copies)
        copy = {};
    ticker->stop();
    waitingForFocus = false;
    Q_EMIT changed();
}

void ClipboardClear::copied(ClipboardPlace place, const QString& text) {
    if (delay <= 0) return;
    copies[static_cast<int>(place)] = {text, true};
    // The last copy sets the time for all: what is copied together goes together.
    deadline.setRemainingTime(delay * 1000);
    waitingForFocus = false;
    ticker->start();
    Q_EMIT changed();
}

bool ClipboardClear::pending() const {
    return ticker->isActive() || waitingForFocus;
}

QString ClipboardClear::note() const {
    if (waitingForFocus) return tr("Clipboard clears when this window gets the focus");
    if (!ticker->isActive()) return {};
    const auto left = static_cast<int>(std::ceil(deadline.remainingTime() / 1000.0));
    return tr("Clipboard clears in %1 s").arg(left);
}

void ClipboardClear::tick() {
    if (!deadline.hasExpired()) {
        Q_EMIT changed();
        return;
    }
    if (needsFocus && !focused()) {
        ticker->stop();
        waitingForFocus = true;
        Q_EMIT changed();
        return;
    }
    clearOurs();
}

void ClipboardClear::applicationStateChanged() {
    if (waitingForFocus && focused()) clearOurs();
}

void ClipboardClear::clearNow() {
    clearOurs();
}

void ClipboardClear::clearOurs() {
    const bool wasPending = pending();
    ticker->stop();
    waitingForFocus = false;
    for (const ClipboardPlace place : Places) {
        Copy& copy = copies[static_cast<int>(place)];
        if (copy.held) clearOurSecret(place, copy.text);
        copy = {};
    }
    if (wasPending) Q_EMIT changed();
}
