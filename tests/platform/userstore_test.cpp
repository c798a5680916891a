/*
 * Exercises UserStore, a settings file of sections and keys, mostly by comparing the exact bytes
 * on disk with what the store reports. Opening creates what is missing or reads what is there,
 * each write goes through to the file at once, and reads answer from the store's own values. The
 * later tests guard files the store did not write itself: lines it cannot decode survive, and a
 * file it cannot read is refused and left in place.
 */
#include "platform/userstore.h"
#include "support/files.h"
#include "support/notafile.h"
#include "support/watchdog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <iostream>
#include <sys/stat.h>
#include <unistd.h>

TEST(UserStore, CreatesItsFoldersAndFileForTheOwnerOnly) {
    QTemporaryDir home;
    // Neither folder exists yet, so open has to create both levels.
    const QString path = home.filePath("config/BRANTEL/Quillon.conf");
    const auto store = UserStore::open(path);
    EXPECT_EQ(store->fileName(), path);
    const auto ownerOnly = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    for (const char* folder : {"config", "config/BRANTEL"}) {
        const QFileInfo info(home.filePath(folder));
        EXPECT_TRUE(info.isDir()) << folder;
        // Qt reports the rights of the current user in separate flags beside the owner's. They are
        // masked out, so any bit left for group or others makes the comparison fail.
        EXPECT_EQ(info.permissions() & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser), ownerOnly)
            << folder;
    }
    // A new store is on disk at once, holding nothing but the byte order mark.
    EXPECT_EQ(readFile(path), "\xEF\xBB\xBF");
    EXPECT_EQ(QFileInfo(path).permissions() & ~(QFile::ReadUser | QFile::WriteUser),
              QFile::ReadOwner | QFile::WriteOwner);
}

TEST(UserStore, WritesEveryChangeWholeAndReadsItBack) {
    QTemporaryDir home;
    const QString path = home.filePath("Quillon.conf");
    {
        const auto store = UserStore::open(path);
        store->writeInteger("Settings", "HowMany", 3);
        store->writeString("Settings", "InstalledVersion", "2.2");
        // Read while the store is still open, which shows that a write does not wait for the
        // store's end. Lines end in CR LF, and an empty line closes the section.
        EXPECT_EQ(readFile(path), "\xEF\xBB\xBF[Settings]\r\nHowMany=3\r\nInstalledVersion=2.2\r\n\r\n");
    }
    const auto again = UserStore::open(path);
    EXPECT_EQ(again->readInteger("Settings", "HowMany", 0), 3);
    EXPECT_EQ(again->readString("Settings", "InstalledVersion", {}), "2.2");
    // "2.2" is no integer, so the caller's default comes back.
    EXPECT_EQ(again->readInteger("Settings", "InstalledVersion", -1), -1);
    EXPECT_EQ(again->readString("Settings", "Missing", "default"), "default");
}

TEST(UserStore, AFailedWriteThrowsAndTheStoreKeepsTheNewValue) {
    QTemporaryDir home;
    const QString folder = home.filePath("BRANTEL");
    const auto store = UserStore::open(folder + "/Quillon.conf");
    store->writeInteger("Settings", "HowMany", 1);
    // A file where the temporary file would go: the write can't even begin.
    ASSERT_TRUE(QDir(folder).removeRecursively());
    // Taking the parent folder away stops root as well, which a change of permissions would not.
    writeFile(folder, {});
    EXPECT_THROW(store->writeInteger("Settings", "HowMany", 2), std::exception);
    // The new value is taken over before the file is written, so it stays readable in this store
    // although it never reached the disk.
    EXPECT_EQ(store->readInteger("Settings", "HowMany", 0), 2);
}

TEST(UserStore, OneThatCanBeNeitherOpenedNorCreatedThrows) {
    QTemporaryDir home;
    writeFile(home.filePath("file"), {});
    // A regular file stands where a parent folder would have to be, so the folders cannot be
    // created.
    EXPECT_THROW(UserStore::open(home.filePath("file/BRANTEL/Quillon.conf")), std::exception);
    EXPECT_THROW(UserStore::open(""), std::exception);
}

TEST(UserStore, ReadsTheLinesThatAreTextAndKeepsEveryLineItDoesNotWrite) {
    QTemporaryDir home;
    const QString path = home.filePath("Quillon.conf");
    // A lone E9 byte and the pair FF FE are not valid UTF-8. The text also mixes line ends,
    // indents a key, puts spaces around an equals sign and ends without a line break, all of which
    // has to survive.
    const QByteArray before = "; written by hand, caf\xE9 in Latin-1\r\n"
                              "[Settings]\r\n"
                              "  HowMany = 4\r\n"
                              "Note=\xFF\xFE\r\n"
                              "ShowUpdate=0\n"
                              "\r\n"
                              "[Caf\xE9]\r\n"
                              "CurrentURL=not this one\r\n"
                              "[Other]\r\n"
                              "; last words\r\n"
                              "Key=value";
    writeFile(path, before);
    {
        const auto store = UserStore::open(path);
        EXPECT_EQ(readFile(path), before); // opening writes nothing
        // Sections and keys match whatever their case. A value that cannot be decoded reads as
        // missing. CurrentURL stands under a heading that cannot be decoded, and that heading
        // still ends [Settings], so the key must not be found there.
        const struct {
            const char* section;
            const char* key;
            const char* value;
        } reads[] = {
            {"Settings", "HowMany", "4"},
            {"Settings", "ShowUpdate", "0"},
            {"settings", "howmany", "4"},
            {"Settings", "Note", "<default>"},
            {"Settings", "CurrentURL", "<default>"},
            {"Other", "Key", "value"},
        };
        for (const auto& r : reads)
            EXPECT_EQ(store->readString(r.section, r.key, "<default>"), r.value) << r.section << '/' << r.key;

        // Only the value is replaced: the indent and the spaces around the equals sign stay.
        store->writeInteger("Settings", "HowMany", 5);
        // A new key goes after the last line of its section but before the empty line that closes
        // it.
        store->writeString("Settings", "InstalledVersion", "2.2");
        // The last line has no line break, so it has to get one first, or the new key would run on
        // from "value".
        store->writeString("Other", "New", "x");
        // A section that does not exist yet is added at the end of the file, after an empty line.
        store->writeString("Third", "A", "1");
        // The file already holds this value, and its line keeps the bare LF it had.
        store->writeInteger("Settings", "ShowUpdate", 0);
    }
    const QByteArray after = "; written by hand, caf\xE9 in Latin-1\r\n"
                             "[Settings]\r\n"
                             "  HowMany = 5\r\n"
                             "Note=\xFF\xFE\r\n"
                             "ShowUpdate=0\n"
                             "InstalledVersion=2.2\r\n"
                             "\r\n"
                             "[Caf\xE9]\r\n"
                             "CurrentURL=not this one\r\n"
                             "[Other]\r\n"
                             "; last words\r\n"
                             "Key=value\r\n"
                             "New=x\r\n"
                             "\r\n"
                             "[Third]\r\n"
                             "A=1\r\n"
                             "\r\n";
    EXPECT_EQ(readFile(path), after);
    // Lines that cannot be decoded are no reason to set the whole file aside under another name.
    EXPECT_FALSE(QFile::exists(path + ".bad"));
    const auto again = UserStore::open(path);
    EXPECT_EQ(again->readInteger("Settings", "HowMany", 0), 5);
    EXPECT_EQ(again->readString("Settings", "InstalledVersion", {}), "2.2");
    EXPECT_EQ(again->readString("Third", "A", {}), "1");
}

// A file that its reader may not read: the store is opened by another user than the
// file's owner, one that could move the file aside (the folder lets anyone write).
TEST(UserStoreDeathTest, AFileThatItsReaderMayNotReadIsLeftAlone) {
    QTemporaryDir home;
    const QString folder = home.filePath("shared");
    const QString path = folder + "/Quillon.conf";
    ASSERT_TRUE(QDir().mkpath(folder));
    writeFile(path, "[Settings]\r\nShowUpdate=0\r\n");
    // A temporary folder is open to its owner only. Mode 0711 lets another user pass through to
    // the shared folder below it.
    ASSERT_EQ(chmod(QFile::encodeName(home.path()).constData(), 0711), 0);
    ASSERT_EQ(chmod(QFile::encodeName(folder).constData(), 0777), 0);
    // Mode 0 shuts out the owner too, so the test also works when it is not run as root.
    ASSERT_EQ(chmod(QFile::encodeName(path).constData(), 0), 0);
    // The block runs in a child process, so giving up root does not touch this one. The group is
    // changed first, because after setuid the right to do so is gone. Exit code 0 means that open
    // threw, 2 that it succeeded and 3 that the user could not be changed; the message on stderr
    // must also name the file.
    EXPECT_EXIT(
        {
            // Root reads any file: the part that may not read is another user's.
            if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) std::_Exit(3);
            try {
                UserStore::open(path);
            } catch (const std::runtime_error& e) {
                std::cerr << e.what() << std::endl;
                std::_Exit(0);
            }
            std::_Exit(2);
        },
        ::testing::ExitedWithCode(0), "Quillon\\.conf");
    // Gives the owner back the right to read, which the comparison below needs.
    chmod(QFile::encodeName(path).constData(), 0600);
    EXPECT_EQ(readFile(path), "[Settings]\r\nShowUpdate=0\r\n");
    // No copy, renamed file or temporary file may be left beside the original.
    EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"Quillon.conf"});
}

TEST(UserStore, InMemoryWritesNoFile) {
    const auto store = UserStore::inMemory();
    store->writeInteger("Settings", "ShowUpdate", 0);
    // The default differs from the value written, so a 0 can only come from the store.
    EXPECT_EQ(store->readInteger("Settings", "ShowUpdate", 1), 0);
    EXPECT_TRUE(store->fileName().isEmpty());
}

TEST(UserStore, WhatIsNoFileToReadIsRefusedAtOnceAndLeftAlone) {
    QTemporaryDir home;
    const QString path = home.filePath("Quillon.conf");
    for (const NotAFile& c :
         notAFiles({{"a folder", [](const QString& path) { ASSERT_TRUE(QDir().mkdir(path)); }}})) {
        SCOPED_TRACE(c.name);
        c.make(path);
        const QFileInfo before(path);
        {
            const Watchdog watchdog(c.name, path);
            try {
                UserStore::open(path);
                ADD_FAILURE() << "opened as a store";
            } catch (const UserStore::Unreadable& e) {
                EXPECT_NE(std::string(e.what()).find(path.toStdString()), std::string::npos) << e.what();
            }
        }
        const QFileInfo after(path);
        EXPECT_EQ(after.isSymLink(), before.isSymLink());
        EXPECT_EQ(after.isDir(), before.isDir());
        EXPECT_EQ(after.isFile(), before.isFile());
        // Frees the path for the next case: remove does not take a folder, so rmdir follows when
        // it fails.
        if (!QFile::remove(path)) QDir(home.path()).rmdir("Quillon.conf");
    }
}
