/*
 * Checks how each option is written to settings.ini and read back, with files given as raw bytes
 * and results compared with raw bytes. Most tests go through restored, which opens the path anew,
 * so a value can only come from the file or from the fallback passed to read. The tables give one
 * file per case and the values it must yield; the other tests write options one after another,
 * look at the file and end with reset, which deletes it.
 */
#include "base/storedoptions.h"

#include "support/expected.h"
#include "support/files.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The options as a start restores them, over the defaults of a new installation.
struct Values {
    int length;
    QString others;
    bool autoCopy;
    bool noLookAlikes;
    bool eachClass;
    int words;
    QString separator;
    bool capitalise;
    QString wordList;
};

Values restored(const QString& path) {
    // Opened anew on each call, so nothing that another StoredOptions holds in memory can hide a
    // value that was not saved. The second argument of each read is what comes back when the key
    // is absent or its value cannot be used.
    const StoredOptions o(path);
    return {o.read(StoredOptions::Length, 8),        o.read(StoredOptions::Others, expected::DefaultOthers),
            o.read(StoredOptions::AutoCopy, false),  o.read(StoredOptions::NoLookAlikes, false),
            o.read(StoredOptions::EachClass, false), o.read(StoredOptions::Words, 6),
            o.read(StoredOptions::Separator, "-"),   o.read(StoredOptions::Capitalise, false),
            o.read(StoredOptions::WordList, "")};
}

class StoredOptionsTest : public ::testing::Test {
protected:
    QTemporaryDir folder;
    const QString path = folder.filePath("settings.ini");
};

TEST_F(StoredOptionsTest, RestoresByTheRulesOfEachKey) {
    struct Case {
        const char* name;
        QByteArray file; // empty: no file
        int length;
        QString others;
        bool autoCopy;
    };
    const QString defaults = expected::DefaultOthers;
    // A length must be a number from end to end: "12abc" gives the fallback 8, while "0x10" is
    // read as 16. No range is applied, so 0 and 5000 come back as stored. Auto-copy is on for
    // exactly "ON". A character set of spaces and tabs counts as none, but a no-break space is a
    // character like others, and U+2029 in the file stands for a line break. One invalid byte
    // voids the whole file: the length 12 before it is lost too.
    const Case cases[] = {
        {"no file", {}, 8, defaults, false},
        {"all three", expected::Bom + "[Settings]\r\nLength=12\r\nAutoCopy=ON\r\nCharacterSet=abc\r\n", 12,
         "abc", true},
        {"length kept as stored, out of range too", "[Settings]\nLength=5000\n", 5000, defaults, false},
        {"length 0", "[Settings]\nLength=0\n", 0, defaults, false},
        {"length not a number", "[Settings]\nLength=12abc\n", 8, defaults, false},
        {"length in hexadecimal", "[Settings]\nLength=0x10\n", 16, defaults, false},
        {"auto-copy in lower case", "[Settings]\nAutoCopy=on\n", 8, defaults, false},
        {"auto-copy OFF", "[Settings]\nAutoCopy=OFF\n", 8, defaults, false},
        {"Others of blanks and controls", "[Settings]\nCharacterSet= \t \n", 8, defaults, false},
        {"Others empty", "[Settings]\nCharacterSet=\n", 8, defaults, false},
        {"Others of one no-break space", "[Settings]\nCharacterSet=\xC2\xA0\n", 8, QString(QChar(0xA0)),
         false},
        {"Others of several lines",
         "[Settings]\nCharacterSet=a\xE2\x80\xA9"
         "b\n",
         8, "a\nb", false},
        {"keys and section in another case", "[SETTINGS]\nlength=9\nautocopy=ON\n", 9, defaults, true},
        {"not UTF-8: the file starts empty", "[Settings]\nLength=12\xFF\n", 8, defaults, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The file of the case before must go, or a case without a file would read it.
        QFile::remove(path);
        // A null array means no file at all, which differs from a file with nothing in it.
        if (!c.file.isNull()) writeFile(path, c.file);
        const Values values = restored(path);
        EXPECT_EQ(values.length, c.length);
        EXPECT_EQ(values.others, c.others);
        EXPECT_EQ(values.autoCopy, c.autoCopy);
    }
}

TEST_F(StoredOptionsTest, EachChangeIsSavedAtOnceAndReadsBack) {
    StoredOptions options(path);
    EXPECT_FALSE(QFile::exists(path)); // opening writes nothing
    options.write(StoredOptions::Length, 12);
    // The first write creates the file, with the byte order mark, the section and a blank line at
    // its end.
    EXPECT_EQ(readFile(path), expected::Bom + "[Settings]\r\nLength=12\r\n\r\n");
    options.write(StoredOptions::Others, "x\ny");
    options.write(StoredOptions::AutoCopy, true);
    // Written a second time, Length keeps its line at the top instead of moving to the end, and a
    // negative number is stored as given.
    options.write(StoredOptions::Length, -3);
    // A value has to fit on one line, so the line break in "x\ny" is written as U+2029, the bytes
    // E2 80 A9.
    EXPECT_EQ(readFile(path),
              expected::Bom +
                  "[Settings]\r\nLength=-3\r\nCharacterSet=x\xE2\x80\xA9y\r\nAutoCopy=ON\r\n\r\n");
    options.write(StoredOptions::AutoCopy, false);
    // Switching off writes OFF and does not drop the key, so the stored choice holds whatever
    // fallback a reader passes.
    EXPECT_TRUE(readFile(path).contains("AutoCopy=OFF\r\n"));

    const Values values = restored(path);
    EXPECT_EQ(values.length, -3);
    EXPECT_EQ(values.others, "x\ny");
    EXPECT_FALSE(values.autoCopy);

    options.reset();
    EXPECT_FALSE(QFile::exists(path));
}

} // namespace

TEST_F(StoredOptionsTest, RestoresTheRandomSwitchesAndThePassphraseByTheirRules) {
    struct Case {
        const char* name;
        QByteArray file; // empty: no file
        bool noLookAlikes, eachClass;
        int words;
        QString separator;
        bool capitalise;
        QString wordList;
    };
    // The switches need "ON" in capitals: "on", "On" and "yes" all read as off. The number of
    // words is kept even when out of range, as with 500. Quotes around the separator keep its
    // blanks and tell an empty separator from a missing one, which gives "-". Without quotes the
    // blanks are trimmed, so " _ " becomes "_", and a single quote mark is taken as the separator
    // itself.
    const Case cases[] = {
        {"no file", {}, false, false, 6, "-", false, ""},
        {"a file of the three keys of old reads as off and default", "[Settings]\nLength=12\nAutoCopy=ON\n",
         false, false, 6, "-", false, ""},
        {"all of them",
         "[Settings]\nNoLookAlikes=ON\nEachClass=ON\nPassphraseWords=9\nPassphraseSeparator=\"+\"\n"
         "PassphraseCapitalise=ON\nPassphraseWordList=/x/words.txt\n",
         true, true, 9, "+", true, "/x/words.txt"},
        {"switches in lower case are off",
         "[Settings]\nNoLookAlikes=on\nEachClass=On\nPassphraseCapitalise=yes\n", false, false, 6, "-", false,
         ""},
        {"words kept as stored, out of range too", "[Settings]\nPassphraseWords=500\n", false, false, 500,
         "-", false, ""},
        {"words not a number", "[Settings]\nPassphraseWords=six\n", false, false, 6, "-", false, ""},
        {"a separator of one space", "[Settings]\nPassphraseSeparator=\" \"\n", false, false, 6, " ", false,
         ""},
        {"an empty separator", "[Settings]\nPassphraseSeparator=\"\"\n", false, false, 6, "", false, ""},
        {"a separator without quotes, as typed by hand", "[Settings]\nPassphraseSeparator= _ \n", false,
         false, 6, "_", false, ""},
        {"a lone quote is the separator", "[Settings]\nPassphraseSeparator=\"\n", false, false, 6, "\"",
         false, ""},
        {"an empty word list: the system's", "[Settings]\nPassphraseWordList=\n", false, false, 6, "-", false,
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(path);
        if (!c.file.isNull()) writeFile(path, c.file);
        const Values values = restored(path);
        EXPECT_EQ(values.noLookAlikes, c.noLookAlikes);
        EXPECT_EQ(values.eachClass, c.eachClass);
        EXPECT_EQ(values.words, c.words);
        EXPECT_EQ(values.separator, c.separator);
        EXPECT_EQ(values.capitalise, c.capitalise);
        EXPECT_EQ(values.wordList, c.wordList);
    }
}

TEST_F(StoredOptionsTest, TheNewKeysAreSavedBesideTheOldOnesAndReadBack) {
    StoredOptions options(path);
    options.write(StoredOptions::Length, 12);
    options.write(StoredOptions::NoLookAlikes, true);
    options.write(StoredOptions::EachClass, true);
    options.write(StoredOptions::Words, 7);
    // Blanks at both ends and a line break at once: the quotes in the file keep the first, U+2029
    // the second.
    options.write(StoredOptions::Separator, "  a\nb ");
    options.write(StoredOptions::Capitalise, true);
    options.write(StoredOptions::WordList, "/home/me/my words.txt");
    // The whole file is compared: keys stand in the order they were first written, and options
    // never written, such as the character set, get no line.
    EXPECT_EQ(readFile(path), expected::Bom + "[Settings]\r\nLength=12\r\nNoLookAlikes=ON\r\nEachClass=ON\r\n"
                                              "PassphraseWords=7\r\nPassphraseSeparator=\"  a\xE2\x80\xA9"
                                              "b \"\r\nPassphraseCapitalise=ON\r\n"
                                              "PassphraseWordList=/home/me/my words.txt\r\n\r\n");
    Values values = restored(path);
    EXPECT_TRUE(values.noLookAlikes);
    EXPECT_TRUE(values.eachClass);
    EXPECT_EQ(values.words, 7);
    EXPECT_EQ(values.separator, "  a\nb ");
    EXPECT_TRUE(values.capitalise);
    EXPECT_EQ(values.wordList, "/home/me/my words.txt");

    options.write(StoredOptions::NoLookAlikes, false);
    options.write(StoredOptions::EachClass, false);
    options.write(StoredOptions::Capitalise, false);
    // An empty separator is a choice of its own and must read back as empty, not as the fallback
    // "-".
    options.write(StoredOptions::Separator, "");
    values = restored(path);
    EXPECT_FALSE(values.noLookAlikes);
    EXPECT_FALSE(values.eachClass);
    EXPECT_FALSE(values.capitalise);
    EXPECT_EQ(values.separator, "");
    // Both lines still stand next to each other: the new values were put in their old places.
    EXPECT_TRUE(readFile(path).contains("NoLookAlikes=OFF\r\nEachClass=OFF\r\n"));

    // Reset to Defaults deletes the file: every option reads as its default again.
    options.reset();
    values = restored(path);
    EXPECT_FALSE(values.noLookAlikes);
    EXPECT_EQ(values.words, 6);
    EXPECT_EQ(values.separator, "-");
    EXPECT_EQ(values.wordList, "");
}

TEST_F(StoredOptionsTest, TheClipboardSecondsReadAsAnIntegerInRangeElseTheDefault) {
    struct Case {
        const char* name;
        QByteArray file; // empty: no file
        int seconds;
    };
    // Unlike the length and the number of words, this option is read with limits. A value outside
    // them gives the fallback and is not moved to the nearest limit: 86401 reads as 30, not as
    // 86400. Both limits belong to the range, so 0 and 86400 are kept.
    const Case cases[] = {
        {"no file", {}, 30},
        {"no key", "[Settings]\nLength=12\n", 30},
        {"never", "[Settings]\nClipboardSeconds=0\n", 0},
        {"a time of the menu", "[Settings]\nClipboardSeconds=45\n", 45},
        {"a time of one's own", "[Settings]\nClipboardSeconds=3\n", 3},
        {"the longest", "[Settings]\nClipboardSeconds=86400\n", 86400},
        {"longer than a day", "[Settings]\nClipboardSeconds=86401\n", 30},
        {"negative", "[Settings]\nClipboardSeconds=-5\n", 30},
        {"not a number", "[Settings]\nClipboardSeconds=soon\n", 30},
        {"empty", "[Settings]\nClipboardSeconds=\n", 30},
    };
    // Opens the file anew each time, so the checks after the table see what was saved and not what
    // options holds.
    const auto seconds = [&] {
        return StoredOptions(path).read(StoredOptions::ClipboardSeconds, 30, 0,
                                        StoredOptions::MaxClipboardSeconds);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(path);
        if (!c.file.isNull()) writeFile(path, c.file);
        EXPECT_EQ(seconds(), c.seconds);
    }

    StoredOptions options(path);
    // 0 is a real setting, so it must be written out and read back as 0, not taken for a missing
    // value.
    options.write(StoredOptions::ClipboardSeconds, 0);
    EXPECT_TRUE(readFile(path).contains("ClipboardSeconds=0\r\n"));
    EXPECT_EQ(seconds(), 0);
    options.reset();
    // With the file gone the fallback applies again.
    EXPECT_EQ(seconds(), 30);
}
