/*
 * Checks that the update state goes to a key=value file and comes back unchanged, with the
 * download address held in the file only in its scrambled form. Loading starts from bytes written
 * by hand, and saving is checked value by value in the file, so a mistake made alike in both
 * directions can't cancel itself out. The scrambler is then tested by itself, against a fixed
 * sample and by round trips.
 */
#include "online/updatestore.h"
#include "support/updatestore.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
const QString& Url = ServiceDownloadUrl;
const QString& ScrambledUrl = ScrambledDownloadUrl;
} // namespace

TEST(UpdateStore, LoadsWhatTheFileHoldsAndDefaultsForTheRest) {
    QTemporaryDir home;
    UpdateStoreFile file{home.filePath("BRANTEL/Quillon.conf")};
    // One file covers three situations for load(): values that read well, a number field holding
    // text, and a field left out.
    file.write("LastUpdateCheck=01.05.2024\r\nLastUpdateCheckCount=3\r\nInstalledVersion=2.1\r\n"
               "HowMany=x\r\nCurrentURL=" +
               ScrambledUrl.toLatin1() + "\r\n");
    const UpdateState s = UpdateStore::open(file.path)->load();
    EXPECT_EQ(s.lastCheckDate, "01.05.2024");
    EXPECT_EQ(s.lastCheckCount, 3);
    EXPECT_EQ(s.installedVersion, "2.1");
    EXPECT_EQ(s.howMany, 0); // not a number
    EXPECT_EQ(s.downloadUrl, Url);
    EXPECT_EQ(s.showUpdate, 1); // missing
}

TEST(UpdateStore, SavesEachValueUnderItsNameWithTheAddressScrambled) {
    QTemporaryDir home;
    UpdateStoreFile file{home.filePath("BRANTEL/Quillon.conf")};
    const auto store = UpdateStore::open(file.path);
    EXPECT_EQ(store->fileName(), file.path);
    store->saveStart(7, "2.2");
    store->saveCheckDay("01.05.2024", 2);
    store->saveServerVersion("2.3");
    store->saveDownloadUrl(Url);
    store->saveShowUpdate(0);
    const std::pair<const char*, QString> expected[] = {
        {"HowMany", "7"},
        {"InstalledVersion", "2.2"},
        {"LastUpdateCheck", "01.05.2024"},
        {"LastUpdateCheckCount", "2"},
        {"CurrentVersion", "2.3"},
        {"CurrentURL", ScrambledUrl},
        {"ShowUpdate", "0"},
    };
    for (const auto& [key, value] : expected)
        EXPECT_EQ(file.value(key), value) << key;
    // A newly opened store has to take the address from the file, so this also proves that load()
    // undoes the scrambling that saveDownloadUrl() applied.
    EXPECT_EQ(UpdateStore::open(file.path)->load().downloadUrl, Url);
}

TEST(UpdateStore, LivesBesideTheDataFolder) {
    EXPECT_EQ(updateStorePath("/home/u/.config", "BRANTEL", "Quillon"),
              "/home/u/.config/BRANTEL/Quillon.conf");
    EXPECT_EQ(updateStorePath("", "BRANTEL", "Quillon"), "");
}

TEST(Scrambler, GivesUpperCaseHexThatReadsBack) {
    EXPECT_EQ(ScrambleText("abc"), "3DFC8C");
    EXPECT_EQ(ScrambleText(Url), ScrambledUrl);
    EXPECT_EQ(ScrambleText(""), "");
    // The fourth sample holds characters of one, two, three and four UTF-8 bytes, so a scrambler
    // that cut text down to one byte per character would fail here.
    for (const QString& text :
         {QString(""), QString("abc"), Url, QString::fromUtf8("d\xC3\xBC\xE2\x82\xAC\xF0\x9F\x94\x91"),
          QString(1000, u'x')})
        EXPECT_EQ(UnscrambleText(ScrambleText(text)), text) << text.toStdString();
}

TEST(Scrambler, ReadsEitherCaseIgnoresALastDigitAndRefusesOtherCharacters) {
    EXPECT_EQ(UnscrambleText("3dfc8c"), "abc");
    // Two digits make one byte: the first six give three bytes, and the seventh has no partner.
    EXPECT_EQ(UnscrambleText("3DFC8C7"), "abc");
    // Only the last digit is wrong, yet the two good pairs before it aren't returned either.
    EXPECT_EQ(UnscrambleText("3DFC8G"), "");
    EXPECT_EQ(UnscrambleText("3D FC8C"), "");
    EXPECT_EQ(UnscrambleText("-3DFC8C"), "");
    EXPECT_EQ(UnscrambleText(""), "");
}
