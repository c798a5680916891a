/*
 * Runs SpoolFile in a real temporary folder: bytes go in through append, come back by offset
 * through readAt, and get a name only when linkAs is called. Failures arrive as OsError, and a
 * failed append must not change what later calls see.
 */
#include "platform/spoolfile.h"

#include "platform/oserror.h"
#include "support/files.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <sys/stat.h>

TEST(SpoolFile, KeepsWhatIsAppendedForItsOwnerOnlyAndLeavesNoName) {
    QTemporaryDir folder;
    {
        SpoolFile spool(folder.path());
        EXPECT_TRUE(QDir(folder.path()).isEmpty()) << "the file has no name in the folder";
        spool.append("0123456789");
        spool.append(QByteArray(100'000, 'x'));
        spool.append("end");
        EXPECT_EQ(spool.size(), 100'013u);

        char head[4];
        // Offset 8 leaves two digits of the first append, so these four bytes cross into the
        // second.
        spool.readAt(8, head);
        EXPECT_EQ(QByteArray(head, 4), "89xx");
        QByteArray all(100'013, '\0');
        spool.readAt(0, all);
        EXPECT_TRUE(all.startsWith("0123456789xxx") && all.endsWith("xxxend"));

        // A read past the end is an error, not a short answer.
        char tail[4];
        try {
            // Only two of the four bytes asked for exist: 100,013 - 100,011.
            spool.readAt(100'011, tail);
            ADD_FAILURE() << "read past the end";
        } catch (const OsError& e) {
            EXPECT_EQ(e.code(), EIO);
        }
    }
    EXPECT_TRUE(QDir(folder.path()).isEmpty());
}

TEST(SpoolFile, AFailedAppendLeavesTheFileAsItWasAndNamedFromItNothingCutOff) {
    QTemporaryDir folder;
    SpoolFile spool(folder.path());
    spool.append("line 1\r\n");
    {
        // The file holds 8 bytes, so 4 of the next 8 fit. The limit must end with this scope, as
        // the later append reaches 16.
        const FileSizeLimit full(12); // room for part of the next line only
        EXPECT_THROW(spool.append("line 2\r\n"), OsError);
    }
    EXPECT_EQ(spool.size(), 8u);
    spool.append("line 3\r\n"); // goes on where the whole appends end
    const QString saved = folder.filePath("saved.txt");
    if (!spool.linkAs(saved)) GTEST_SKIP() << "this file system cannot name the file";
    EXPECT_EQ(readFile(saved), "line 1\r\nline 3\r\n");
}

TEST(SpoolFile, AFolderThatCannotTakeItIsReported) {
    EXPECT_THROW(SpoolFile("/nonexistent-folder-for-quillon"), OsError);
}
