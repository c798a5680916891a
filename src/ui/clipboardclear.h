#pragma once

#include "platform/clipboard.h"

#include <QDeadlineTimer>
#include <QObject>
#include <QString>

class QTimer;

// Clears this program's copies of passwords some seconds after they were made: every
// text that the windows put on the clipboard or offer as the selection, marked as a
// secret, whichever control copied it. A place is cleared only while it still holds
// exactly what we put there, so that another program's later copy is kept. Where the
// window system may refuse a change from a program without the keyboard focus (Wayland)
// and none of our windows has it when the time is up, the clear waits for the focus and
// the note says so. What is still ours is cleared when this goes (at exit), unless
// clearing is off. One for the program, shared by its windows.
class ClipboardClear : public QObject {
    Q_OBJECT

public:
    // The choices offered, in seconds; 0 is never.
    static constexpr int Choices[] = {0, 10, 20, 30, 45, 60, 90};
    static constexpr int DefaultSeconds = 30;

    // needsFocus: whether a clear must wait for the focus (the window system's answer
    // unless a test says otherwise).
    explicit ClipboardClear(QObject* parent = nullptr, bool needsFocus = clipboardNeedsFocus());
    ~ClipboardClear() override;

    // The time from a copy to its clear; 0 never clears, and forgets what waits.
    void setSeconds(int seconds);
    int seconds() const { return delay; }

    // Clears at once what is still ours, and ends the wait.
    void clearNow();

    // Whether a clear waits, for its time or for the focus.
    bool pending() const;
    // What the windows show while a clear waits ("Clipboard clears in 12 s"); empty
    // when none does.
    QString note() const;

Q_SIGNALS:
    // The wait began, ended, or its note changed.
    void changed();

private:
    void copied(ClipboardPlace place, const QString& text);
    void tick();
    // Clears each place that holds our text; after that nothing waits.
    void clearOurs();
    void applicationStateChanged();

    struct Copy {
        QString text;
        bool held = false;
    };
    Copy copies[2]; // by ClipboardPlace
    int delay = DefaultSeconds;
    bool needsFocus = false;
    bool waitingForFocus = false;
    QDeadlineTimer deadline;
    QTimer* ticker = nullptr; // counts the wait down
};
