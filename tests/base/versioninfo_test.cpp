/*
 * Builds version blocks in memory, puts them into ELF files with objcopy and reads them back, both
 * through GetEXEVersionData and fileVersionNumber and through the queries that give a size, a copy
 * or one value. A block assembled by hand ties down the writer, so that the other tests can build
 * their input with it. Failures are then made by changing words of a block or fields of an ELF
 * header. They show up as an OsError with a code, as lastVersionError after a query, and as the
 * number 0xFFFFFFFF. The fixture gives each test its own folder.
 */
#include "base/versioninfo.h"
#include "platform/oserror.h"
#include "platform/versionresource.h"
#include "support/files.h"
#include "tools/versionblock.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <elf.h>
#include <functional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Content = VersionBlockContent;
using Strings = QList<std::pair<QString, QString>>;

// A small executable without a version block, the base of the crafted files.
const QString SmallExecutable = QStringLiteral("/bin/true");

QByteArray programBlock() {
    return buildVersionBlock(programVersionBlock(QStringLiteral("2.2.0.0"), QStringLiteral("quillon")));
}

std::vector<std::string> fieldsOf(const TEXEVersionData& data) {
    std::vector<std::string> fields;
    for (const QString* field :
         {&data.CompanyName, &data.FileDescription, &data.FileVersion, &data.InternalName,
          &data.LegalCopyright, &data.LegalTrademarks, &data.OriginalFileName, &data.ProductName,
          &data.ProductVersion, &data.Comments, &data.PrivateBuild, &data.SpecialBuild})
        fields.push_back(field->toStdString());
    return fields;
}

// Copies with memcpy because a structure may start at an unaligned offset in the bytes. The caller
// keeps offset plus size within the array, and the value is taken in the machine's byte order.
template <class T> T get(const QByteArray& bytes, qsizetype offset) {
    T value;
    std::memcpy(&value, bytes.constData() + offset, sizeof value);
    return value;
}

template <class T> void put(QByteArray& bytes, qsizetype offset, T value) {
    std::memcpy(bytes.data() + offset, &value, sizeof value);
}

// The block with one 16-bit word replaced.
QByteArray withWord(QByteArray block, qsizetype offset, quint16 word) {
    // The block came by value, so the caller's stays whole. The word is stored low byte first
    // whatever the machine: 0x1000 becomes 00 10.
    qToLittleEndian(word, block.data() + offset);
    return block;
}

// Where the node with this key starts in a block.
qsizetype nodeOffset(const QByteArray& block, const QString& key) {
    const QByteArray utf16(reinterpret_cast<const char*>(key.utf16()), key.size() * 2);
    const qsizetype at = block.indexOf(utf16);
    // Three 16-bit words, the length, the value length and the type, stand before the key, so the
    // node starts 6 bytes earlier. The check also catches the -1 of a key that isn't found. Only
    // the first occurrence counts.
    if (at < 6) throw std::runtime_error("no node " + key.toStdString());
    return at - 6;
}

// The error GetEXEVersionData raises for a file, or 0 when it succeeds.
int readError(const QString& path, std::string* message = nullptr) {
    // Only OsError is turned into a code; another exception goes on to fail the test. The message
    // stays untouched on success.
    try {
        GetEXEVersionData(path);
        return 0;
    } catch (const OsError& error) {
        if (message) *message = error.what();
        return error.code();
    }
}

// A new fixture is made for each test, so the folder and the file counter start afresh, and the
// files go when the folder object is destroyed.
class VersionInfoTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    QString path(const QString& name) const { return dir.filePath(name); }

    // Throws on failure, since the helpers that call it return a path and couldn't use a fatal
    // gtest assertion.
    void objcopy(const QStringList& arguments) const {
        const QString program = QStandardPaths::findExecutable(QStringLiteral("objcopy"));
        if (program.isEmpty()) throw std::runtime_error("objcopy is not installed");
        QProcess process;
        process.start(program, arguments);
        if (!process.waitForFinished() || process.exitStatus() != QProcess::NormalExit ||
            process.exitCode() != 0)
            throw std::runtime_error("objcopy failed: " + process.readAllStandardError().toStdString());
    }

    // A new copy of the small executable with block in its version section.
    QString executableWith(const QByteArray& block) {
        // The counter gives each call its own file, program1, program2 and so on. QFile::copy
        // doesn't overwrite, so a repeated name would end in the exception below.
        const QString name = QStringLiteral("program%1").arg(++made);
        writeFile(path(name + ".block"), block);
        if (!QFile::copy(SmallExecutable, path(name))) throw std::runtime_error("cannot copy the executable");
        objcopy({QStringLiteral("--add-section"),
                 QString::fromLatin1(VersionSectionName) + '=' + path(name + ".block"), path(name)});
        return path(name);
    }

    // A 32-bit ELF object whose version section holds block.
    QString elfObjectWith(const QByteArray& block, const QString& format, const QString& name) const {
        writeFile(path(name + ".block"), block);
        // Read as raw binary, the block lands in a section named .data, which is renamed to the
        // one the reader looks for. The format sets class and byte order: elf32-big gives a 32-bit
        // big-endian object, elf64-little a 64-bit one.
        objcopy({"-I", "binary", "-O", format, "--rename-section",
                 QStringLiteral(".data=") + VersionSectionName, path(name + ".block"), path(name)});
        return path(name);
    }

    QTemporaryDir dir;
    int made = 0;
};

// The block laid out by hand in tests/data/version/quillon.hex.
QByteArray handAssembledBlock() {
    const QString hex = QStringLiteral(QUILLON_TEST_DATA "/version/quillon.hex");
    QByteArray bytes;
    // Text from a # on is a remark, and fromHex skips the spaces: a line "01 02 # note" adds the
    // two bytes 01 and 02.
    for (const QByteArray& line : readFile(hex).split('\n'))
        bytes += QByteArray::fromHex(line.first(line.contains('#') ? line.indexOf('#') : line.size()));
    return bytes;
}

TEST_F(VersionInfoTest, TheWriterLaysOutTheBlockAsAssembledByHand) {
    const QByteArray expected = handAssembledBlock();
    ASSERT_EQ(expected.size(), 752);
    EXPECT_EQ(programBlock().toHex(' '), expected.toHex(' '));
}

TEST_F(VersionInfoTest, ProgramBlockGivesTheIdentity) {
    const QString file = executableWith(handAssembledBlock());
    const TEXEVersionData data = GetEXEVersionData(file);
    EXPECT_EQ(fieldsOf(data),
              (std::vector<std::string>{"BRANTEL", "Quillon", "2.2.0.0", "Quillon", "Copyright (C) BRANTEL",
                                        "BRANTEL", "quillon", "Quillon", "2.2.0.0", "BRANTEL", "", ""}));
    EXPECT_EQ((data.CompanyName + " - " + data.ProductName).toStdString(), "BRANTEL - Quillon");
    // The major number is in the upper 16 bits and the minor one in the lower: 0x0002 and 0x0002
    // give 2.2.
    EXPECT_EQ(fileVersionNumber(file), 0x00020002u);
    EXPECT_EQ(versionText(fileVersionNumber(file)).toStdString(), "2.2");
}

TEST_F(VersionInfoTest, BuildEmbedsTheBlockInThisProgram) {
#ifndef QUILLON_VERSION_BLOCK_EMBEDDED
    GTEST_SKIP() << "the build gave this test program no version block";
#endif
    // The link leads to the running binary, so the expected file name follows the name the build
    // gave the program.
    const QString self = QFile::symLinkTarget(QStringLiteral("/proc/self/exe"));
    const TEXEVersionData data = GetEXEVersionData(self);
    EXPECT_EQ(data.CompanyName.toStdString(), "BRANTEL");
    EXPECT_EQ(data.ProductName.toStdString(), "Quillon");
    EXPECT_EQ(data.OriginalFileName, QFileInfo(self).fileName());
    EXPECT_TRUE(data.PrivateBuild.isEmpty());
    EXPECT_TRUE(data.SpecialBuild.isEmpty());
    EXPECT_EQ(versionText(fileVersionNumber(self)).toStdString(), "2.2");
}

struct TranslationCase {
    const char* name;
    Content content;
    const char* companyName;
    const char* productName;
};

// A table's key is the language and code page of its translation in hexadecimal: 0x0407 and 0x04B0
// give 040704B0. The order of the translation list decides, not that of the tables, and a value
// missing from the chosen table stays empty instead of being taken from the next one, as
// ProductName shows in the first case.
TEST_F(VersionInfoTest, OnlyTheFirstTranslationCounts) {
    const Strings later = {{"CompanyName", "Second"}, {"ProductName", "Only later"}};
    const TranslationCase cases[] = {
        {"several translations, each with a table",
         {.translations = {{0x0407, 0x04B0}, {0x0409, 0x04E4}},
          .tables = {{"040704B0", {{"CompanyName", "Erste"}}}, {"040904E4", later}}},
         "Erste",
         ""},
        {"the table of the first translation comes second",
         {.translations = {{0x0409, 0x04E4}, {0x0407, 0x04B0}},
          .tables = {{"040704B0", {{"CompanyName", "Erste"}}}, {"040904E4", later}}},
         "Second",
         "Only later"},
        {"hexadecimal letters, table key in lower case",
         {.translations = {{0x0C0A, 0x04E4}}, .tables = {{"0c0a04e4", later}}},
         "Second",
         "Only later"},
        {"value names in another case",
         {.translations = {{0x0409, 0x04E4}}, .tables = {{"040904E4", {{"COMPANYNAME", "Upper"}}}}},
         "Upper",
         ""},
    };
    for (const TranslationCase& test : cases) {
        SCOPED_TRACE(test.name);
        const TEXEVersionData data = GetEXEVersionData(executableWith(buildVersionBlock(test.content)));
        EXPECT_EQ(data.CompanyName.toStdString(), test.companyName);
        EXPECT_EQ(data.ProductName.toStdString(), test.productName);
    }
}

TEST_F(VersionInfoTest, FirstTranslationWithoutTableLeavesEveryFieldEmpty) {
    Content content = programVersionBlock(QStringLiteral("2.2.0.0"), QStringLiteral("quillon"));
    // No table has the key 041904E3, and now this pair is the first. The complete table behind it
    // isn't used, yet the read succeeds without an error.
    content.translations.prepend({0x0419, 0x04E3});
    const QString file = executableWith(buildVersionBlock(content));

    const TEXEVersionData data = GetEXEVersionData(file);
    EXPECT_EQ(fieldsOf(data), std::vector<std::string>(12));
    EXPECT_EQ((data.CompanyName + " - " + data.ProductName).toStdString(), " - ");
    EXPECT_EQ(versionText(fileVersionNumber(file)).toStdString(), "2.2");
}

struct FailureCase {
    const char* name;
    std::function<QString()> file;
    int code;
    quint32 version; // fileVersionNumber of the file
};

TEST_F(VersionInfoTest, FailuresCarryThePlatformError) {
    const QByteArray block = programBlock();
    const qsizetype varFileInfo = nodeOffset(block, "VarFileInfo");
    Content withoutTranslation = programVersionBlock("2.2.0.0", "quillon");
    withoutTranslation.translations.clear();
    const quint32 Unreadable = 0xFFFFFFFF;

    // ENOEXEC stands for files the reader doesn't accept as ELF, ENODATA for a missing section or
    // value, EINVAL for a malformed block. Damage to the root, such as a length of 756 in a
    // section of 752 bytes, also costs the version number. Damage further in, as in VarFileInfo,
    // leaves the fixed information readable, so these cases still give 0x00020002. Two bytes of
    // translation list are too few because a pair takes four.
    const FailureCase cases[] = {
        {"an executable without a version block", [&] { return SmallExecutable; }, ENODATA, Unreadable},
        {"a missing file", [&] { return path("missing"); }, ENOENT, Unreadable},
        {"a folder", [&] { return dir.path(); }, EISDIR, Unreadable},
        {"an empty file",
         [&] {
             writeFile(path("empty"), {});
             return path("empty");
         },
         ENOEXEC, Unreadable},
        {"a text file",
         [&] {
             writeFile(path("text"), "CompanyName=BRANTEL\nProductName=Quillon\n");
             return path("text");
         },
         ENOEXEC, Unreadable},
        {"a big-endian ELF file", [&] { return elfObjectWith(block, "elf32-big", "big"); }, ENOEXEC,
         Unreadable},
        {"a block without translation", [&] { return executableWith(buildVersionBlock(withoutTranslation)); },
         ENODATA, 0x00020002},
        {"a block cut short", [&] { return executableWith(block.left(100)); }, EINVAL, Unreadable},
        {"a root longer than its section",
         [&] { return executableWith(withWord(block, 0, block.size() + 4)); }, EINVAL, Unreadable},
        {"a root with another key", [&] { return executableWith(withWord(block, 6, 'X')); }, EINVAL,
         Unreadable},
        {"a node longer than its parent",
         [&] { return executableWith(withWord(block, varFileInfo, 0x1000)); }, EINVAL, 0x00020002},
        {"a translation list shorter than one pair",
         [&] { return executableWith(withWord(block, nodeOffset(block, "Translation") + 2, 2)); }, EINVAL,
         0x00020002},
    };
    for (const FailureCase& test : cases) {
        SCOPED_TRACE(test.name);
        const QString file = test.file();
        std::string message;
        EXPECT_EQ(readError(file, &message), test.code);
        EXPECT_NE(message.find(OsError::systemMessage(test.code)), std::string::npos) << message;
        EXPECT_EQ(fileVersionNumber(file), test.version);
    }
}

struct VersionCase {
    const char* name;
    QByteArray block;
    quint32 number;
    const char* text;
};

TEST_F(VersionInfoTest, FileVersionGivesMajorAndMinor) {
    const QByteArray program = programBlock();
    // The root's value follows three words and the key: 6 bytes plus 16 code units with the
    // terminator make 38, rounded up to 40 for 32-bit alignment. The signature stands there, so
    // changing its first word makes the fixed information invalid.
    const qsizetype fixedInfo = nodeOffset(program, "VS_VERSION_INFO") + 40;
    // Major goes into the upper half: 10 and 21 give 0x000A0015. A block without usable fixed
    // information gives 0xFFFFFFFF, which versionText writes as 65535.65535.
    const VersionCase cases[] = {
        {"the program's version", program, 0x00020002, "2.2"},
        {"build and revision never appear", buildVersionBlock({.fileVersion = {10, 21, 3, 4}}), 0x000A0015,
         "10.21"},
        {"large numbers stay unsigned", buildVersionBlock({.fileVersion = {65534, 65533, 1, 1}}), 0xFFFEFFFD,
         "65534.65533"},
        {"zero", buildVersionBlock({.fileVersion = {0, 0, 0, 0}}), 0, "0.0"},
        {"the product version does not count",
         buildVersionBlock({.fileVersion = {1, 2, 0, 0}, .productVersion = {3, 4, 0, 0}}), 0x00010002, "1.2"},
        {"no fixed information", buildVersionBlock({.fileVersion = {2, 2, 0, 0}, .hasFixedInfo = false}),
         0xFFFFFFFF, "65535.65535"},
        {"a fixed information without its signature", withWord(program, fixedInfo, 0x1234), 0xFFFFFFFF,
         "65535.65535"},
    };
    for (const VersionCase& test : cases) {
        SCOPED_TRACE(test.name);
        const quint32 number = fileVersionNumber(executableWith(test.block));
        EXPECT_EQ(number, test.number);
        EXPECT_EQ(versionText(number).toStdString(), test.text);
    }
    EXPECT_EQ(versionText(0x80000001).toStdString(), "32768.1") << "the halves are unsigned";
}

TEST_F(VersionInfoTest, QueriesFollowTheInterface) {
    const QByteArray block = buildVersionBlock({.fileVersion = {2, 2, 0, 0},
                                                .translations = {{0x0409, 0x04E4}, {0x0407, 0x04B0}},
                                                .tables = {{"040904E4", {{"CompanyName", "BRANTEL"}}}}});
    const QString file = executableWith(block);
    const quint32 size = GetFileVersionInfoSizeW(file);
    ASSERT_EQ(size, quint32(block.size()));

    std::vector<uchar> small(size - 1);
    EXPECT_FALSE(GetFileVersionInfoW(file, small.size(), small.data()));
    EXPECT_EQ(lastVersionError(), ERANGE);

    // Filled with a value other than zero, so bytes the call didn't write can't pass for the
    // block's zero padding.
    std::vector<uchar> buffer(size + 8, 0xAA);
    ASSERT_TRUE(GetFileVersionInfoW(file, buffer.size(), buffer.data()));
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(buffer.data()), size), block);

    const void* value = nullptr;
    quint32 length = 0;
    ASSERT_TRUE(VerQueryValueW(buffer.data(), "\\", &value, &length));
    EXPECT_EQ(length, sizeof(VsFixedFileInfo));
    EXPECT_EQ(qFromLittleEndian<quint32>(value), VsFixedFileInfoSignature);

    for (const char* translation : {"\\VarFileInfo\\Translation", "\\VarFileInfo\\Translation\\"}) {
        SCOPED_TRACE(translation);
        ASSERT_TRUE(VerQueryValueW(buffer.data(), translation, &value, &length));
        EXPECT_EQ(length, 8u);
        const auto* pairs = static_cast<const uchar*>(value);
        // Each pair takes four bytes, language before code page, so the second one starts at 4 and
        // the length is 8 for two.
        EXPECT_EQ(qFromLittleEndian<quint16>(pairs + 4), 0x0407);
        EXPECT_EQ(qFromLittleEndian<quint16>(pairs + 6), 0x04B0);
    }

    // Keys match without regard to case. For text the length counts 16-bit units: seven letters
    // and the terminator make 8.
    ASSERT_TRUE(VerQueryValueW(buffer.data(), "\\stringfileinfo\\040904e4\\companyname", &value, &length));
    EXPECT_EQ(length, 8u) << "code units with the terminator";
    EXPECT_EQ(QString::fromUtf16(static_cast<const char16_t*>(value)).toStdString(), "BRANTEL");

    // A value missing from its table, a listed translation without a table, a node that has only
    // children and an unknown key all count as missing data.
    for (const char* missing : {"\\StringFileInfo\\040904E4\\ProductName", "\\StringFileInfo\\040704B0",
                                "\\VarFileInfo", "\\Nothing"}) {
        SCOPED_TRACE(missing);
        EXPECT_FALSE(VerQueryValueW(buffer.data(), missing, &value, &length));
        EXPECT_EQ(lastVersionError(), ENODATA);
    }
}

TEST_F(VersionInfoTest, ReadsOtherElfLayouts) {
    const QByteArray block = programBlock();
    const std::function<QString()> layouts[] = {
        [&] { return elfObjectWith(block, "elf32-little", "elf32"); },
        [&] { return elfObjectWith(block, "elf64-little", "elf64"); },
        [&] { // more sections than the header can count: the count and name table's index in entry 0
            QByteArray bytes = readFile(executableWith(block));
            auto header = get<Elf64_Ehdr>(bytes, 0);
            auto first = get<Elf64_Shdr>(bytes, header.e_shoff);
            // The count and index have to be saved in entry 0 before the header fields are
            // overwritten below; a zero count and SHN_XINDEX then tell a reader to look there.
            first.sh_size = header.e_shnum;
            first.sh_link = header.e_shstrndx;
            put(bytes, header.e_shoff, first);
            header.e_shnum = 0;
            header.e_shstrndx = SHN_XINDEX;
            put(bytes, 0, header);
            writeFile(path("extended"), bytes);
            return path("extended");
        },
    };
    for (const auto& layout : layouts) {
        const QString file = layout();
        SCOPED_TRACE(file.toStdString());
        EXPECT_EQ(GetEXEVersionData(file).CompanyName.toStdString(), "BRANTEL");
        EXPECT_EQ(fileVersionNumber(file), 0x00020002u);
    }
}

struct ElfDamage {
    const char* name;
    std::function<void(QByteArray&)> damage;
    int code;
};

TEST_F(VersionInfoTest, DamagedElfFilesFailCleanly) {
    const QByteArray block = programBlock();
    const QByteArray intact = readFile(executableWith(block));
    const auto header = get<Elf64_Ehdr>(intact, 0);
    const qsizetype blockOffset = intact.indexOf(block);
    ASSERT_GT(blockOffset, 0);
    // Returns the file offset of the section's header, not of its contents, stepping by the entry
    // size given in the ELF header. A test on index and header picks the section.
    const auto sectionAt = [&](auto matches) -> qsizetype {
        for (int i = 0; i < header.e_shnum; ++i) {
            const qsizetype at = header.e_shoff + i * header.e_shentsize;
            if (matches(i, get<Elf64_Shdr>(intact, at))) return at;
        }
        throw std::runtime_error("no such section");
    };
    const qsizetype version =
        sectionAt([&](int, const Elf64_Shdr& s) { return s.sh_offset == quint64(blockOffset); });
    const qsizetype names = sectionAt([&](int i, const Elf64_Shdr&) { return i == header.e_shstrndx; });
    const auto setHeader = [](auto member, auto value) {
        // Captured by value, because the returned function runs after the parameters of this call
        // are gone.
        return [=](QByteArray& bytes) {
            auto h = get<Elf64_Ehdr>(bytes, 0);
            h.*member = value;
            put(bytes, 0, h);
        };
    };
    const auto setSection = [](qsizetype at, auto member, auto value) {
        return [=](QByteArray& bytes) {
            auto s = get<Elf64_Shdr>(bytes, at);
            s.*member = value;
            put(bytes, at, s);
        };
    };
    const auto truncate = [](qsizetype size) { return [=](QByteArray& bytes) { bytes.truncate(size); }; };

    // ENODATA is expected where the section can't be found by name, ENOEXEC where the layout is
    // impossible. Offsets and sizes near the top of 64 bits test for sums that wrap: ~0 - 8 plus a
    // 64-byte entry comes to 55, which would look like a place inside the file.
    const ElfDamage cases[] = {
        {"cut inside the identification", truncate(10), ENOEXEC},
        {"cut inside the header", truncate(40), ENOEXEC},
        {"cut before the version section", truncate(blockOffset), ENOEXEC},
        {"cut inside the section table", truncate(intact.size() - 10), ENOEXEC},
        {"an unknown class", [](QByteArray& bytes) { bytes[EI_CLASS] = 7; }, ENOEXEC},
        {"the section table beyond the end", setHeader(&Elf64_Ehdr::e_shoff, ~Elf64_Off(0) - 8), ENOEXEC},
        {"too many sections", setHeader(&Elf64_Ehdr::e_shnum, Elf64_Half(0xFEFF)), ENOEXEC},
        {"sections of size zero", setHeader(&Elf64_Ehdr::e_shentsize, Elf64_Half(0)), ENOEXEC},
        {"a name table that isn't there", setHeader(&Elf64_Ehdr::e_shstrndx, Elf64_Half(header.e_shnum + 3)),
         ENOEXEC},
        {"no name table", setHeader(&Elf64_Ehdr::e_shstrndx, Elf64_Half(SHN_UNDEF)), ENODATA},
        {"no section table", setHeader(&Elf64_Ehdr::e_shoff, Elf64_Off(0)), ENODATA},
        {"a name table beyond the end", setSection(names, &Elf64_Shdr::sh_size, ~Elf64_Xword(0)), ENOEXEC},
        {"a section name beyond its table", setSection(version, &Elf64_Shdr::sh_name, Elf64_Word(0xFFFFFFF0)),
         ENODATA},
        {"the version section beyond the end", setSection(version, &Elf64_Shdr::sh_offset, ~Elf64_Off(0) - 1),
         ENOEXEC},
        {"a huge version section", setSection(version, &Elf64_Shdr::sh_size, Elf64_Xword(1) << 62), ENOEXEC},
        {"a version section without contents",
         setSection(version, &Elf64_Shdr::sh_type, Elf64_Word(SHT_NOBITS)), ENOEXEC},
    };
    for (const ElfDamage& test : cases) {
        SCOPED_TRACE(test.name);
        QByteArray bytes = intact;
        test.damage(bytes);
        writeFile(path("damaged"), bytes);
        EXPECT_EQ(GetFileVersionInfoSizeW(path("damaged")), 0u);
        // Asked right after the failing query, before the calls below can set another error.
        EXPECT_EQ(lastVersionError(), test.code);
        EXPECT_EQ(readError(path("damaged")), test.code);
        EXPECT_EQ(fileVersionNumber(path("damaged")), 0xFFFFFFFFu);
    }
}

// Every 16-bit word of the block, overwritten in turn with values that upset
// lengths, types and keys: the reader may succeed or fail, but fails only with a
// malformed block or a missing value, and never reads outside the block.
TEST_F(VersionInfoTest, GarbledBlocksFailCleanly) {
    const QByteArray block = programBlock();
    const QString file = executableWith(block);
    const qsizetype blockOffset = readFile(file).indexOf(block);
    ASSERT_GT(blockOffset, 0);
    QFile patch(file);
    // Unbuffered, so that each patch is in the file before the reader opens it by its path.
    ASSERT_TRUE(patch.open(QIODevice::ReadWrite | QIODevice::Unbuffered));

    std::set<int> codes;
    // Patching one file in place spares an objcopy run per variant: 752 bytes are 376 words, which
    // with five values each make 1880 variants.
    for (qsizetype at = 0; at < block.size(); at += 2) {
        for (const quint16 word : {0x0000, 0x0001, 0x0006, 0x7FFF, 0xFFFF}) {
            const QByteArray garbled = withWord(block, at, word);
            ASSERT_TRUE(patch.seek(blockOffset + at));
            ASSERT_EQ(patch.write(garbled.constData() + at, 2), 2);
            const int code = readError(file);
            codes.insert(code);
            if (code != 0 && code != EINVAL && code != ENODATA)
                ADD_FAILURE() << "word " << at << " set to " << word << ": error " << code;
            const quint32 version = fileVersionNumber(file);
            // The fixed information starts at 40 and has two 32-bit fields before this one, so its
            // words are at 48 and 50. Changing them alters the number itself; elsewhere it must be
            // either intact or unreadable.
            const bool fileVersionGarbled = at == 48 || at == 50; // dwFileVersionMS
            if (!fileVersionGarbled && version != 0x00020002 && version != 0xFFFFFFFF)
                ADD_FAILURE() << "word " << at << " set to " << word << ": version " << version;
        }
        // The original word goes back before the next one is changed, so a single word is wrong at
        // a time.
        ASSERT_TRUE(patch.seek(blockOffset + at));
        ASSERT_EQ(patch.write(block.constData() + at, 2), 2);
    }
    // All three outcomes must have occurred; if only 0 came up, the patches wouldn't be reaching
    // the reader.
    EXPECT_EQ(codes, (std::set<int>{0, EINVAL, ENODATA}));
}

} // namespace
