#include "ui/clipboardclear.h"

#include "platform/wipe.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QStringList>
#include <QTimer>
#include <QWindow>

#include <cmath>

namespace {
constexpr int TickMilliseconds = 250;
// How long quitting waits for a clipboard manager to read what the clear gave back.
constexpr int KeeperReadMilliseconds = 1500;
constexpr ClipboardPlace Places[] = {ClipboardPlace::Clipboard, ClipboardPlace::Selection};

// Whether a window of ours has the keyboard focus.
bool focused() {
    return QGuiApplication::focusWindow() != nullptr;
}

// The events that carry a window system's input serial (a key, a button, a touch).
bool isInput(const QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::TouchBegin:
    case QEvent::TouchEnd:
        return event->spontaneous();
    default:
        return false;
    }
}
} // namespace

ClipboardClear::ClipboardClear(QObject* parent, bool needsFocus,
                               std::function<std::optional<QString>()> findKeeper)
    : QObject(parent), needsFocus(needsFocus), findKeeper(std::move(findKeeper)), ticker(new QTimer(this)) {
    ticker->setInterval(TickMilliseconds);
    connect(ticker, &QTimer::timeout, this, &ClipboardClear::tick);
    watchSecretCopies(this, [this](ClipboardPlace place, const QString& text) { copied(place, text); });
    connect(QGuiApplication::clipboard(), &QClipboard::changed, this, [this](QClipboard::Mode mode) {
        if (mode == QClipboard::Clipboard) clipboardChanged();
    });
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow* window) {
        if (window) input();
    });
    connect(qApp, &QCoreApplication::aboutToQuit, this, &ClipboardClear::quitting);
    if (needsFocus) qApp->installEventFilter(this);
    // After the window's first paint: a look at the running programs.
    QTimer::singleShot(0, this, &ClipboardClear::lookForKeeper);
}

ClipboardClear::~ClipboardClear() {
    blockSignals(true); // whoever listens may be gone already
    if (delay > 0) clearNow();
    wipeText(othersLastText);
}

void ClipboardClear::setSeconds(int seconds) {
    delay = seconds;
    if (delay > 0 || !pending()) return;
    for (Copy& copy : copies) {
        if (copy.held && !holdsOurSecret(ClipboardPlace(&copy - copies), copy.text)) wipeText(copy.text);
        copy = {};
    }
    ticker->stop();
    waitingForInput = false;
    Q_EMIT changed();
}

void ClipboardClear::lookForKeeper() {
    const std::optional<QString> found = findKeeper ? findKeeper() : std::nullopt;
    const bool news = found != keeper;
    keeper = found;
    if (keeper && othersLastText.isEmpty()) othersLastText = othersText(ClipboardPlace::Clipboard);
    if (news) Q_EMIT changed();
}

void ClipboardClear::clipboardChanged() {
    // What another program copies is kept only while a manager keeps it anyway, to give
    // it back at the clear.
    if (!keeper) return;
    const QString text = othersText(ClipboardPlace::Clipboard);
    if (text.isEmpty()) return;
    wipeText(othersLastText);
    othersLastText = text;
}

void ClipboardClear::copied(ClipboardPlace place, const QString& text) {
    lookForKeeper();
    if (delay <= 0) {
        Q_EMIT changed();
        return;
    }
    Copy& copy = copies[static_cast<int>(place)];
    if (copy.held && copy.text != text && !holdsOurSecret(place, copy.text)) wipeText(copy.text);
    copy = {text, true};
    // The last copy sets the time for all: what is copied together goes together.
    deadline.setRemainingTime(delay * 1000);
    waitingForInput = false;
    inputSinceCopy = false;
    ticker->start();
    Q_EMIT changed();
}

bool ClipboardClear::pending() const {
    return ticker->isActive() || waitingForInput;
}

QString ClipboardClear::note() const {
    QStringList parts;
    if (waitingForInput)
        parts << tr("Clipboard clears at your next click or key in this window");
    else if (ticker->isActive())
        parts << tr("Clipboard clears in %1 s")
                     .arg(static_cast<int>(std::ceil(deadline.remainingTime() / 1000.0)));
    if (keeper && keeper->isEmpty())
        parts << tr("A clipboard manager keeps copies in its history");
    else if (keeper)
        //: %1 is the name of a clipboard manager program (CopyQ, Diodon, ...).
        parts << tr("%1 keeps copies in its history").arg(*keeper);
    return parts.join(QStringLiteral(" · "));
}

void ClipboardClear::tick() {
    if (!deadline.hasExpired()) {
        Q_EMIT changed();
        return;
    }
    if (needsFocus && !(focused() && inputSinceCopy)) {
        // The window system takes the clear only with the focus and an input event newer
        // than the copy: it is asked anyway, and again at the next input. The texts are
        // kept till then, to know them when a keeper of the compositor's offers them again.
        ticker->stop();
        for (const ClipboardPlace place : Places) {
            Copy& copy = copies[static_cast<int>(place)];
            if (copy.held) clearOurSecret(place, copy.text, giveBack(place));
        }
        waitingForInput = true;
        Q_EMIT changed();
        return;
    }
    clearOurs();
}

bool ClipboardClear::eventFilter(QObject* watched, QEvent* event) {
    if (isInput(event)) {
        inputSinceCopy = true;
        if (waitingForInput) input();
    }
    return QObject::eventFilter(watched, event);
}

void ClipboardClear::input() {
    if (!waitingForInput) return;
    waitingForInput = false;
    for (const ClipboardPlace place : Places) {
        Copy& copy = copies[static_cast<int>(place)];
        if (!copy.held) continue;
        repeatOurClear(place, copy.text);
        wipeText(copy.text);
        copy = {};
    }
    Q_EMIT changed();
}

QString ClipboardClear::giveBack(ClipboardPlace place) const {
    return place == ClipboardPlace::Clipboard && keeper ? othersLastText : QString();
}

void ClipboardClear::clearNow() {
    if (waitingForInput)
        input();
    else
        clearOurs();
}

void ClipboardClear::clearOurs() {
    const bool wasPending = pending();
    ticker->stop();
    waitingForInput = false;
    for (const ClipboardPlace place : Places) {
        Copy& copy = copies[static_cast<int>(place)];
        if (copy.held) {
            clearOurSecret(place, copy.text, giveBack(place));
            wipeText(copy.text);
        }
        copy = {};
    }
    if (wasPending) Q_EMIT changed();
}

void ClipboardClear::quitting() {
    if (delay <= 0) return;
    const bool held = copies[static_cast<int>(ClipboardPlace::Clipboard)].held;
    clearNow();
    // A clipboard manager puts its last item back once we are gone: it is given the time
    // to read what the clear gave back, so that its last item is not ours.
    if (!held || !keeper || othersLastText.isEmpty()) return;
    QElapsedTimer waited;
    waited.start();
    QEventLoop loop;
    QTimer look;
    look.setInterval(50);
    connect(&look, &QTimer::timeout, &loop, [&] {
        if (ourClearWasRead(ClipboardPlace::Clipboard) || waited.elapsed() >= KeeperReadMilliseconds)
            loop.quit();
    });
    look.start();
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}
