/*
 * Checks how the text of a word list becomes distinct words, and the exact message that refuses a
 * bad one. WordList::fromText takes decoded text; WordList::load takes a path, so its tests write
 * raw bytes into a temporary folder, and its messages name the path too. Tables of cases run in
 * loops, and a case that must fail compares the text of the std::runtime_error it catches, so
 * rewording a message breaks it. A list needs two distinct words, which is why cases about
 * something else carry a second one.
 */
#include "engine/wordlist.h"
#include "engine/wordlists.h"
#include "support/files.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <stdexcept>

TEST(WordList, ReadsOneWordALineWithOrWithoutDiceDigits) {
    struct Case {
        const char* name;
        QString text;
        QStringList words;
    };
    // Digits go only when they are dice digits followed by a tab: "11\tb" becomes b and then
    // counts as a repeat, while "12345 x" has a space and stays whole. Their number is free, as
    // both 11 and 11111 go.
    const Case cases[] = {
        {"plain lines", u"apple\nbanana\ncherry\n"_qs, {u"apple"_qs, u"banana"_qs, u"cherry"_qs}},
        {"dice digits and a tab", u"11111\tabacus\n11112\tabdomen\n"_qs, {u"abacus"_qs, u"abdomen"_qs}},
        {"CR LF, blanks around words, blank lines", u"  one \r\n\r\n\t\ntwo\r\n"_qs, {u"one"_qs, u"two"_qs}},
        {"repeated words count once, in first order", u"b\na\nb\n11\tb\na\n"_qs, {u"b"_qs, u"a"_qs}},
        {"digits that are not dice, or no tab, stay", u"12345 x\n9\n"_qs, {u"12345 x"_qs, u"9"_qs}},
        {"no final line break", u"x\ny"_qs, {u"x"_qs, u"y"_qs}},
        {"a lone CR ends a line too", u"x\ry\r\rz"_qs, {u"x"_qs, u"y"_qs, u"z"_qs}},
        {"words of any script", u"čaj\nкот\n"_qs, {u"čaj"_qs, u"кот"_qs}},
    };
    for (const Case& c : cases) {
        const WordList list = WordList::fromText(c.text);
        EXPECT_EQ(list.words(), c.words) << c.name;
    }
}

TEST(WordList, AControlCharacterInAWordIsRefusedNamingItsLine) {
    struct Case {
        QString text;
        const char* message;
    };
    const QString line = u"Line %1 of the word list holds a control character in its word."_qs;
    const Case cases[] = {
        // 7 is no dice digit: the tab stays in the word.
        {u"one\n7\tseven\n"_qs, "2"},     {u"one\r\ntwo\r\nfo"_qs + QChar(0) + u"ur\r\n"_qs, "3"},
        {u"esc\x1b[31m\nred\n"_qs, "1"},  {u"a\rb\rde\x7fl\n"_qs, "3"},
        {u"a\n\nnext\x85line\n"_qs, "3"}, {u"11111\ta\tb\n11112\tc\n"_qs, "1"},
    };
    for (const Case& c : cases) {
        try {
            WordList::fromText(c.text);
            ADD_FAILURE() << "no error for " << c.text.toStdString();
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(e.what(), line.arg(QString::fromLatin1(c.message)).toStdString());
        }
    }
    // Blanks around a word, and the tab after dice digits, are no part of it.
    EXPECT_EQ(WordList::fromText(u"\t one \t\n11111\ttwo\t\n"_qs).words(), QStringList({"one", "two"}));
}

// Unicode's format characters (class Cf) are invisible, or turn the direction of the text
// around them: two passphrases that look the same would differ. They are refused as
// control characters are, naming the line and the character.
TEST(WordList, AFormatCharacterInAWordIsRefusedNamingItsLineAndTheCharacter) {
    struct Case {
        const char* what;
        QString text;
        const char* line;
        const char* character;
    };
    // The character is expected in upper-case hex of at least four digits, so a soft hyphen gives
    // 00AD. U+E0067 takes two UTF-16 units, which must be joined before the class is looked up: a
    // surrogate alone is no format character.
    const Case cases[] = {
        {"a zero-width space", u"one\nt\u200Bwo\n"_qs, "2", "200B"},
        {"a word joiner", u"one\ntwo\nthree\u2060\n"_qs, "3", "2060"},
        {"a right-to-left override", u"\u202Eeno\ntwo\n"_qs, "1", "202E"},
        {"a zero-width joiner", u"a\r\nb\r\nc\u200Dd\r\n"_qs, "3", "200D"},
        {"a soft hyphen", u"one\ntwo\u00ADthree\n"_qs, "2", "00AD"},
        {"a byte-order mark after the start", u"one\n\uFEFFtwo\n"_qs, "2", "FEFF"},
        {"a tag character, two units", u"one\nflag"_qs + QString::fromUcs4(U"\U000E0067", 1) + u"\n"_qs, "2",
         "E0067"},
        {"after dice digits", u"11111\tone\n11112\t\u2066two\n"_qs, "2", "2066"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            WordList::fromText(c.text);
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(e.what(), "Line " + std::string(c.line) +
                                    " of the word list holds a format character (U+" + c.character +
                                    ") in its word.");
        }
    }
}

// The byte-order marks at the start of a text are no part of its first word, however many
// there are (a list saved twice by an editor that adds one).
TEST(WordList, ByteOrderMarksAtTheStartAreSkipped) {
    EXPECT_EQ(WordList::fromText(u"\uFEFF\uFEFFapple\nbanana\n"_qs).words(),
              QStringList({"apple", "banana"}));
    QTemporaryDir folder;
    const QString path = folder.filePath("words.txt");
    // The literal is cut after \xBF because a hex escape takes in every hex digit that follows,
    // and the a of apple is one. The six bytes are two marks; skipping just one would leave U+FEFF
    // in the first word.
    writeFile(path, "\xEF\xBB\xBF\xEF\xBB\xBF"
                    "apple\nbanana\n");
    EXPECT_EQ(WordList::load(path).words(), QStringList({"apple", "banana"}));
    writeFile(path, "\xEF\xBB\xBF"
                    "apple\n\xEF\xBB\xBF"
                    "banana\n");
    try {
        WordList::load(path);
        ADD_FAILURE() << "a byte-order mark inside the list was taken";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(e.what(), "Line 2 of the word list \"" + path.toStdString() +
                                "\" holds a format character (U+FEFF) in its word.");
    }
}

// A word is one word however it is spelt in Unicode: composed or decomposed, it is kept
// composed (NFC), and the second spelling is a repeat.
TEST(WordList, WordsAreComparedAndKeptComposed) {
    const QString composed = u"caf\u00E9"_qs;
    struct Case {
        const char* what;
        QString text;
        QStringList words;
    };
    // In the case of two marks, canonical order puts the dot below (U+0323) before the dot above
    // (U+0307). The letter and U+0323 then join into U+1EA1, and since no single character holds
    // both dots, U+0307 stays on its own.
    const Case cases[] = {
        {"composed, then decomposed", composed + u"\ncafe\u0301\ntea\n"_qs, {composed, u"tea"_qs}},
        {"decomposed first: kept composed",
         u"cafe\u0301\n"_qs + composed + u"\ntea\n"_qs,
         {composed, u"tea"_qs}},
        {"the angstrom sign is a letter A with a ring",
         u"\u212Bngstr\u00F6m\n\u00C5ngstr\u00F6m\nx\n"_qs,
         {u"\u00C5ngstr\u00F6m"_qs, u"x"_qs}},
        {"Hangul letters compose into a syllable", u"\u1100\u1161\n\uAC00\nx\n"_qs, {u"\uAC00"_qs, u"x"_qs}},
        {"marks in another order are the same word",
         u"a\u0323\u0307\na\u0307\u0323\nx\n"_qs,
         {u"\u1EA1\u0307"_qs, u"x"_qs}},
        {"a letter with a different mark is another word",
         u"e\u0301\ne\u0300\n"_qs,
         {u"\u00E9"_qs, u"\u00E8"_qs}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(WordList::fromText(c.text).words(), c.words);
    }
    QTemporaryDir folder;
    const QString path = folder.filePath("words.txt");
    writeFile(path, "cafe\xCC\x81\ncaf\xC3\xA9\ntea\n");
    EXPECT_EQ(WordList::load(path).words(), QStringList({composed, u"tea"_qs}));
}

// Many words, each repeated, from text and from a file: each kept once, at its first line.
TEST(WordList, ManyRepeatedWordsCountOnceInFirstOrder) {
    QStringList expected;
    for (int i = 0; i < 20000; ++i)
        expected.append(QString::number(i * 7919 % 20000, 36) + (i % 2 ? u"\u00E9"_qs : QString()));
    QStringList lines = expected;
    // Two more rounds, from the last word to the first, make 60,000 lines. A reader that kept a
    // word at its latest line, or sorted the words, would give another order than expected.
    for (int round = 0; round < 2; ++round)
        for (qsizetype i = expected.size() - 1; i >= 0; --i)
            lines.append(expected[i]);
    const QString text = lines.join(u'\n');
    EXPECT_EQ(WordList::fromText(text).words(), expected);
    QTemporaryDir folder;
    const QString path = folder.filePath("words.txt");
    writeFile(path, text.toUtf8());
    EXPECT_EQ(WordList::load(path).words(), expected);
}

TEST(WordList, FewerThanTwoDistinctWordsIsAnErrorThatSaysSo) {
    struct Case {
        QString text;
        const char* message;
    };
    // Leading blanks go before the digits are looked for, so " 11111\tsame" is one more repeat.
    // The tab after the digits must still be there at that point: if "11111\t" lost it first,
    // 11111 would be left as a word.
    const Case cases[] = {
        {u""_qs, "The word list holds no word."},
        {u"\n \r\n11111\t\n"_qs, "The word list holds no word."},
        {u"same\nsame\n 11111\tsame"_qs,
         "The word list holds only one word; a passphrase needs two or more."},
    };
    for (const Case& c : cases) {
        try {
            WordList::fromText(c.text);
            ADD_FAILURE() << "no error for " << c.text.toStdString();
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

TEST(WordList, TheSystemsListIsTheEffLargeList) {
    const WordLists lists;
    if (!lists.find(WordLists::systemName())) GTEST_SKIP() << "neither diceware nor xkcdpass is installed";
    const WordList list = *lists.read({});
    // Five throws of a die have 6^5 = 7,776 outcomes, one for each word.
    EXPECT_EQ(list.size(), 7776);
    EXPECT_EQ(list.words().constFirst(), "abacus");
    EXPECT_EQ(list.words().constLast(), "zoom");
}

TEST(WordList, AFileIsReadAsUtf8AndItsProblemsNameIt) {
    QTemporaryDir folder;
    const QString good = folder.filePath("good.txt");
    writeFile(good, "\xEF\xBB\xBF"
                    "11111\tabacus\r\n11112\tzebra\r\n");
    EXPECT_EQ(WordList::load(good).words(), QStringList({u"abacus"_qs, u"zebra"_qs}));

    const QString latin1 = folder.filePath("latin1.txt");
    // In UTF-8 the byte E9 opens a sequence of three bytes, and a line feed cannot continue it.
    writeFile(latin1, "caf\xE9\nthe\n");
    const QString single = folder.filePath("single.txt");
    writeFile(single, "only\n");
    const QString missing = folder.filePath("missing.txt");
    struct Case {
        QString path;
        std::string message;
    };
    // The last two paths exist but are no regular files. /dev/zero has no end, so it must be
    // refused before its content is read whole.
    const Case cases[] = {
        {latin1, "The word list \"" + latin1.toStdString() + "\" is not UTF-8 text."},
        {single, "The word list \"" + single.toStdString() +
                     "\" holds only one word; a passphrase needs two or more."},
        {missing, "Cannot read the word list \"" + missing.toStdString() + "\": No such file or directory"},
        {"/dev/zero", "The word list \"/dev/zero\" is not a regular file."},
        {folder.path(), "The word list \"" + folder.path().toStdString() + "\" is not a regular file."},
    };
    for (const Case& c : cases) {
        try {
            WordList::load(c.path);
            ADD_FAILURE() << "no error for " << c.path.toStdString();
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(e.what(), c.message);
        }
    }
}
