#include "base/storedoptions.h"

#include "support/expected.h"
#include "support/files.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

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
        QFile::remove(path);
        if (!c.file.isNull()) writeFile(path, c.file);
        const StoredOptions::Values values =
            StoredOptions(path).restored({8, expected::DefaultOthers, false});
        EXPECT_EQ(values.length, c.length);
        EXPECT_EQ(values.others, c.others);
        EXPECT_EQ(values.autoCopy, c.autoCopy);
    }
}

TEST_F(StoredOptionsTest, EachChangeIsSavedAtOnceAndReadsBack) {
    StoredOptions options(path);
    EXPECT_FALSE(QFile::exists(path)); // opening writes nothing
    options.setLength(12);
    EXPECT_EQ(readFile(path), expected::Bom + "[Settings]\r\nLength=12\r\n\r\n");
    options.setOthers("x\ny");
    options.setAutoCopy(true);
    options.setLength(-3);
    EXPECT_EQ(readFile(path),
              expected::Bom +
                  "[Settings]\r\nLength=-3\r\nCharacterSet=x\xE2\x80\xA9y\r\nAutoCopy=ON\r\n\r\n");
    options.setAutoCopy(false);
    EXPECT_TRUE(readFile(path).contains("AutoCopy=OFF\r\n"));

    const StoredOptions::Values values = StoredOptions(path).restored({8, expected::DefaultOthers, false});
    EXPECT_EQ(values.length, -3);
    EXPECT_EQ(values.others, "x\ny");
    EXPECT_FALSE(values.autoCopy);

    options.reset();
    EXPECT_FALSE(QFile::exists(path));
}

} // namespace
