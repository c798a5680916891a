#include "engine/wordlist.h"

#include "platform/textrules.h"

#include <QFile>
#include <QSet>
#include <QStringDecoder>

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
} // namespace

WordList WordList::fromText(QStringView text, const QString& name) {
    WordList result;
    QSet<QString> seen;
    // Lines end at LF, at CR LF or at a lone CR.
    for (const QStringView piece : text.tokenize(u'\n'))
        for (const QStringView line : piece.tokenize(u'\r')) {
            const QStringView word = wordOf(line);
            if (word.isEmpty()) continue;
            const QString w = word.toString();
            if (seen.contains(w)) continue;
            seen.insert(w);
            result.list.append(w);
            result.longestWord = std::max(result.longestWord, w.size());
            result.ascii = result.ascii && std::ranges::all_of(w, [](QChar c) { return c.unicode() < 0x80; });
        }
    if (result.list.size() < 2) {
        const QString list = name.isEmpty() ? QStringLiteral("The word list")
                                            : QStringLiteral("The word list \"%1\"").arg(name);
        throw std::runtime_error(
            (list + (result.list.isEmpty()
                         ? QStringLiteral(" holds no word.")
                         : QStringLiteral(" holds only one word; a passphrase needs two or more.")))
                .toStdString());
    }
    return result;
}

WordList WordList::load(const QString& path) {
    const std::string name = "\"" + path.toStdString() + "\"";
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("Cannot read the word list " + name + ": " +
                                 file.errorString().toStdString());
    // A device that never ends (/dev/zero, say) must not take all the memory.
    const QByteArray bytes = file.read(MaxBytes + 1);
    if (bytes.size() > MaxBytes)
        throw std::runtime_error("The word list " + name + " is larger than " +
                                 std::to_string(MaxBytes >> 20) + " MiB.");
    if (file.error() != QFileDevice::NoError)
        throw std::runtime_error("Cannot read the word list " + name + ": " +
                                 file.errorString().toStdString());
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(bytes);
    if (decoder.hasError()) throw std::runtime_error("The word list " + name + " is not UTF-8 text.");
    return fromText(text, path);
}
