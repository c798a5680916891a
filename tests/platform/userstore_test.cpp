#include "platform/userstore.h"
#include "support/files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(UserStore, CreatesItsFoldersAndFileForTheOwnerOnly) {
    QTemporaryDir home;
    const QString path = home.filePath("config/BRANTEL/Quillon.conf");
    const auto store = UserStore::open(path);
    EXPECT_EQ(store->fileName(), path);
    const auto ownerOnly = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    for (const char* folder : {"config", "config/BRANTEL"}) {
        const QFileInfo info(home.filePath(folder));
        EXPECT_TRUE(info.isDir()) << folder;
        EXPECT_EQ(info.permissions() & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser), ownerOnly)
            << folder;
    }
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
        EXPECT_EQ(readFile(path), "\xEF\xBB\xBF[Settings]\r\nHowMany=3\r\nInstalledVersion=2.2\r\n\r\n");
    }
    const auto again = UserStore::open(path);
    EXPECT_EQ(again->readInteger("Settings", "HowMany", 0), 3);
    EXPECT_EQ(again->readString("Settings", "InstalledVersion", {}), "2.2");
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
    writeFile(folder, {});
    EXPECT_THROW(store->writeInteger("Settings", "HowMany", 2), std::exception);
    EXPECT_EQ(store->readInteger("Settings", "HowMany", 0), 2);
}

TEST(UserStore, OneThatCanBeNeitherOpenedNorCreatedThrows) {
    QTemporaryDir home;
    writeFile(home.filePath("file"), {});
    EXPECT_THROW(UserStore::open(home.filePath("file/BRANTEL/Quillon.conf")), std::exception);
    EXPECT_THROW(UserStore::open(""), std::exception);
}

TEST(UserStore, AFileThatIsNotTextStartsAgainEmpty) {
    QTemporaryDir home;
    const QString path = home.filePath("Quillon.conf");
    writeFile(path, "[Settings]\r\nHowMany=\xFF\xFE\r\n");
    const auto store = UserStore::open(path);
    EXPECT_EQ(store->readInteger("Settings", "HowMany", 0), 0);
    EXPECT_EQ(readFile(path), "\xEF\xBB\xBF");
}

TEST(UserStore, InMemoryWritesNoFile) {
    const auto store = UserStore::inMemory();
    store->writeInteger("Settings", "ShowUpdate", 0);
    EXPECT_EQ(store->readInteger("Settings", "ShowUpdate", 1), 0);
    EXPECT_TRUE(store->fileName().isEmpty());
}
