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

TEST(WordList, FewerThanTwoDistinctWordsIsAnErrorThatSaysSo) {
    struct Case {
        QString text;
        const char* message;
    };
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
    writeFile(latin1, "caf\xE9\nthe\n");
    const QString single = folder.filePath("single.txt");
    writeFile(single, "only\n");
    const QString missing = folder.filePath("missing.txt");
    struct Case {
        QString path;
        std::string message;
    };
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
