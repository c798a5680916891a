#include "platform/atomicfile.h"

#include "platform/oserror.h"
#include "support/files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <iostream>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QStringList folderEntries(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

// The mode of every file this process has open inside folder (an unnamed
// temporary file shows as "folder/#inode (deleted)").
std::vector<mode_t> modesOfOpenFilesIn(const QString& folder) {
    namespace fs = std::filesystem;
    const std::string prefix = QDir(folder).canonicalPath().toStdString() + "/";
    std::vector<mode_t> modes;
    for (const fs::directory_entry& fd : fs::directory_iterator("/proc/self/fd")) {
        std::error_code error;
        const std::string target = fs::read_symlink(fd.path(), error).string();
        struct stat info {};
        if (!error && target.starts_with(prefix) && stat(fd.path().c_str(), &info) == 0)
            modes.push_back(info.st_mode & 07777);
    }
    return modes;
}

const QByteArray OldContent = QByteArrayLiteral("Length=8\r\nold content that must survive\r\n");

class AtomicFile : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    QString path(const QString& name = QStringLiteral("settings.ini")) const { return dir.filePath(name); }

    QTemporaryDir dir;
};

TEST_F(AtomicFile, WritesNewFileAndReplacesItWhole) {
    writeFileWhole(path(), OldContent);
    EXPECT_EQ(readFile(path()), OldContent);

    writeFileWhole(path(), "short");
    EXPECT_EQ(readFile(path()), "short");

    writeFileWhole(path(), {});
    EXPECT_EQ(readFile(path()), QByteArray());
    EXPECT_EQ(folderEntries(dir.path()), QStringList{"settings.ini"});
}

TEST_F(AtomicFile, WriterJoinsSeveralWrites) {
    AtomicFileWriter writer(path());
    writer.write("first,");
    writer.write("second");
    EXPECT_FALSE(QFile::exists(path())) << "nothing appears under the target name before commit";
    writer.commit();
    EXPECT_EQ(readFile(path()), "first,second");
}

TEST_F(AtomicFile, ReplacesTheFileALinkLeadsToAndKeepsTheLink) {
    ASSERT_TRUE(QDir(dir.path()).mkdir("real"));
    writeFile(path("real/settings.ini"), OldContent);
    // A relative link to a relative link, as dotfile managers make them.
    std::filesystem::create_symlink("real/settings.ini", path("middle.ini").toStdString());
    std::filesystem::create_symlink("middle.ini", path().toStdString());
    writeFileWhole(path(), "new");
    EXPECT_TRUE(QFileInfo(path()).isSymLink());
    EXPECT_TRUE(QFileInfo(path("middle.ini")).isSymLink());
    EXPECT_EQ(readFile(path("real/settings.ini")), "new");
    EXPECT_EQ(folderEntries(path("real")), QStringList{"settings.ini"});
}

// A link in a sticky folder that every user may write to (as /tmp is) is followed only
// when it belongs to this user or to the folder's owner, as the kernel's rule for such
// links says; anywhere else it is followed whoever owns it. Giving a link to another
// user needs root.
TEST_F(AtomicFile, FollowsALinkInASharedStickyFolderOnlyWhenItsOwnerIsTrusted) {
    if (geteuid() != 0) GTEST_SKIP() << "only root can give a link to another user";
    constexpr uid_t Other = 65534; // nobody
    struct Case {
        const char* what;
        mode_t folderMode;
        uid_t folderOwner;
        uid_t linkOwner;
        bool followed;
    };
    const Case cases[] = {
        {"another user's link in a sticky folder that all may write to", 01777, 0, Other, false},
        {"my own link there", 01777, 0, 0, true},
        {"a link of the folder's owner there", 01777, Other, Other, true},
        {"another user's link in a folder all may write to, not sticky", 0777, 0, Other, true},
        {"another user's link in a sticky folder only its owner may write to", 01755, 0, Other, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir root;
        ASSERT_TRUE(root.isValid());
        const QString shared = root.filePath("shared");
        const QString victim = root.filePath("victim.txt");
        const QString link = shared + "/list.txt";
        ASSERT_TRUE(QDir(root.path()).mkdir("shared"));
        writeFile(victim, OldContent);
        ASSERT_EQ(chmod(QFile::encodeName(victim).constData(), 0640), 0);
        std::filesystem::create_symlink(victim.toStdString(), link.toStdString());
        ASSERT_EQ(lchown(QFile::encodeName(link).constData(), c.linkOwner, 0), 0);
        ASSERT_EQ(chown(QFile::encodeName(shared).constData(), c.folderOwner, 0), 0);
        ASSERT_EQ(chmod(QFile::encodeName(shared).constData(), c.folderMode), 0);

        if (c.followed) {
            writeFileWhole(link, "passwords\n", FileAccess::OwnerOnly);
            EXPECT_EQ(readFile(victim), "passwords\n");
        } else {
            try {
                writeFileWhole(link, "passwords\n", FileAccess::OwnerOnly);
                ADD_FAILURE() << "the link was followed";
            } catch (const std::runtime_error& e) {
                EXPECT_STREQ(e.what(),
                             ("Cannot save \"" + link.toStdString() + "\": \"" + link.toStdString() +
                              "\" is a symbolic link of another user in a folder that every user "
                              "may write to; it is not followed")
                                 .c_str());
            }
            EXPECT_EQ(readFile(victim), OldContent);
            EXPECT_EQ(fileMode(victim), 0640u);
        }
        EXPECT_TRUE(QFileInfo(link).isSymLink());
        EXPECT_EQ(folderEntries(shared), QStringList{"list.txt"});
        EXPECT_EQ(folderEntries(root.path()), (QStringList{"shared", "victim.txt"}));
    }
}

// A link of mine that leads to another user's link in a shared sticky folder is refused
// at that second link, which the message names.
TEST_F(AtomicFile, RefusesALinkOfAnotherUserFurtherAlongTheChain) {
    if (geteuid() != 0) GTEST_SKIP() << "only root can give a link to another user";
    ASSERT_TRUE(QDir(dir.path()).mkdir("shared"));
    const QString shared = path("shared");
    writeFile(path("victim.txt"), OldContent);
    std::filesystem::create_symlink(path("victim.txt").toStdString(), (shared + "/planted").toStdString());
    ASSERT_EQ(lchown(QFile::encodeName(shared + "/planted").constData(), 65534, 65534), 0);
    ASSERT_EQ(chmod(QFile::encodeName(shared).constData(), 01777), 0);
    std::filesystem::create_symlink("shared/planted", path("mine.txt").toStdString());
    try {
        writeFileWhole(path("mine.txt"), "passwords\n");
        ADD_FAILURE() << "the link was followed";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("Cannot save \"" + path("mine.txt").toStdString() + "\": \""),
                  std::string::npos)
            << e.what();
        EXPECT_NE(std::string(e.what()).find("shared/planted\" is a symbolic link of another user"),
                  std::string::npos)
            << e.what();
    }
    EXPECT_EQ(readFile(path("victim.txt")), OldContent);
}

// Where a file system has no unnamed temporary files, the bytes go to a hidden file beside
// the target until commit() renames it over the target.
TEST_F(AtomicFile, NamedTemporaryFileIsHiddenBesideTheTargetUntilCommit) {
    AtomicFileWriter::useNamedTemporaryFiles(true);
    writeFile(path(), OldContent);
    {
        AtomicFileWriter writer(path(), FileAccess::OwnerOnly);
        writer.write("new list");
        const QStringList entries = folderEntries(dir.path());
        ASSERT_EQ(entries.size(), 2);
        EXPECT_TRUE(entries.front().startsWith(".settings.ini.")) << entries.front().toStdString();
        EXPECT_EQ(fileMode(path(entries.front())), 0600u);
        writer.commit();
    }
    EXPECT_EQ(readFile(path()), "new list");
    EXPECT_EQ(folderEntries(dir.path()), QStringList{"settings.ini"});
    {
        AtomicFileWriter writer(path());
        writer.write("abandoned");
    }
    AtomicFileWriter::useNamedTemporaryFiles(false);
    EXPECT_EQ(readFile(path()), "new list");
    EXPECT_EQ(folderEntries(dir.path()), QStringList{"settings.ini"});
}

TEST_F(AtomicFile, OwnerOnlyIsPrivateBeforeTheFirstByte) {
    for (const bool replacing : {false, true}) {
        SCOPED_TRACE(replacing ? "replacing a file of mode 0644" : "creating a new file");
        QFile::remove(path());
        if (replacing) {
            writeFile(path(), OldContent);
            ASSERT_EQ(chmod(QFile::encodeName(path()).constData(), 0644), 0);
        }
        AtomicFileWriter writer(path(), FileAccess::OwnerOnly);
        const std::vector<mode_t> modes = modesOfOpenFilesIn(dir.path());
        ASSERT_EQ(modes.size(), 1u) << "the temporary file is open in the folder";
        EXPECT_EQ(modes.front(), 0600u);
        writer.write("secret list");
        writer.commit();
        EXPECT_EQ(fileMode(path()), 0600u);
        EXPECT_EQ(readFile(path()), "secret list");
    }
}

TEST_F(AtomicFile, UncommittedWriterLeavesOldFile) {
    writeFile(path(), OldContent);
    {
        AtomicFileWriter writer(path());
        writer.write("half of a new");
    }
    EXPECT_EQ(readFile(path()), OldContent);
    EXPECT_EQ(folderEntries(dir.path()), QStringList{"settings.ini"});
}

TEST_F(AtomicFile, FailuresNameTheFileAndLeaveNoTrace) {
    writeFile(path("plain-file"), OldContent);
    ASSERT_TRUE(QDir(dir.path()).mkpath("folder/inside"));
    const QStringList before = folderEntries(dir.path());
    struct Case {
        const char* name;
        QString target;
    };
    const Case cases[] = {
        {"parent is a regular file (ENOTDIR)", path("plain-file/settings.ini")},
        {"parent does not exist", path("missing/settings.ini")},
        {"target is a folder", path("folder")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            writeFileWhole(c.target, "new");
            ADD_FAILURE() << "no error raised";
        } catch (const std::runtime_error& e) {
            EXPECT_TRUE(std::string(e.what()).starts_with("Cannot save \"" + c.target.toStdString() + "\": "))
                << e.what();
        }
        EXPECT_EQ(folderEntries(dir.path()), before);
        EXPECT_EQ(readFile(path("plain-file")), OldContent);
        EXPECT_TRUE(QFileInfo(path("folder/inside")).isDir());
    }
}

TEST_F(AtomicFile, FailedRenameLeavesTargetAndNoTemporaryFile) {
    writeFile(path(), OldContent);
    AtomicFileWriter writer(path());
    writer.write("new");
    // The target turns into a folder that is not empty before the rename.
    ASSERT_TRUE(QFile::remove(path()));
    ASSERT_TRUE(QDir(dir.path()).mkpath("settings.ini/keep"));
    EXPECT_THROW(writer.commit(), std::runtime_error);
    EXPECT_TRUE(QFileInfo(path("settings.ini/keep")).isDir());
    EXPECT_EQ(folderEntries(dir.path()), QStringList{"settings.ini"});
}

TEST_F(AtomicFile, ReadOnlyFolderKeepsOldFile) {
    writeFile(path(), OldContent);
    ASSERT_EQ(chmod(QFile::encodeName(dir.path()).constData(), 0500), 0);
    const bool stillWritable = access(QFile::encodeName(dir.path()).constData(), W_OK) == 0;
    if (stillWritable) {
        chmod(QFile::encodeName(dir.path()).constData(), 0700);
        GTEST_SKIP() << "this user may write into a folder of mode 0500 (root); "
                        "AtomicFileDeathTest and FailuresNameTheFileAndLeaveNoTrace cover failures";
    }
    EXPECT_THROW(writeFileWhole(path(), "new"), std::runtime_error);
    chmod(QFile::encodeName(dir.path()).constData(), 0700);
    EXPECT_EQ(readFile(path()), OldContent);
    EXPECT_EQ(folderEntries(dir.path()), QStringList{"settings.ini"});
}

// A file size limit makes write() stop short and then fail with EFBIG, as a
// full disk would, and works for root too. This runs in a child process, so
// that the limit stays there. It exits 0 only when the write raises OsError
// for EFBIG and a commit after that failure raises as well, so that a caller
// who goes on regardless can't publish a cut-off file.
[[noreturn]] void saveUnderSizeLimit(const QString& path, const QByteArray& data, rlim_t maxFileSize) {
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{maxFileSize, maxFileSize};
    setrlimit(RLIMIT_FSIZE, &limit);
    AtomicFileWriter writer(path);
    try {
        writer.write(data);
        std::_Exit(2);
    } catch (const OsError& e) {
        std::cerr << e.what() << std::endl;
        if (e.code() != EFBIG) std::_Exit(3);
    }
    try {
        writer.commit();
    } catch (const std::runtime_error&) {
        std::_Exit(0);
    }
    std::_Exit(4);
}

TEST(AtomicFileDeathTest, WriteBeyondSizeLimitFailsAndKeepsOldFile) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("settings.ini");
    writeFile(path, OldContent);

    EXPECT_EXIT(saveUnderSizeLimit(path, QByteArray(64 * 1024, 'x'), 4096), ::testing::ExitedWithCode(0),
                "Cannot save \".*/settings\\.ini\": File too large");

    EXPECT_EQ(readFile(path), OldContent);
    EXPECT_EQ(folderEntries(dir.path()), QStringList{"settings.ini"});
}

// In a child process: starts writing path through a named temporary file and raises
// signal half-way. Exits 5 when no hidden file is there to remove, 6 when the signal
// did not end the program.
[[noreturn]] void signalWhileWriting(const QString& path, int signal, bool ignored) {
    for (const int s : {SIGINT, SIGTERM, SIGHUP})
        std::signal(s, SIG_DFL);               // whatever the test runner, or a test before, had set
    if (ignored) std::signal(signal, SIG_IGN); // as under nohup
    AtomicFileWriter::useNamedTemporaryFiles(true);
    AtomicFileWriter writer(path, FileAccess::OwnerOnly);
    writer.write("passwords\n");
    const QStringList entries = folderEntries(QFileInfo(path).path());
    if (std::ranges::none_of(entries, [](const QString& entry) { return entry.startsWith(u'.'); }))
        std::_Exit(5);
    std::raise(signal);
    if (ignored) {
        writer.write("and more\n");
        writer.commit();
        std::_Exit(0);
    }
    std::_Exit(6);
}

// An interrupted save where the file system has no unnamed temporary files: the hidden
// file of passwords goes with the program, the old file stays.
TEST(AtomicFileDeathTest, SignalThatEndsTheProgramRemovesTheNamedTemporaryFile) {
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(strsignal(signal));
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QString path = dir.filePath("list.txt");
        writeFile(path, OldContent);
        EXPECT_EXIT(signalWhileWriting(path, signal, false), ::testing::KilledBySignal(signal), "");
        EXPECT_EQ(folderEntries(dir.path()), QStringList{"list.txt"});
        EXPECT_EQ(readFile(path), OldContent);
    }
}

// A signal that the program was told to ignore stays ignored: the save goes on.
TEST(AtomicFileDeathTest, IgnoredSignalStaysIgnoredWhileWriting) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("list.txt");
    EXPECT_EXIT(signalWhileWriting(path, SIGHUP, true), ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(readFileIfAny(path), "passwords\nand more\n");
    EXPECT_EQ(folderEntries(dir.path()), QStringList{"list.txt"});
}

} // namespace
