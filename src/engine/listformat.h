#pragma once

#include "platform/textrules.h"

#include <QByteArray>
#include <QString>

#include <string_view>

// A saved list of passwords: UTF-8 with a byte-order mark, every line (the last one
// too) followed by CR LF. The multiple-password window and quillon-cli write it.
namespace listformat {
inline constexpr std::string_view ByteOrderMark = Utf8ByteOrderMark;
inline constexpr std::string_view LineEnd = "\r\n";

// The saved form of a text of lines separated by LF.
QByteArray fileBytes(QString text);
} // namespace listformat
