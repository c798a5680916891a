#pragma once

#include <QByteArray>
#include <QString>

// Values the tests expect, written out here rather than taken from the code under test.
namespace expected {
// A saved list starts with the UTF-8 byte-order mark and ends every line with CR LF.
inline const QByteArray Bom = QByteArrayLiteral("\xEF\xBB\xBF");
inline const QByteArray CrLf = QByteArrayLiteral("\r\n");
inline const QString Digits = QStringLiteral("0123456789");
inline const QString Lower = QStringLiteral("abcdefghijklmnopqrstuvwxyz");
inline const QString Upper = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
// The Others line of a new installation.
inline const QString DefaultOthers = QStringLiteral(".,:-_=/&%+^'!\"#$(){}[]\\@");
// What the default options draw from: digits, both cases, then the default Others line.
inline const QString DefaultPool = Digits + Lower + Upper + DefaultOthers;
} // namespace expected
