#pragma once

// The character classes of the password builder and the strength estimate, and the
// other fixed texts of the passwords.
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
// Characters easily taken for one another in print or handwriting, which random passwords
// can leave out: zero and the round letters (0 O o D Q), one and the upright strokes
// (1 I l |), and the pairs B 8, G 6, S 5 and Z 2. The union of the usual lists: the
// look-alikes of KeePass (0 O 1 I l |) and the ambiguous characters of pwgen (B 8 G 6 I 1
// l 0 O Q D S 5 Z 2), with the lower-case o.
inline constexpr char16_t LookAlikes[] = u"0OoDQ1Il|B8G6S5Z2";
// What stands between the words of a passphrase unless another separator is chosen.
inline constexpr char16_t DefaultSeparator[] = u"-";
// What random separators are drawn from unless other characters are chosen.
inline constexpr char16_t DefaultSeparators[] = u"-_.:";
// What the digit and the symbol put into a passphrase are drawn from unless others are
// chosen: none of the symbols is one of the separators above.
inline constexpr char16_t PhraseDigits[] = u"0123456789";
inline constexpr char16_t PhraseSymbols[] = u"!#$%&*+=?@^~";
} // namespace charsets
