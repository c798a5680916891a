#pragma once

#include <QString>

// Puts a password on the clipboard as plain text, marked as a secret so that
// clipboard managers keep it out of their history.
void putSecretOnClipboard(const QString& text);
