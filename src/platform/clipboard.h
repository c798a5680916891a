#pragma once

#include <QString>

#include <functional>
#include <optional>

class QObject;

// Where a copy of this program goes: the clipboard and, on X11 (and on Wayland where the
// compositor offers it), the primary selection, which holds the text last selected and
// is pasted with the middle button.
enum class ClipboardPlace { Clipboard, Selection };

// Puts a password on the clipboard as plain text, marked as a secret so that
// clipboard managers keep it out of their history.
void putSecretOnClipboard(const QString& text);

// From now on, every text that field puts on the clipboard or offers as the selection
// (through a key, its context menu, selecting with the mouse) is marked as a secret too:
// a field that shows passwords. What other fields copy is ordinary text. The field is
// forgotten when it goes.
void markCopiesSecret(QObject* field);

// Calls copied with every text, marked as a secret, that this program puts in a place
// from now on, through putSecretOnClipboard or a control; until context goes.
void watchSecretCopies(QObject* context, std::function<void(ClipboardPlace, const QString&)> copied);

// Whether place holds exactly text, marked as a secret, as this program put it there.
// The same text copied since by another program is that program's, not ours.
bool holdsOurSecret(ClipboardPlace place, const QString& text);

// Empties place when it holds our secret text (as holdsOurSecret tells); anything else
// there is left alone. An offer of ours takes its place, so that what keeps the
// clipboard's last contents gives the text up too: giveBack as plain text when it is
// not empty (another program's text that was there before), else an empty offer. Tells
// whether it asked for that.
bool clearOurSecret(ClipboardPlace place, const QString& text, const QString& giveBack = {});

// Makes our last clear of place again while place holds its offer, or holds text again
// from another: a compositor that refused the clear leaves this program believing that
// it was made, and its keeper of the clipboard's last contents may offer our text again
// once the clear took our own offer away. Tells whether it asked for that.
bool repeatOurClear(ClipboardPlace place, const QString& text);

// Whether someone (a clipboard manager, another program) has asked for the text of
// our last clear's offer since it was made.
bool ourClearWasRead(ClipboardPlace place);

// The text that another program offers in place now; empty when the text is ours or
// there is none.
QString othersText(ClipboardPlace place);

// A running clipboard manager that keeps a history of what is copied, by its name (the
// known ones by their programs; on X11 also whoever owns the CLIPBOARD_MANAGER
// selection, by its program's name, or an empty name when its window does not tell
// it); nothing when none runs. Such a manager puts the last text of its history back
// when the clipboard has no owner, as when this program quits. processes: the kernel's
// table of processes (a test gives one of its own).
std::optional<QString> clipboardHistoryKeeper(const QString& processes = QStringLiteral("/proc"));

// Whether the window system may refuse to change the clipboard for a program whose
// windows do not have the keyboard focus: Wayland compositors may (weston, for one,
// takes a change only with an input event newer than the copy's).
bool clipboardNeedsFocus();
