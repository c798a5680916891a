#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

// The words that passphrases are drawn from: one word a line of a UTF-8 file (lines end
// at LF, CR LF or a lone CR), each perhaps after a column of dice digits and a tab as
// diceware lists have them. Blank lines are skipped and repeated words count once;
// blanks around a word are not part of it, and a word holds no control character.
class WordList {
public:
    // The distinct words of text, in the order of their first line. Throws when a word
    // holds a control character (naming its line), or when fewer than two distinct words
    // remain (a passphrase of one word has nothing to guess), naming the list by name
    // when one is given.
    static WordList fromText(QStringView text, const QString& name = {});
    // The same from a regular file; throws, naming the file, when it cannot be read, is
    // not a regular file, is larger than MaxBytes or is not UTF-8 text.
    static WordList load(const QString& path);
    // Millions of words; the system's lists take a tenth of a megabyte to two megabytes.
    static constexpr qint64 MaxBytes = 64 << 20;

    const QStringList& words() const { return list; }
    qsizetype size() const { return list.size(); }

private:
    QStringList list;
};
