/*
 * Checks that a model tells of its changes by signals and keeps them in a settings file. Each test
 * has its own temporary folder and model; those that store something open the model on that folder
 * first, then read the result back through StoredOptions or through a second model opened on the
 * same folder.
 */
#include "base/storedoptions.h"
#include "engine/rules.h"
#include "support/files.h"
#include "ui/mainmodel.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class MainModelTest : public ::testing::Test {
protected:
    QString settingsPath() const { return QDir(folder.path()).filePath("settings.ini"); }
    QTemporaryDir folder;
    MainModel model;
};

TEST_F(MainModelTest, ARestoredProfileIsNotSavedAndAChosenOneIsSavedAndTold) {
    model.open(folder.path() + u'/');
    // The shared pointers are compared by address below, so the model must hand back this very
    // object, not an equal copy.
    const auto rules = std::make_shared<const PasswordRules>(parseRules(u"minlength: 8; required: digit"));
    QSignalSpy changed(&model, &MainModel::profileChanged);
    model.restoreProfile("Bank", rules);
    EXPECT_EQ(model.profileName(), "Bank");
    EXPECT_EQ(model.profileRules(), rules);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_FALSE(QFile::exists(settingsPath())); // a start writes nothing

    model.setProfile("Shop", nullptr);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(model.profileRules(), nullptr);
    EXPECT_EQ(StoredOptions(settingsPath()).read(StoredOptions::Profile, {}), "Shop");
}

TEST_F(MainModelTest, TheClipboardTimeIsToldSavedAndRestoredWithinRange) {
    model.open(folder.path() + u'/');
    EXPECT_EQ(model.restoredClipboardSeconds(30), 30); // nothing stored yet
    QSignalSpy changed(&model, &MainModel::clipboardSecondsChanged);
    model.setClipboardSeconds(90);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).toInt(), 90);
    // A new model can learn the 90 from the file alone, so this proves that the setter wrote it.
    MainModel again;
    again.open(folder.path() + u'/');
    EXPECT_EQ(again.restoredClipboardSeconds(30), 90);
    // One above the maximum counts as nothing stored: the fallback 30 comes back, not the value
    // cut down to the maximum.
    StoredOptions(settingsPath())
        .write(StoredOptions::ClipboardSeconds, StoredOptions::MaxClipboardSeconds + 1);
    MainModel outOfRange;
    outOfRange.open(folder.path() + u'/');
    EXPECT_EQ(outOfRange.restoredClipboardSeconds(30), 30);
}

TEST_F(MainModelTest, BitsWantedAreToldOnlyWhenTheyChange) {
    QSignalSpy changed(&model, &MainModel::bitsWantedChanged);
    // A new model already holds 0, so setting it is no change.
    model.setBitsWanted(0);
    EXPECT_EQ(changed.count(), 0);
    model.setBitsWanted(80);
    model.setBitsWanted(80);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(model.bitsWanted(), 80);
}

TEST_F(MainModelTest, AFailingSaveThrowsOnceAndSaysSoUntilASaveWorks) {
    model.open(folder.path() + u'/');
    QSignalSpy saving(&model, &MainModel::savingChanged);
    const auto failing = [](StoredOptions&) { throw std::runtime_error("Cannot save settings.ini"); };
    EXPECT_THROW(model.save(failing), std::runtime_error);
    EXPECT_NO_THROW(model.save(failing)); // said once; the status line keeps saying it
    // The text of the exception reaches the signal; an empty text, as further down, means that
    // saving works again.
    ASSERT_EQ(saving.count(), 2);
    EXPECT_TRUE(saving.at(1).at(0).toString().contains("Cannot save settings.ini"));
    model.save([](StoredOptions& o) { o.write(StoredOptions::AutoCopy, true); });
    ASSERT_EQ(saving.count(), 3);
    EXPECT_TRUE(saving.at(2).at(0).toString().isEmpty());
    EXPECT_THROW(model.save(failing), std::runtime_error); // a new failure is shown again
}

} // namespace
