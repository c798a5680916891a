#pragma once

#include <QString>
#include <QStringView>

#include <vector>

// What a guesser that knows common passwords, words, names, keyboard patterns, dates and
// the usual substitutions would need to find a password, as zxcvbn reckons it. Unlike the
// strength estimate, which counts character classes, this is meant for a password that a
// person made: "hunter2" needs about 2^11 guesses, though its characters count 32 bits.

enum class GuessPattern {
    Word,                  // a common password, word or name
    WordWithSubstitutions, // the same with letters changed for digits or symbols ("p@ssw0rd")
    Repeat,                // the same characters again ("aaaa", "abcabc")
    Sequence,              // a run of letters or digits in order ("abcd", "7654")
    KeyboardRow,           // neighbouring keys ("qwerty", "1qaz2wsx")
    Date,                  // a date in one of the usual forms
    Year,                  // a recent year
    Random,                // characters that fit no pattern, counted as guessed one by one
    Long,                  // the rest of a very long password, counted together
};

struct GuessMatch {
    GuessPattern pattern;
    int begin;     // where the part begins in the password, in UTF-16 units
    int length;    // its length in UTF-16 units
    double bits;   // log2 of the guesses for this part alone
    bool repeated; // the part is an earlier part again
};

struct GuessEstimate {
    double bits = 0;                 // log2 of the guesses needed for the whole password
    std::vector<GuessMatch> matches; // the parts in the order of the password
};

// The guesser's estimate of a password. It costs a small fraction of a millisecond for a
// password of the usual lengths, so a window can make it at every keystroke.
GuessEstimate estimateGuesses(QStringView password);
