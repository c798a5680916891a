#pragma once

#include <QString>

// The options kept in settings.ini.
namespace stored {
inline constexpr char16_t Section[] = u"Settings";
inline constexpr char16_t AutoCopy[] = u"AutoCopy";
inline constexpr char16_t CharacterSet[] = u"CharacterSet";
inline constexpr char16_t Length[] = u"Length";
inline constexpr char16_t On[] = u"ON";
inline constexpr char16_t Off[] = u"OFF";
inline constexpr int DefaultLength = 8;

// A value is one line of the file, so the line breaks of the Others text are kept
// as U+2029 PARAGRAPH SEPARATOR, which the text field itself never holds: a text of
// one line is stored exactly as it stands, and every text reads back unchanged.
inline QString othersToValue(QString text) {
    return text.replace(u'\n', QChar::ParagraphSeparator);
}
inline QString valueToOthers(QString value) {
    return value.replace(QChar::ParagraphSeparator, u'\n');
}
} // namespace stored
