#pragma once

// The character classes of the password builder and the strength estimate.
namespace charsets {
inline constexpr char16_t Digits[] = u"0123456789";
inline constexpr char16_t Lower[] = u"abcdefghijklmnopqrstuvwxyz";
inline constexpr char16_t Upper[] = u"ABCDEFGHIJKLMNOPQRSTUVWXYZ";
// The Others line that a new installation starts with.
inline constexpr char16_t DefaultOthers[] = u".,:-_=/&%+^'!\"#$(){}[]\\@";
// The symbols that the strength estimate values at log2 29.
inline constexpr char16_t Symbols[] = u"!@#$%^&*()-_=+[]{}|;:,.<>?/~`";
// Digits appended to a memorable password: 0 is never used.
inline constexpr char16_t MemorableDigits[] = u"123456789";
inline constexpr char16_t DefaultKeyword[] = u"Brantel";
} // namespace charsets
