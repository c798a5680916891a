#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <cstdint>
#include <vector>

// The words that passphrases are drawn from: one word a line of a UTF-8 file (lines end
// at LF, CR LF or a lone CR), each perhaps after a column of dice digits and a tab as
// diceware lists have them. Blank lines are skipped and byte-order marks at the start of
// the text too; blanks around a word are not part of it, and a word holds no control
// character and no format character (the invisible ones of Unicode's class Cf: zero-width
// spaces and joiners, the marks that turn the text's direction, a byte-order mark). Words
// are kept in Unicode's composed form (NFC), and repeated words count once, however they
// were spelt: "café" with a composed é and with e and a combining accent are one word.
class WordList {
public:
    // The distinct words of text, in the order of their first line. Throws when a word
    // holds a control or format character (naming its line), or when fewer than two
    // distinct words remain (a passphrase of one word has nothing to guess), naming the
    // list by name when one is given.
    static WordList fromText(QStringView text, const QString& name = {});
    // The same from a regular file; throws, naming the file, when it cannot be read, is
    // not a regular file, is larger than MaxBytes or is not UTF-8 text.
    static WordList load(const QString& path);
    // Millions of words; the system's lists take a tenth of a megabyte to two megabytes.
    static constexpr qint64 MaxBytes = 64 << 20;

    qsizetype size() const { return qsizetype(starts.size()) - 1; }
    // The word at index, 0 <= index < size(); valid while the list lives.
    QStringView word(qsizetype index) const {
        return QStringView(text).sliced(starts[std::size_t(index)],
                                        starts[std::size_t(index) + 1] - starts[std::size_t(index)]);
    }
    // Every word, in order: a copy, for a short list.
    QStringList words() const;

private:
    friend class WordListReader;
    // The words one after the other, and where each starts; the last start is the end.
    QString text;
    std::vector<std::uint32_t> starts{0};
};
