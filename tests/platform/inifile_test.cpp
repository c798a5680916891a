/*
 * Pins down how an INI file is read, changed and written back, mostly to the exact byte. Typically
 * a test puts bytes into a temporary folder, loads them as an IniFile and compares toBytes() or,
 * after save(), the file itself; changes stay in memory until save(). The default tidy form
 * normalises line ends and blanks, drops comments and merges reopened sections, while AsWritten
 * touches only the lines a change concerns. For a file that can't be loaded, the constructor
 * raises an error naming the path, whereas open() moves a badly encoded file aside and starts
 * empty, and passes other failures on.
 */
#include "platform/inifile.h"
#include "support/expected.h"
#include "support/files.h"
#include "support/notafile.h"
#include "support/watchdog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <sys/stat.h>

namespace {

const QString Settings = QStringLiteral("Settings");

// Fixture files in tests/data/ini/, wherever the test runs.
QString fixture(const QString& name) {
    // The preprocessor joins the folder and "/ini/" into one literal, so QUILLON_TEST_DATA has to
    // be defined as a quoted string, not as a variable.
    return QStringLiteral(QUILLON_TEST_DATA "/ini/") + name;
}

// Shows bytes with CR, LF and non-printable bytes spelled out, for failure messages.
std::string visible(const QByteArray& bytes) {
    std::string out;
    for (const char c : bytes) {
        if (c == '\r')
            out += "\\r";
        else if (c == '\n')
            out += "\\n";
        else if (c >= 32 && c < 127)
            out += c;
        else
            out += "\\x" + QByteArray(1, c).toHex().toStdString();
    }
    return out;
}

// A macro rather than a function, so that a failure is reported at the line of the test that used
// it.
#define EXPECT_BYTES(actual, expected) EXPECT_EQ(visible(actual), visible(expected))

// Gives each test a folder of its own, in which settings.ini doesn't exist until the test creates
// it.
class IniFileTest : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running without a folder.
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    // Returns the path so that a test can write the file and load it in one expression.
    QString put(const QByteArray& bytes) const {
        writeFile(path, bytes);
        return path;
    }

    QByteArray fileBytes() const { return readFile(path); }

    QTemporaryDir dir;
    // Must stay declared after dir: members are initialised in the order of their declaration, and
    // this one asks dir for its path.
    const QString path = dir.filePath(QStringLiteral("settings.ini"));
};

// One load in the tidy form: the bytes of the file and what toBytes() must make of them.
struct LoadCase {
    const char* name;
    QByteArray input;
    QByteArray saved; // without the byte-order mark
};

TEST_F(IniFileTest, LoadsAndWritesBackInItsOwnForm) {
    // In the saved form every line ends in CR LF and an empty line closes each section, so
    // "[S]\r\nk=v" becomes "[S]\r\nk=v\r\n\r\n". In "c=3\n\rd=4" the LF and the CR are two line
    // ends, and the empty line between them is dropped. Trimming takes control characters and
    // blanks but leaves 0x7F, which is why "v w \x7f\t" keeps its 0x7F and loses the tab. That
    // input contains zero bytes, so it needs QByteArrayLiteral, which takes the length from the
    // literal instead of stopping at the first zero.
    const LoadCase cases[] = {
        {"empty file", "", ""},
        {"byte-order mark only", expected::Bom, ""},
        {"byte-order mark skipped", expected::Bom + "[S]\r\nk=v\r\n", "[S]\r\nk=v\r\n\r\n"},
        {"no byte-order mark, no final line end", "[S]\r\nk=v", "[S]\r\nk=v\r\n\r\n"},
        {"CR LF, lone CR and lone LF", "[S]\ra=1\nb=2\r\nc=3\n\rd=4",
         "[S]\r\na=1\r\nb=2\r\nc=3\r\nd=4\r\n\r\n"},
        {"blanks and control characters trimmed at both ends",
         QByteArrayLiteral("\t [S] \x01\r\n\x1f k  \t=  v w \x7f\t\r\n \0x=y\0\r\n"),
         "[S]\r\nk=v w \x7f\r\nx=y\r\n\r\n"},
        {"section name trimmed inside the brackets", "[ \tS p \t]\r\nk=v", "[S p]\r\nk=v\r\n\r\n"},
        {"comments and blank lines dropped", "; top\r\n[S]\r\n\r\n  ;k=1\r\n\t\r\nk=v\r\n;end",
         "[S]\r\nk=v\r\n\r\n"},
        {"lines before the first section dropped", "k=v\r\nbare\r\n[S]\r\na=1", "[S]\r\na=1\r\n\r\n"},
        {"first '=' splits key and value",
         "[S]\r\nk = a = b\r\n=v\r\ne=", "[S]\r\nk=a = b\r\n=v\r\ne=\r\n\r\n"},
        {"bare lines kept as read", "[S]\r\njust  some text\r\n[x\r\nk=v",
         "[S]\r\njust  some text\r\n[x\r\nk=v\r\n\r\n"},
        {"reopened section, any case, keeps first spelling and place",
         "[settings]\r\nA=1\r\n[Other]\r\nx=y\r\n[SETTINGS]\r\nB=2\r\n",
         "[settings]\r\nA=1\r\nB=2\r\n\r\n[Other]\r\nx=y\r\n\r\n"},
        {"repeated keys all kept in place", "[S]\r\nk=1\r\nK=2\r\nk=3", "[S]\r\nk=1\r\nK=2\r\nk=3\r\n\r\n"},
        {"empty sections kept", "[A]\r\n[]\r\n[B]", "[A]\r\n\r\n[]\r\n\r\n[B]\r\n\r\n"},
        {"text beyond ASCII", "[\xc3\x9cn\xc3\xaf]\r\n\xc5\x9fifre=\xe2\x82\xac\xf0\x9f\x98\x80",
         "[\xc3\x9cn\xc3\xaf]\r\n\xc5\x9fifre=\xe2\x82\xac\xf0\x9f\x98\x80\r\n\r\n"},
    };
    for (const LoadCase& c : cases) {
        SCOPED_TRACE(c.name);
        const IniFile ini(put(c.input));
        // The mark is expected even where the input had none, so it is added here once for all
        // cases.
        EXPECT_BYTES(ini.toBytes(), expected::Bom + c.saved);
    }
}

// One malformed sequence refuses the whole file, instead of being replaced by a substitute
// character that a later save would write back. The samples are different kinds of error: \xc0\xaf
// spells "/" in two bytes instead of one, \xed\xa0\x80 is the surrogate U+D800, and \xe2\x82 lacks
// the last of its three bytes.
TEST_F(IniFileTest, RejectsBytesThatAreNotUtf8) {
    const std::pair<const char*, QByteArray> cases[] = {
        {"Latin-1 letter", "[S]\r\nk=caf\xe9\r\n"},
        {"lone continuation byte", "[S]\r\nk=\x80\r\n"},
        {"overlong encoding", "[S]\r\nk=\xc0\xaf\r\n"},
        {"encoded surrogate", "[S]\r\nk=\xed\xa0\x80\r\n"},
        {"sequence cut off at the end", "[S]\r\nk=\xe2\x82"},
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        put(bytes);
        try {
            IniFile ini(path);
            ADD_FAILURE() << "no error raised";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(path.toStdString()), std::string::npos) << e.what();
        }
    }
}

// A missing file is no error: reads give the caller's default, and loading alone doesn't create
// the file.
TEST_F(IniFileTest, MissingFileStartsEmptyAndCreatesNothing) {
    const IniFile ini(path);
    EXPECT_EQ(ini.readString(Settings, "Length", "none"), "none");
    EXPECT_BYTES(ini.toBytes(), expected::Bom);
    EXPECT_FALSE(QFile::exists(path));
}

TEST_F(IniFileTest, OpenMovesAFileThatCannotBeLoadedAsideAndStartsEmpty) {
    struct Case {
        const char* name;
        std::function<void()> make; // puts the file that cannot be loaded in place
        // Only the suffix that is added to path.
        const char* setAside;       // where it goes
    };
    const QByteArray latin1 = readFile(fixture("latin1.ini"));
    const Case cases[] = {
        {"another encoding", [&] { writeFile(path, latin1); }, ".bad"},
        {"one stray byte in a long file of the user's own sections",
         [&] { writeFile(path, "[Mine]\r\nkey=value\r\n[Settings]\r\nLength=12\xFF\r\n"); }, ".bad"},
        {"an older .bad is kept: the next number",
         [&] {
             writeFile(path + ".bad", "older");
             writeFile(path, latin1);
         },
         ".bad.2"},
        {"older .bad and .bad.2 are kept: the next number",
         [&] {
             writeFile(path + ".bad", "older");
             writeFile(path + ".bad.2", "old");
             writeFile(path, latin1);
         },
         ".bad.3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one folder. A .bad left by the first case would push the second one's
        // file on to .bad.2.
        for (const char* suffix : {".bad", ".bad.2", ".bad.3"})
            QFile::remove(path + suffix);
        c.make();
        // Has to be read before open(), which takes the file away from this path.
        const QByteArray bytes = readFile(path);
        QString setAside;
        const auto ini = IniFile::open(path, &setAside);
        EXPECT_FALSE(QFile::exists(path));
        EXPECT_EQ(setAside, path + c.setAside);
        EXPECT_BYTES(readFile(path + c.setAside), bytes);
        // Where the expected name is .bad itself, that file is the one just moved and was compared
        // above; otherwise it must still be the older one.
        if (QString(c.setAside) != ".bad") {
            EXPECT_BYTES(readFile(path + ".bad"), "older");
        }
        if (QString(c.setAside) == ".bad.3") {
            EXPECT_BYTES(readFile(path + ".bad.2"), "old");
        }
        // Nothing is salvaged from the refused file: the second case held Length=12 followed by a
        // stray byte, and the answer is still the default 8.
        EXPECT_EQ(ini->readInteger(Settings, "Length", 8), 8);
        EXPECT_BYTES(ini->toBytes(), expected::Bom);
        ini->writeInteger(Settings, "Length", 9);
        ini->save();
        EXPECT_BYTES(readFile(path + c.setAside), bytes) << "a save leaves the moved file alone";
        QFile::remove(path);
    }
}

// Opening a file that loads well must not write to it, not even to tidy it. The defaults 8 and ""
// differ from the expected values, so those can only come from the file.
TEST_F(IniFileTest, OpenKeepsAValidFile) {
    ASSERT_TRUE(QFile::copy(fixture("lowercase-spaced.ini"), path));
    const QByteArray original = fileBytes();
    const auto ini = IniFile::open(path);
    EXPECT_EQ(ini->readInteger(Settings, "Length", 8), 12);
    EXPECT_EQ(ini->readString(Settings, "AutoCopy", ""), "ON");
    EXPECT_BYTES(fileBytes(), original);
}

TEST_F(IniFileTest, OpenPassesOnTheSecondFailure) {
    // A folder under the file's name can neither be read nor deleted.
    ASSERT_TRUE(QDir(dir.path()).mkpath("settings.ini/keep"));
    try {
        IniFile::open(path);
        ADD_FAILURE() << "no error raised";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find(path.toStdString()), std::string::npos) << e.what();
    }
    // The inner folder makes settings.ini a folder that isn't empty, which a plain delete can't
    // remove. It must still be there after the error.
    EXPECT_TRUE(QFileInfo(dir.filePath("settings.ini/keep")).isDir());
}

// Both Length=12 and length=99 match "Length" in any case, and the first one in the file wins.
// Ignoring case reaches beyond ASCII: the section written with a capital \xc3\x84 is found by its
// small form \xc3\xa4, and the key the other way round.
TEST_F(IniFileTest, ReadsFirstMatchingEntryWithoutRegardToCase) {
    const IniFile ini(put("[Settings]\r\nLength=12\r\nlength=99\r\nAutoCopy\r\nCharacterSet=a=b\r\n"
                          "[\xc3\x84rger]\r\n\xc3\xb6l=1\r\n"));
    struct Case {
        QString section;
        QString key;
        QString expected;
    };
    const Case cases[] = {
        {"Settings", "Length", "12"},
        {"SETTINGS", "lENGTH", "12"},
        {"Settings", "CharacterSet", "a=b"},
        {"Settings", "AutoCopy", "default"}, // a bare line has no value
        {"Settings", "Missing", "default"},
        {"Missing", "Length", "default"},
        {QString::fromUtf8("\xc3\xa4rger"), QString::fromUtf8("\xc3\x96L"), "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.section + "/" + c.key).toStdString());
        EXPECT_EQ(ini.readString(c.section, c.key, "default"), c.expected);
    }
}

TEST_F(IniFileTest, ReadsIntegers) {
    // A decimal number may have one sign and must fit a signed 32-bit int. A hexadecimal one takes
    // no sign and may fill all 32 bits, which are then read as signed: 0xFFFFFFFF gives -1, while
    // 0x100000000 is too long. The whole text has to be a number, so "12abc" isn't read as 12.
    // None of the valid results is 42, so getting 42 proves that the default was used.
    const std::pair<const char*, int> cases[] = {
        {"12", 12},
        {"-5", -5},
        {"+7", 7},
        {"007", 7},
        {"0", 0},
        {"0x1F", 31},
        {"0X1f", 31},
        {"0x7FFFFFFF", 2147483647},
        {"0xFFFFFFFF", -1},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"2147483648", 42},
        {"-2147483649", 42},
        {"0x100000000", 42},
        {"abc", 42},
        {"", 42},
        {"12abc", 42},
        {"1 2", 42},
        {" 12", 42},
        {"0x", 42},
        {"0x-1", 42},
        {"-0x1", 42},
        {"+-5", 42},
        {"+", 42},
        {"-", 42},
        {"1.5", 42},
        {"\xd9\xa1\xd9\xa2", 42}, // Arabic-Indic digits
    };
    IniFile ini(path);
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        // The text is set in memory and not loaded from a file, because loading trims values: "
        // 12" would arrive as "12" and be accepted. Each round replaces the same entry.
        ini.writeString(Settings, "Length", QString::fromUtf8(text));
        EXPECT_EQ(ini.readInteger(Settings, "Length", 42), expected);
    }
    EXPECT_EQ(ini.readInteger(Settings, "Missing", 42), 42);
}

TEST_F(IniFileTest, FirstSaveWritesTheSingleEntry) {
    IniFile ini(path);
    ini.writeInteger(Settings, "Length", 12);
    // writeInteger() changes only the copy in memory; the file first appears with save().
    EXPECT_FALSE(QFile::exists(path));
    ini.save();
    EXPECT_BYTES(fileBytes(), expected::Bom + "[Settings]\r\nLength=12\r\n\r\n");
}

TEST_F(IniFileTest, WritesAppendInOrderAndReplaceInPlace) {
    IniFile ini(path);
    ini.writeInteger(Settings, "Length", 12);
    ini.writeString(Settings, "CharacterSet", "!@#");
    ini.writeString(Settings, "AutoCopy", "ON");
    ini.save();
    EXPECT_BYTES(fileBytes(),
                 expected::Bom + "[Settings]\r\nLength=12\r\nCharacterSet=!@#\r\nAutoCopy=ON\r\n\r\n");

    // The key matches "Length" in spite of its case, so the value changes in that line. Neither
    // the spelling nor the place of the entry moves.
    ini.writeInteger(Settings, "length", -3);
    ini.save();
    EXPECT_BYTES(fileBytes(),
                 expected::Bom + "[Settings]\r\nLength=-3\r\nCharacterSet=!@#\r\nAutoCopy=ON\r\n\r\n");
    // Loading a saved file and writing it again must give the same bytes, or each start and save
    // would alter the file a little more.
    EXPECT_BYTES(IniFile(path).toBytes(), fileBytes());
}

TEST_F(IniFileTest, WritesIntoWhatTheFileHeld) {
    // Two entries match Length. Only the first changes, from 5 to 12, and the 6 stays; reading
    // takes the first match as well, so a written value is the one read back.
    IniFile ini(
        put(";comment\r\n[settings]\r\nLENGTH=5\r\nLength=6\r\nAutoCopy\r\n[Extra]\r\nkeep=this\r\n"));
    ini.writeInteger(Settings, "Length", 12);        // first matching entry, spelling kept
    ini.writeString(Settings, "AutoCopy", "OFF");    // a bare line is no entry for the key
    ini.writeString("Extra", "more", "");            // end of a section that is not the last
    ini.writeString("New", "Key", " spaced value "); // a new section at the end
    ini.save();
    EXPECT_BYTES(fileBytes(), expected::Bom +
                                  "[settings]\r\nLENGTH=12\r\nLength=6\r\nAutoCopy\r\nAutoCopy=OFF\r\n\r\n"
                                  "[Extra]\r\nkeep=this\r\nmore=\r\n\r\n"
                                  "[New]\r\nKey= spaced value \r\n\r\n");
    EXPECT_EQ(ini.readString("new", "key", ""), " spaced value ");
}

TEST_F(IniFileTest, RestoresLengthFromLowerCaseHeaderWithBlanks) {
    // Loaded straight from the fixture folder, which is fine only because this test never saves.
    const IniFile ini(fixture("lowercase-spaced.ini"));
    EXPECT_EQ(ini.readInteger(Settings, "Length", 8), 12);
    EXPECT_BYTES(ini.toBytes(), expected::Bom + "[settings]\r\nLength=12\r\nAutoCopy=ON\r\n\r\n");
}

TEST_F(IniFileTest, FailedSaveKeepsValues) {
    // With settings.ini being a folder that has nothing in it, the path below it counts as a
    // missing file: the constructor starts empty, and only save() fails, for want of the folder
    // "inside".
    ASSERT_TRUE(QDir(dir.path()).mkpath("settings.ini"));
    IniFile ini(dir.filePath("settings.ini/inside/settings.ini"));
    ini.writeString(Settings, "CharacterSet", "xyz");
    EXPECT_THROW(ini.save(), std::runtime_error);
    // The failed save must not cost the user the change, so that saving can be tried again.
    EXPECT_EQ(ini.readString(Settings, "CharacterSet", ""), "xyz");
}

} // namespace

namespace {

// Things in the place of an INI file that are no file to read: each is refused at once,
// naming the file, and left as it is.
const std::vector<NotAFile> NotFiles =
    notAFiles({{"a regular file larger than settings are", [](const QString& path) {
                    // The text is valid UTF-8 and a proper section with one entry, so only its
                    // size can be the reason for refusing it. The value alone fills MaxIniBytes,
                    // and the 25 bytes before it go beyond.
                    writeFile(path, "[Settings]\r\nCharacterSet=" + QByteArray(MaxIniBytes, 'a'));
                }}});

} // namespace

TEST_F(IniFileTest, WhatIsNoFileToReadIsRefusedAtOnceAndLeftAlone) {
    for (const NotAFile& c : NotFiles) {
        SCOPED_TRACE(c.name);
        c.make(path);
        const QFileInfo before(path);
        {
            // The inner block ends the watchdog's life before the checks below, so it spans just
            // the attempts to load.
            const Watchdog watchdog(c.name, path);
            // How the lines would be kept makes no difference here: both forms have to refuse
            // before there is any text to treat.
            for (const auto form : {IniFile::Form::Tidy, IniFile::Form::AsWritten})
                try {
                    IniFile ini(path, form);
                    ADD_FAILURE() << "read as an INI file";
                } catch (const std::runtime_error& e) {
                    EXPECT_NE(std::string(e.what()).find(path.toStdString()), std::string::npos) << e.what();
                }
            // Starts with some text, so that finding it empty proves open() cleared it. A caller
            // can then rely on an empty name meaning that nothing was moved, even when an error is
            // raised.
            QString setAside = "unchanged";
            EXPECT_THROW(IniFile::open(path, &setAside), std::runtime_error);
            EXPECT_TRUE(setAside.isEmpty());
        }
        const QFileInfo after(path);
        // exists() follows a link and is false when its target is missing, so a link left in place
        // has to be accepted by isSymLink().
        EXPECT_TRUE(after.exists() || after.isSymLink());
        EXPECT_EQ(after.isSymLink(), before.isSymLink());
        EXPECT_EQ(after.size(), before.size());
        // Unlike a file in the wrong encoding, these are not moved aside.
        EXPECT_FALSE(QFileInfo::exists(path + ".bad"));
        QFile::remove(path);
    }
}

TEST_F(IniFileTest, AsWrittenKeepsEveryLineAndChangesOnlyItsOwn) {
    struct Case {
        const char* name;
        QByteArray file;
        // Works on the loaded file in memory; the loop saves afterwards.
        std::function<void(IniFile&)> change;
        QByteArray saved;
    };
    // Has LF line ends, blanks around names and values, comments and an entry commented out, so
    // any tidying would show in the saved bytes.
    const QByteArray mine = "; my profiles\n\n[Bank]  \n  Rules = minlength: 8   \n; the old one:\n"
                            ";Rules=digit\n\n[Mail]\nRules=x\n";
    // A replaced value takes the blanks after it along but keeps the text before it: "  Rules =
    // minlength: 8   " becomes "  Rules = maxlength: 9". Lines that are added end in CR LF even in
    // a file that uses LF, and a last line without an end gets one before anything follows it. A
    // removed section reaches from its header to the next one, so the comments inside go too. No
    // byte-order mark is put in front of a file that had none.
    const Case cases[] = {
        {"nothing changed", mine, [](IniFile&) {}, mine},
        {"a value in its line, what comes before it kept", mine,
         [](IniFile& f) { f.writeString("bank", "rules", "maxlength: 9"); },
         "; my profiles\n\n[Bank]  \n  Rules = maxlength: 9\n; the old "
         "one:\n;Rules=digit\n\n[Mail]\nRules=x\n"},
        {"a new key after the section's last entry, before its comments", mine,
         [](IniFile& f) { f.writeString("Bank", "Note", "n"); },
         "; my profiles\n\n[Bank]  \n  Rules = minlength: 8   \nNote=n\r\n; the old one:\n;Rules=digit\n\n"
         "[Mail]\nRules=x\n"},
        {"a new section at the end, set apart", "[Mail]\nRules=x",
         [](IniFile& f) { f.writeString("Shop", "Rules", "y"); },
         "[Mail]\nRules=x\r\n\r\n[Shop]\r\nRules=y\r\n\r\n"},
        {"a section removed with its comments, those above it stay", mine,
         [](IniFile& f) { f.removeSection("BANK"); }, "; my profiles\n\n[Mail]\nRules=x\n"},
        {"a section renamed in its place", mine, [](IniFile& f) { f.renameSection("mail", "Post"); },
         "; my profiles\n\n[Bank]  \n  Rules = minlength: 8   \n; the old "
         "one:\n;Rules=digit\n\n[Post]\nRules=x\n"},
        {"a section opened again in another case stays apart", "[Bank]\r\nRules=a\r\n[bank]\r\nRules=b\r\n",
         [](IniFile& f) { f.writeString("Bank", "Rules", "c"); },
         "[Bank]\r\nRules=c\r\n[bank]\r\nRules=b\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        put(c.file);
        IniFile ini(path, IniFile::Form::AsWritten);
        c.change(ini);
        ini.save();
        EXPECT_BYTES(fileBytes(), c.saved);
    }
    // The tidy form would merge these two sections into one. Here both names are listed in file
    // order, and a lookup that matches both takes the first, which gives "a" and not "b".
    IniFile both(put("[Bank]\r\nRules=a\r\n[bank]\r\nRules=b\r\n"), IniFile::Form::AsWritten);
    EXPECT_EQ(both.sectionNames(), (QStringList{"Bank", "bank"}));
    EXPECT_EQ(both.readString("BANK", "Rules", {}), "a");
}

TEST_F(IniFileTest, AByteOrderMarkAfterTheFirstIsTextOfItsLine) {
    // Only the file's first mark is no text: one at the start of a later line is part of
    // that line, which then opens no section.
    put(expected::Bom + "[S]\r\nk=1\r\n" + expected::Bom + "[T]\r\nx=2\r\n");
    const IniFile tidy(path);
    EXPECT_EQ(tidy.sectionNames(), QStringList{"S"});
    // The marked "[T]" line is kept as a bare line of S, so x=2 becomes an entry of S as well, and
    // there is no empty line between them as there would be before a new section.
    EXPECT_BYTES(tidy.toBytes(), expected::Bom + "[S]\r\nk=1\r\n" + expected::Bom + "[T]\r\nx=2\r\n\r\n");
    // Loading removes one mark and writing puts one back. The inner mark must survive that, or the
    // second load would see a section T that the first did not.
    EXPECT_BYTES(IniFile(put(tidy.toBytes())).toBytes(), tidy.toBytes());
    // The same rule holds in the other form, here with the marked line directly below the header.
    const IniFile mine(put(expected::Bom + "[S]\r\n" + expected::Bom + "[T]\r\n"), IniFile::Form::AsWritten);
    EXPECT_EQ(mine.sectionNames(), QStringList{"S"});
}
