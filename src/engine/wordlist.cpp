#include "engine/wordlist.h"

#include "platform/textrules.h"
#include "platform/userfile.h"

#include <QSet>

#include <stdexcept>

namespace {
// A line's word: what follows a leading column of dice digits and a tab, if there is
// one, without the blanks around it.
QStringView wordOf(QStringView line) {
    line = trimLeading(line);
    qsizetype digits = 0;
    while (digits < line.size() && line[digits] >= u'1' && line[digits] <= u'6')
        ++digits;
    if (digits > 0 && digits < line.size() && line[digits] == u'\t') line = line.sliced(digits + 1);
    return trimBlanks(line);
}

// The C0 controls, DEL and the C1 controls: never part of a word.
bool isControl(QChar c) {
    const char16_t u = c.unicode();
    return u < 0x20 || (u >= 0x7F && u <= 0x9F);
}

QString listName(const QString& name) {
    return name.isEmpty() ? QStringLiteral("the word list")
                          : QStringLiteral("the word list \"%1\"").arg(name);
}
} // namespace

WordList WordList::fromText(QStringView text, const QString& name) {
    WordList result;
    QSet<QString> seen;
    qsizetype lineNumber = 0;
    // Lines end at LF, at CR LF or at a lone CR.
    for (qsizetype from = 0; from < text.size();) {
        qsizetype end = from;
        while (end < text.size() && text[end] != u'\n' && text[end] != u'\r')
            ++end;
        const QStringView word = wordOf(text.sliced(from, end - from));
        ++lineNumber;
        from = end + (text.sliced(end).startsWith(u"\r\n") ? 2 : 1);
        if (word.isEmpty()) continue;
        if (std::ranges::any_of(word, isControl))
            throw std::runtime_error(QStringLiteral("Line %1 of %2 holds a control character in its word.")
                                         .arg(lineNumber)
                                         .arg(listName(name))
                                         .toStdString());
        const QString w = word.toString();
        if (seen.contains(w)) continue;
        seen.insert(w);
        result.list.append(w);
    }
    if (result.list.size() < 2) {
        QString list = listName(name);
        list[0] = u'T';
        throw std::runtime_error(
            (list + (result.list.isEmpty()
                         ? QStringLiteral(" holds no word.")
                         : QStringLiteral(" holds only one word; a passphrase needs two or more.")))
                .toStdString());
    }
    return result;
}

WordList WordList::load(const QString& path) {
    const std::optional<QString> text = decodeUtf8(readUserFile(path, MaxBytes, "word list"));
    if (!text) throw std::runtime_error("The word list \"" + path.toStdString() + "\" is not UTF-8 text.");
    return fromText(*text, path);
}
