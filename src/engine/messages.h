#pragma once

#include <QtGlobal>

// Messages that more than one part of the program shows. The windows show them in the
// user's language: QCoreApplication::translate("messages", text).
namespace messages {
inline constexpr char EmptyCharacterSet[] = QT_TRANSLATE_NOOP("messages", "Character set cannot be empty!");
} // namespace messages
