#include "base/profiles.h"
#include "support/files.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

namespace {

class ProfileStoreTest : public testing::Test {
protected:
    QTemporaryDir folder;
    QString path = folder.filePath(QStringLiteral("profiles.ini"));

    static QStringList names(const ProfileStore& store) {
        QStringList all;
        for (const Profile& p : store.profiles())
            all.append(p.name);
        return all;
    }
};

const QString BankRules = QStringLiteral("minlength: 8; maxlength: 16; required: lower; required: upper; "
                                         "required: digit; required: [-().&@?'#,/\"+=;]");

} // namespace

TEST_F(ProfileStoreTest, SavesReplacesRenamesAndRemoves) {
    ProfileStore store(path);
    EXPECT_TRUE(store.profiles().empty());
    EXPECT_FALSE(QFile::exists(path)); // nothing is written until something changes
    store.put({QStringLiteral("  Bank  "), BankRules});
    store.put({QStringLiteral("Mail"), QStringLiteral("minlength: 12;\r\nrequired: digit")});
    store.put({QStringLiteral("Café ✓"), QStringLiteral("allowed: lower")});
    EXPECT_EQ(names(store), (QStringList{"Bank", "Mail", "Café ✓"}));

    // Everything reads back from the file: the rules as they were, a line break as a blank.
    ProfileStore again(path);
    EXPECT_TRUE(again.problem().isEmpty());
    EXPECT_EQ(names(again), names(store));
    EXPECT_EQ(again.find(QStringLiteral("bank"))->rules, BankRules);
    EXPECT_EQ(again.find(QStringLiteral("MAIL"))->rules, QStringLiteral("minlength: 12; required: digit"));
    EXPECT_FALSE(again.find(QStringLiteral("Shop")));
    EXPECT_TRUE(readFile(path).startsWith("\xEF\xBB\xBF[Bank]\r\nRules=minlength: 8;"));

    // A name of another letter case replaces the profile in its place, with the new spelling.
    again.put({QStringLiteral("MAIL"), QStringLiteral("minlength: 20")});
    again.rename(QStringLiteral("bank"), QStringLiteral("Savings"));
    EXPECT_THROW(again.rename(QStringLiteral("Savings"), QStringLiteral("mail")), std::runtime_error);
    EXPECT_THROW(again.rename(QStringLiteral("Shop"), QStringLiteral("Store")), std::runtime_error);
    again.remove(QStringLiteral("café ✓"));
    EXPECT_THROW(again.remove(QStringLiteral("Shop")), std::runtime_error);
    ProfileStore third(path);
    EXPECT_EQ(names(third), (QStringList{"Savings", "MAIL"}));
    EXPECT_EQ(third.find(QStringLiteral("mail"))->rules, QStringLiteral("minlength: 20"));
}

TEST_F(ProfileStoreTest, RefusesNamesThatAreNone) {
    ProfileStore store(path);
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
    EXPECT_EQ(names(store), QStringList{"Bank"});
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{"profiles.ini"}); // no temporary left
}

TEST_F(ProfileStoreTest, AFileWithABadByteIsReportedAndNeverEmptied) {
    const QByteArray bad = "[Bank]\r\nRules=minlength: 8\r\n[Mail\xFF]\r\nRules=allowed: digit\r\n";
    writeFile(path, bad);
    ProfileStore store(path);
    EXPECT_TRUE(store.problem().contains(QStringLiteral("not valid UTF-8"))) << store.problem().toStdString();
    EXPECT_TRUE(store.profiles().empty());
    try {
        store.put({QStringLiteral("Shop"), QStringLiteral("minlength: 10")});
        ADD_FAILURE() << "saved over a file that could not be read";
    } catch (const std::runtime_error& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("mend or delete"))) << e.what();
    }
    EXPECT_THROW(store.remove(QStringLiteral("Bank")), std::runtime_error);
    EXPECT_EQ(readFile(path), bad);
    EXPECT_FALSE(QFile::exists(path + QStringLiteral(".bad"))); // kept where it is
}
