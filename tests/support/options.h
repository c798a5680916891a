#pragma once

#include "engine/passwordbuilder.h"
#include "engine/wordlist.h"

#include <QString>
#include <QStringList>

#include <algorithm>
#include <memory>

// Options of each mode for the tests, from the defaults of a new installation.

inline PasswordOptions randomOptions(int length, bool digits, bool lower, bool upper, bool others,
                                     QString othersText) {
    PasswordOptions o = defaultPasswordOptions();
    o.length = length;
    o.digits = digits;
    o.lower = lower;
    o.upper = upper;
    o.others = others;
    o.othersText = std::move(othersText);
    return o;
}

inline PasswordOptions memorableOptions(QString keyword, int length) {
    PasswordOptions o = defaultPasswordOptions();
    o.mode = PasswordMode::Memorable;
    o.keyword = std::move(keyword);
    o.length = length;
    return o;
}

// Passphrases of count words of the list that words holds, one a line.
inline PasswordOptions passphraseOptions(const QString& words, int count, const QString& separator = "-",
                                         bool capitalise = false) {
    PasswordOptions o = defaultPasswordOptions();
    o.mode = PasswordMode::Passphrase;
    o.words = count;
    o.separator = separator;
    o.capitalise = capitalise;
    o.wordList = std::make_shared<const WordList>(WordList::fromText(words));
    return o;
}

// Whether text holds a unit of each of classes.
inline bool holdsEach(const QString& text, const QStringList& classes) {
    return std::ranges::all_of(classes, [&](const QString& c) {
        return std::ranges::any_of(text, [&](QChar u) { return c.contains(u); });
    });
}
