#pragma once

#include <QString>

#include <functional>

class QObject;

// Where a copy of this program goes: the clipboard and, on X11 (and on Wayland where the
// compositor offers it), the primary selection, which holds the text last selected and
// is pasted with the middle button.
enum class ClipboardPlace { Clipboard, Selection };

// Puts a password on the clipboard as plain text, marked as a secret so that
// clipboard managers keep it out of their history.
void putSecretOnClipboard(const QString& text);

// From now on, every text that this program puts on the clipboard or offers as the
// selection is marked as a secret too, whichever control copies it (a key, a context
// menu, selecting with the mouse). Calling it again changes nothing.
void markEveryCopySecret();

// Calls copied with every text, marked as a secret, that this program puts in a place
// from now on, through putSecretOnClipboard or a control; until context goes.
void watchSecretCopies(QObject* context, std::function<void(ClipboardPlace, const QString&)> copied);

// Whether place holds exactly text, marked as a secret, as this program put it there.
// The same text copied since by another program is that program's, not ours.
bool holdsOurSecret(ClipboardPlace place, const QString& text);

// Empties place when it holds our secret text (as holdsOurSecret tells); anything else
// there is left alone. An empty offer of ours takes its place, so that what keeps the
// clipboard's last contents gives the text up too. Tells whether it asked for that.
bool clearOurSecret(ClipboardPlace place, const QString& text);

// Whether the window system may refuse to change the clipboard for a program whose
// windows do not have the keyboard focus: Wayland compositors may (weston, for one,
// takes a change only with an input event newer than the copy's).
bool clipboardNeedsFocus();
