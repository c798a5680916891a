#pragma once

#include "platform/clipboard.h"

#include <QDeadlineTimer>
#include <QObject>
#include <QString>

#include <functional>

class QTimer;

// Clears this program's copies of passwords some seconds after they were made: every
// text that the windows put on the clipboard or offer as the selection, marked as a
// secret, whichever control copied it. A place is cleared only while it still holds
// exactly what we put there, so that another program's later copy is kept. What is
// still ours is cleared when the program quits or this goes, unless clearing is off.
// One for the program, shared by its windows.
//
// Where the window system may refuse a change from a program without the keyboard focus
// or without an input event newer than the copy (Wayland), a clear made without them is
// made again at the next key, click or focus in our windows, and the note says so until
// then.
//
// Where a clipboard manager that keeps a history runs, the note says so, and a clear
// gives the clipboard back the text another program had there before, so that the
// manager, which puts its last item back when the clipboard has no owner (as when this
// program quits), has no text of ours to put back.
class ClipboardClear : public QObject {
    Q_OBJECT

public:
    // The choices offered, in seconds; 0 is never.
    static constexpr int Choices[] = {0, 10, 20, 30, 45, 60, 90};
    static constexpr int DefaultSeconds = 30;

    // needsFocus: whether a clear must wait for the focus and an input event (the window
    // system's answer unless a test says otherwise); findKeeper: a running clipboard
    // manager that keeps a history, as clipboardHistoryKeeper tells (none is looked for
    // without it).
    explicit ClipboardClear(QObject* parent = nullptr, bool needsFocus = clipboardNeedsFocus(),
                            std::function<std::optional<QString>()> findKeeper = {});
    ~ClipboardClear() override;

    // The time from a copy to its clear; 0 never clears, and forgets what waits.
    void setSeconds(int seconds);
    int seconds() const { return delay; }

    // Clears at once what is still ours, and ends the wait.
    void clearNow();

    // Whether a clear waits, for its time or for an input event.
    bool pending() const;
    // What the windows show under Copy, on one line: the wait ("Clipboard clears in
    // 12 s") and a clipboard manager that keeps copies; empty when there is neither.
    QString note() const;

Q_SIGNALS:
    // The wait began, ended, or its note changed.
    void changed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void copied(ClipboardPlace place, const QString& text);
    void clipboardChanged();
    void lookForKeeper();
    void tick();
    // Clears each place that holds our text; after that nothing waits.
    void clearOurs();
    // A key, a click or the focus: a clear that waits for one is made again.
    void input();
    // What a clear of place offers instead of our text.
    QString giveBack(ClipboardPlace place) const;
    void quitting();

    struct Copy {
        QString text;
        bool held = false;
    };
    Copy copies[2]; // by ClipboardPlace
    int delay = DefaultSeconds;
    bool needsFocus = false;
    std::function<std::optional<QString>()> findKeeper;
    std::optional<QString> keeper; // the clipboard manager that keeps copies, if one runs
    QString othersLastText;        // what another program last had on the clipboard, while a keeper runs
    bool inputSinceCopy = false;
    bool waitingForInput = false;
    QDeadlineTimer deadline;
    QTimer* ticker = nullptr; // counts the wait down
};
