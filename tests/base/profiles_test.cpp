/*
 * Exercises ProfileStore against a real profiles.ini in a temporary folder, comparing what the
 * store holds with the bytes on disk. A second store opened on the same path stands for another
 * program or a later start. The tests go from plain changes and refused names through failed saves
 * and unreadable files to changes made by several stores, threads and processes at once. The rule
 * they share is that a change is made to the file as it is now, and either succeeds whole or
 * leaves the file alone.
 */
#include "base/profiles.h"
#include "platform/filelock.h"
#include "platform/inifile.h"
#include "support/files.h"
#include "support/notafile.h"
#include "support/watchdog.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QTemporaryDir>

#include <functional>
#include <optional>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

// GoogleTest builds a new fixture for each test, so each starts with an empty folder of its own.
// The path only names the file; it does not exist until a test or a store writes it.
class ProfileStoreTest : public testing::Test {
protected:
    QTemporaryDir folder;
    QString path = folder.filePath(QStringLiteral("profiles.ini"));

    // Names come in the store's own order, so comparing the lists checks the place of each profile
    // as well as its presence.
    static QStringList names(const ProfileStore& store) {
        QStringList all;
        for (const Profile& p : store.profiles())
            all.append(p.name);
        return all;
    }
};

// Rules full of characters that mean something in an ini file: semicolons, brackets, quotes and an
// equals sign. They have to come back unchanged.
const QString BankRules = QStringLiteral("minlength: 8; maxlength: 16; required: lower; required: upper; "
                                         "required: digit; required: [-().&@?'#,/\"+=;]");

} // namespace

TEST_F(ProfileStoreTest, SavesReplacesRenamesAndRemoves) {
    ProfileStore store(path);
    EXPECT_TRUE(store.profiles().empty());
    EXPECT_FALSE(QFile::exists(path)); // nothing is written until something changes
    // The blanks around the name are dropped: the list below has "Bank".
    store.put({QStringLiteral("  Bank  "), BankRules});
    store.put({QStringLiteral("Mail"), QStringLiteral("minlength: 12;\r\nrequired: digit")});
    store.put({QStringLiteral("Café ✓"), QStringLiteral("allowed: lower")});
    EXPECT_EQ(names(store), (QStringList{"Bank", "Mail", "Café ✓"}));

    // Everything reads back from the file: the rules as they were, a line break as a blank.
    ProfileStore again(path);
    EXPECT_TRUE(again.problem().isEmpty());
    EXPECT_EQ(names(again), names(store));
    // Names are found whatever their letter case, and the rules keep the case they were saved in.
    EXPECT_EQ(again.find(QStringLiteral("bank"))->rules, BankRules);
    EXPECT_EQ(again.find(QStringLiteral("MAIL"))->rules, QStringLiteral("minlength: 12; required: digit"));
    EXPECT_FALSE(again.find(QStringLiteral("Shop")));
    // The file starts with the UTF-8 byte order mark, and the profile's name is the section's
    // name.
    EXPECT_TRUE(readFile(path).startsWith("\xEF\xBB\xBF[Bank]\r\nRules=minlength: 8;"));

    // A name of another letter case replaces the profile in its place, with the new spelling.
    again.put({QStringLiteral("MAIL"), QStringLiteral("minlength: 20")});
    again.rename(QStringLiteral("bank"), QStringLiteral("Savings"));
    // "mail" is taken by "MAIL", since names that differ only in case count as the same; the next
    // rename fails because there is no "Shop" to rename.
    EXPECT_THROW(again.rename(QStringLiteral("Savings"), QStringLiteral("mail")), std::runtime_error);
    EXPECT_THROW(again.rename(QStringLiteral("Shop"), QStringLiteral("Store")), std::runtime_error);
    again.remove(QStringLiteral("café ✓"));
    EXPECT_THROW(again.remove(QStringLiteral("Shop")), std::runtime_error);
    ProfileStore third(path);
    // "Savings" still comes first: a rename keeps the profile's place, and so did the replacement
    // of "Mail" by "MAIL".
    EXPECT_EQ(names(third), (QStringList{"Savings", "MAIL"}));
    EXPECT_EQ(third.find(QStringLiteral("mail"))->rules, QStringLiteral("minlength: 20"));
}

TEST_F(ProfileStoreTest, RefusesNamesThatAreNone) {
    ProfileStore store(path);
    // Refused are names that are empty or blank, hold a bracket (which would break the section
    // line) or a control character, or are too long. 65 characters are one too many; the 64 below
    // are the most that pass.
    for (const QString& name : {QString(), QStringLiteral("   "), QStringLiteral("a[b"), QStringLiteral("x]"),
                                QStringLiteral("tab\there"), QString(65, u'n')})
        EXPECT_THROW(store.put({name, QStringLiteral("allowed: digit")}), std::runtime_error)
            << name.toStdString();
    EXPECT_NO_THROW(store.put({QString(64, u'n'), QStringLiteral("allowed: digit")}));
}

TEST_F(ProfileStoreTest, AFailedSaveKeepsTheFileAndTheStore) {
    ProfileStore store(path);
    store.put({QStringLiteral("Bank"), BankRules});
    const QByteArray before = readFile(path);
    {
        const FileSizeLimit full(2); // no new file can be written whole
        EXPECT_THROW(store.put({QStringLiteral("Mail"), QStringLiteral("minlength: 12")}),
                     std::runtime_error);
        EXPECT_THROW(store.remove(QStringLiteral("Bank")), std::runtime_error);
    }
    EXPECT_EQ(readFile(path), before);
    // The store in memory has to go back with the file: had the failed put stayed in it, "Mail"
    // would be listed, and had the failed remove, "Bank" would be gone.
    EXPECT_EQ(names(store), QStringList{"Bank"});
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{"profiles.ini"}); // no temporary left
}

TEST_F(ProfileStoreTest, AFileWithABadByteIsReportedAndNeverEmptied) {
    // The bad byte stands in the second section's name, yet the whole file is refused: "Bank"
    // before it is intact and is still not offered.
    const QByteArray bad = "[Bank]\r\nRules=minlength: 8\r\n[Mail\xFF]\r\nRules=allowed: digit\r\n";
    writeFile(path, bad);
    ProfileStore store(path);
    EXPECT_TRUE(store.problem().contains(QStringLiteral("not valid UTF-8"))) << store.problem().toStdString();
    EXPECT_TRUE(store.profiles().empty());
    // Caught by hand because the text of the error matters here, not only that there is one.
    try {
        store.put({QStringLiteral("Shop"), QStringLiteral("minlength: 10")});
        ADD_FAILURE() << "saved over a file that could not be read";
    } catch (const std::runtime_error& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("mend or delete"))) << e.what();
    }
    // Removing is refused as well, since it too would write the file anew from an incomplete
    // reading.
    EXPECT_THROW(store.remove(QStringLiteral("Bank")), std::runtime_error);
    EXPECT_EQ(readFile(path), bad);
    EXPECT_FALSE(QFile::exists(path + QStringLiteral(".bad"))); // kept where it is
}

TEST_F(ProfileStoreTest, KeepsTheUsersLinesAndNamesThatDifferOnlyInCase) {
    // Written with bare line feeds and no byte order mark, unlike the store's own output, so any
    // tidying of the user's lines would show in the comparisons below.
    const QByteArray mine =
        "; my sites\n[Bank]\nRules=minlength: 8\n\n; kept by hand\n[bank]\nRules=allowed: digit\n";
    writeFile(path, mine);
    ProfileStore store(path);
    EXPECT_EQ(names(store), QStringList{"Bank"}) << "the first of the two names is the profile";
    EXPECT_EQ(store.find(QStringLiteral("BANK"))->rules, QStringLiteral("minlength: 8"));
    ASSERT_EQ(store.duplicates().size(), 1u);
    // Each pair holds the name that is passed over, then the name of the profile that hides it.
    EXPECT_EQ(store.duplicates()[0], std::make_pair(QStringLiteral("bank"), QStringLiteral("Bank")));
    const QString notice = store.duplicatesNotice();
    EXPECT_TRUE(notice.contains("\"bank\"") && notice.contains("\"Bank\"") && notice.contains(path))
        << notice.toStdString();

    // A change touches the lines of its own profile: comments and the second "bank" stay.
    store.put({QStringLiteral("Shop"), QStringLiteral("minlength: 10")});
    // The user's bytes stay as they were, and the new section follows after a blank line with the
    // store's own CR LF ends.
    EXPECT_EQ(readFile(path), mine + "\r\n[Shop]\r\nRules=minlength: 10\r\n\r\n");
    // put hands back the profile it replaced, with its old spelling and rules; a new name such as
    // "Mail" further down gives back nothing.
    const std::optional<Profile> replaced =
        store.put({QStringLiteral("BANK"), QStringLiteral("minlength: 9")});
    ASSERT_TRUE(replaced);
    EXPECT_EQ(replaced->name, QStringLiteral("Bank"));
    EXPECT_EQ(replaced->rules, QStringLiteral("minlength: 8"));
    // The replaced section keeps its place and its bare line feeds; only its name and its rules
    // differ from before.
    EXPECT_EQ(readFile(path),
              "; my sites\n[BANK]\nRules=minlength: 9\n\n; kept by hand\n[bank]\nRules=allowed: "
              "digit\n\r\n[Shop]\r\nRules=minlength: 10\r\n\r\n");
    EXPECT_FALSE(store.put({QStringLiteral("Mail"), QStringLiteral("minlength: 12")}));
    // "bank" is refused as a new name: profiles already go by it in both spellings.
    EXPECT_THROW(store.rename(QStringLiteral("Shop"), QStringLiteral("bank")), std::runtime_error);
    EXPECT_TRUE(ProfileStore(path).duplicatesNotice().contains("\"bank\""));
}

TEST_F(ProfileStoreTest, EveryChangeIsMadeToTheFileAsItIsNow) {
    ProfileStore first(path);
    ProfileStore second(path); // opened before the first one's changes
    first.put({QStringLiteral("Bank"), BankRules});
    // refresh answers whether the file differs from what the store last read or wrote, and reads
    // it again if so.
    EXPECT_FALSE(first.refresh()) << "its own change is what it read";
    second.put({QStringLiteral("Mail"), QStringLiteral("minlength: 12")});
    // second was opened on an empty folder, yet it lists "Bank": its put read the file again
    // before adding "Mail", so the first store's work was not overwritten.
    EXPECT_EQ(names(second), (QStringList{"Bank", "Mail"}));
    EXPECT_TRUE(first.refresh());
    EXPECT_EQ(names(first), (QStringList{"Bank", "Mail"}));
    // The name is matched without regard to case here too: "mail" finds "Mail".
    first.rename(QStringLiteral("mail"), QStringLiteral("Post"));
    second.remove(QStringLiteral("Post")); // known to it by the file only
    second.put({QStringLiteral("Shop"), QStringLiteral("minlength: 10")});
    EXPECT_TRUE(first.refresh());
    EXPECT_EQ(names(first), (QStringList{"Bank", "Shop"}));
    EXPECT_EQ(names(ProfileStore(path)), (QStringList{"Bank", "Shop"}));

    // A change waits for another program's lock, then is made to what that program wrote.
    std::optional<FileLock> held(std::in_place, path);
    // Held in an optional so that the other thread can release the lock with reset at a moment of
    // its choosing.
    std::jthread other([&] {
        // The wait gives the put below time to arrive while the lock is still held.
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        writeFile(path + ".new", readFile(path) + "[Other]\r\nRules=allowed: lower\r\n\r\n");
        // QFile::rename does not replace an existing file, so the old one is removed first. The
        // lock is released only after the new file is in place; earlier, the waiting put could
        // read a file that is missing or out of date.
        QFile::remove(path);
        QFile::rename(path + ".new", path);
        held.reset();
    });
    first.put({QStringLiteral("Mine"), QStringLiteral("minlength: 6")});
    other.join();
    // "Other" before "Mine" shows that the put read the file after it got the lock; a reading from
    // before would have lost "Other".
    EXPECT_EQ(names(ProfileStore(path)), (QStringList{"Bank", "Shop", "Other", "Mine"}));
}

TEST_F(ProfileStoreTest, ManyProgramsAddingAtOnceLoseNothing) {
    constexpr int Writers = 10;
    constexpr int Each = 20;
    std::vector<pid_t> children;
    for (int w = 0; w < Writers; ++w) {
        // Processes instead of threads, so that the writers share nothing but the file and its
        // lock.
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // An assertion that fails in a child would not reach the parent's test result, so a
            // child reports by its exit status. It leaves with _exit, which skips the fixture's
            // clean-up: otherwise the first child to end would delete the folder the others still
            // write to.
            int status = 0;
            try {
                ProfileStore store(path);
                for (int i = 0; i < Each; ++i)
                    store.put(
                        {QStringLiteral("w%1-%2").arg(w).arg(i), QStringLiteral("minlength: %1").arg(i + 4)});
            } catch (...) {
                // No exception may leave the child's branch, or the child would go on as a second
                // copy of the test run.
                status = 1;
            }
            ::_exit(status);
        }
        children.push_back(child);
    }
    for (const pid_t child : children) {
        int status = -1;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a writer failed";
    }
    const ProfileStore store(path);
    EXPECT_TRUE(store.problem().isEmpty()) << store.problem().toStdString();
    // 10 writers with 20 names each make 200 profiles; one change overwritten by another would
    // leave fewer.
    ASSERT_EQ(store.profiles().size(), size_t(Writers * Each));
    // Each rule differs with its number, so a mix-up shows: "w3-5" must have "minlength: 9".
    for (int w = 0; w < Writers; ++w)
        for (int i = 0; i < Each; ++i)
            EXPECT_EQ(store.find(QStringLiteral("w%1-%2").arg(w).arg(i))->rules,
                      QStringLiteral("minlength: %1").arg(i + 4));
    EXPECT_TRUE(store.duplicates().empty());
}

TEST_F(ProfileStoreTest, WhatIsNoFileToReadIsReportedAndLeftAlone) {
    // Adds a case to the shared ones: a file one byte over the size limit, which has to be refused
    // and not read in part.
    for (const NotAFile& c : notAFiles({{"a file larger than profiles are", [](const QString& path) {
                                             writeFile(path, QByteArray(MaxIniBytes + 1, 'x'));
                                         }}})) {
        SCOPED_TRACE(c.name);
        c.make(path);
        const QFileInfo before(path);
        {
            const Watchdog watchdog(c.name, path);
            ProfileStore store(path);
            // The message names the path, so the user can tell which file to look at. The store
            // then stays empty and refuses to save.
            EXPECT_TRUE(store.problem().contains(path)) << store.problem().toStdString();
            EXPECT_TRUE(store.profiles().empty());
            EXPECT_THROW(store.put({QStringLiteral("Shop"), QStringLiteral("minlength: 10")}),
                         std::runtime_error);
        }
        const QFileInfo after(path);
        EXPECT_EQ(after.isSymLink(), before.isSymLink());
        EXPECT_EQ(after.isFile(), before.isFile());
        EXPECT_EQ(after.size(), before.size());
        QFile::remove(path);
    }
}
