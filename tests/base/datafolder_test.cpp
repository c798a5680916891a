/*
 * Checks how the data folder is chosen, using real folders under temporary directories. The first
 * tests take the portable folder and the per-user folder separately, down to what is created on
 * disk and with which mode; the last runs one table of places through dataFolder for both kinds of
 * user. Expected paths all end in a slash, whichever way the folder was given.
 */
#include "base/datafolder.h"

#include "support/files.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(DataFolder, AWritableExecutableFolderIsPortableAndKeepsNoProbe) {
    QTemporaryDir exe;
    for (const QString& folder : {exe.path(), exe.path() + "/"}) {
        EXPECT_TRUE(IsPortableFolder(folder));
        // Hidden entries are listed too, so a probe file left behind under any name would show.
        EXPECT_EQ(QDir(exe.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                  QStringList());
    }
    // The executable's folder wins, and the per-user folder must not be created as a side effect.
    EXPECT_EQ(chooseDataFolder(exe.path(), exe.filePath("roaming"), "BRANTEL", "Quillon"), exe.path() + "/");
    EXPECT_FALSE(QDir(exe.filePath("roaming")).exists());
}

TEST(DataFolder, OtherwiseThePerUserFolderWithBothLevelsCreated) {
    QTemporaryDir root;
    const QString roaming = root.filePath("config");
    ASSERT_TRUE(QDir().mkpath(roaming));
    struct Case {
        const char* name;
        QString executableFolder;
    };
    // A file that already has the probe's name makes the folder count as not portable, and it must
    // still be there at the end.
    QTemporaryDir withProbe;
    QFile probe(withProbe.filePath("chk.tmp"));
    ASSERT_TRUE(probe.open(QIODevice::WriteOnly));
    probe.close();
    const Case cases[] = {
        {"a chk.tmp already there", withProbe.path()},
        {"a folder that cannot take files", root.filePath("missing/folder")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(IsPortableFolder(c.executableFolder));
        // The first case has to create both levels below roaming; the second finds them there and
        // must give the same answer.
        EXPECT_EQ(chooseDataFolder(c.executableFolder, roaming, "BRANTEL", "Quillon"),
                  roaming + "/BRANTEL/Quillon/");
        EXPECT_TRUE(QDir(roaming + "/BRANTEL/Quillon").exists());
    }
    EXPECT_TRUE(QFile::exists(withProbe.filePath("chk.tmp"))) << "someone else's file stays";
}

TEST(DataFolder, AFreshAccountGetsTheWholePathOwnerOnly) {
    QTemporaryDir home;
    const QString roaming = home.filePath(".config/nested"); // neither level exists yet
    const QString data = chooseDataFolder(home.filePath("missing"), roaming, "BRANTEL", "Quillon");
    EXPECT_EQ(data, roaming + "/BRANTEL/Quillon/");
    // Each level that had to be made is checked, not just the last, since a parent open to others
    // would pass unnoticed otherwise.
    for (const QString& level : {home.filePath(".config"), roaming, roaming + "/BRANTEL", data})
        EXPECT_EQ(fileMode(level), 0700u) << level.toStdString();
    writeFile(data + "settings.ini", "[Settings]\r\n"); // the folder takes files
}

// Both programs find the same folder: the named one, a portable copy in use, or the
// per-user folder; only the window takes a writable folder of its own without files yet.
TEST(DataFolder, BothProgramsFollowOneRule) {
    QTemporaryDir root;
    const QString roaming = root.filePath("config");
    const QString user = roaming + "/BRANTEL/Quillon/";
    const QString named = root.filePath("named");
    const QString fresh = root.filePath("fresh"), withSettings = root.filePath("settings"),
                  withProfiles = root.filePath("profiles");
    for (const QString& folder : {fresh, withSettings, withProfiles})
        ASSERT_TRUE(QDir().mkpath(folder));
    writeFile(withSettings + "/settings.ini", "[Settings]\r\n");
    writeFile(withProfiles + "/profiles.ini", "");
    // The two users differ in one row only, the new portable copy. The named folder is given
    // together with a portable copy, so it has to win over it, and an empty profiles.ini is enough
    // to mark a copy as in use.
    const struct {
        const char* name;
        QString named;
        QString executableFolder;
        QString window;
        QString commandLine;
    } cases[] = {
        {"named", named, withSettings, named + "/", named + "/"},
        {"a portable copy with settings.ini", {}, withSettings, withSettings + "/", withSettings + "/"},
        {"a portable copy with profiles.ini", {}, withProfiles, withProfiles + "/", withProfiles + "/"},
        {"a new portable copy", {}, fresh, fresh + "/", user},
        {"an installed copy", {}, root.filePath("missing"), user, user},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const DataFolderPlaces places{c.named, c.executableFolder, roaming, "BRANTEL", "Quillon"};
        EXPECT_EQ(dataFolder(places, DataFolderUser::CommandLine), c.commandLine);
        EXPECT_EQ(dataFolder(places, DataFolderUser::Window), c.window);
    }
}
