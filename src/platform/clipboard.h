#pragma once

#include <QString>

// Puts a password on the clipboard as plain text, marked as a secret so that
// clipboard managers keep it out of their history.
void putSecretOnClipboard(const QString& text);

// From now on, every text that this program puts on the clipboard or offers as the
// selection is marked as a secret too, whichever control copies it (a key, a context
// menu, selecting with the mouse). Calling it again changes nothing.
void markEveryCopySecret();
