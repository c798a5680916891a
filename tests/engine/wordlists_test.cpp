/*
 * Checks how word lists are found in the packages' folders, chosen by name, path or language, and
 * read. Most tests give WordLists the small diceware and xkcdpass folders of the test data; one
 * reads the system's own lists and is skipped where too few are found. pathOf shows which file a
 * choice stands for, read gives that file's words, and load also keeps the list so that kept can
 * return it.
 */
#include "engine/wordlist.h"
#include "engine/wordlists.h"
#include "support/files.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QSet>
#include <QTemporaryDir>

#include <cmath>

namespace {
// Data must stay above the two paths built from it: variables at namespace scope are initialised
// in the order of their definitions.
const QString Data = QStringLiteral(QUILLON_TEST_DATA "/wordlists/");
const QString Diceware = Data + "diceware";
const QString Xkcdpass = Data + "xkcdpass";

QStringList namesOf(const WordLists& lists) {
    QStringList names;
    for (const SystemWordList& list : lists.found())
        names.append(list.name + u'=' + list.language + u'=' + QFileInfo(list.path).fileName());
    return names;
}

// Runs in folder as the current folder, and goes back.
struct InFolder {
    explicit InFolder(const QString& folder) { QDir::setCurrent(folder); }
    ~InFolder() { QDir::setCurrent(before); }
    // Initialised before the constructor's body runs, so it holds the folder that was current
    // before the change.
    const QString before = QDir::currentPath();
};
} // namespace

TEST(WordLists, FindsTheKnownListsOfThePackagesFoldersTheSystemsFirst) {
    // diceware's German list of 7,776 and files of no known list are passed over.
    EXPECT_EQ(
        namesOf(WordLists({Diceware, Xkcdpass})),
        QStringList({"eff=English=wordlist_en_eff.txt", "eff-short=English=eff-short",
                     "fr=French=fr-corrected.txt", "de=German=wordlist_de_8k.txt", "es=Spanish=spa-mich"}));
    // Without diceware, its English list comes from xkcdpass.
    EXPECT_EQ(namesOf(WordLists({Xkcdpass})),
              QStringList({"eff=English=eff-long", "eff-short=English=eff-short",
                           "fr=French=fr-corrected.txt", "es=Spanish=spa-mich"}));
    EXPECT_TRUE(WordLists({Data + "none", QString()}).found().empty());
}

TEST(WordLists, AChoiceIsTheSystemsListANameOrAPath) {
    const WordLists lists({Diceware, Xkcdpass});
    const QTemporaryDir folder;
    // Declared after folder and so destroyed first: the current folder is restored before the
    // temporary one is removed.
    const InFolder in(folder.path());
    const QString mine = folder.filePath("mine.txt");
    struct Case {
        QString choice;
        QString path;
    };
    // A choice of spaces and tabs is blank too, and names match by exact case, so DE is taken as a
    // path. The table has to run before the file de is written below, which would change what "de"
    // gives.
    const Case cases[] = {
        {"", Diceware + "/wordlist_en_eff.txt"},
        {" \t", Diceware + "/wordlist_en_eff.txt"},
        {"de", Diceware + "/wordlist_de_8k.txt"},
        {"es", Xkcdpass + "/spa-mich"},
        {"nb", "nb"}, // no such list here: a file of that name
        {"DE", "DE"},
        {mine, mine},
    };
    for (const Case& c : cases)
        EXPECT_EQ(lists.pathOf(c.choice), c.path) << c.choice.toStdString();
    // A file of the current folder wins over a list of that name.
    writeFile(folder.filePath("de"), "eins\nzwei\n");
    EXPECT_EQ(lists.pathOf("de"), "de");
    EXPECT_EQ(lists.read("de")->words(), QStringList({"eins", "zwei"}));

    try {
        WordLists(QStringList()).pathOf({});
        ADD_FAILURE() << "a blank choice without a system list";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "This system has no word list: install the diceware or the xkcdpass package, "
                               "or choose a word list of your own.");
    }
}

TEST(WordLists, ReadsCountingRepeatedWordsOnceAndKeepsTheListInUse) {
    WordLists lists({Diceware, Xkcdpass});
    EXPECT_EQ(lists.read("es")->size(), 2);
    const auto eff = lists.load({});
    EXPECT_EQ(eff->words(), QStringList({"abacus", "abdomen", "abide"}));
    // Pointers are compared here, not words: loading the same choice again gives the very same
    // list.
    EXPECT_EQ(lists.load({}), eff);
    EXPECT_EQ(lists.kept({}), eff);
    EXPECT_EQ(lists.kept("de"), nullptr);
    const auto de = lists.load("de");
    EXPECT_NE(de, eff);
    // One list is kept at a time, so loading de has replaced eff.
    EXPECT_EQ(lists.kept({}), nullptr);
    EXPECT_EQ(lists.kept("de"), de);
}

TEST(WordLists, TheSystemsListsAreReadAsTheyAreInSeveralLanguages) {
    const WordLists lists;
    if (lists.found().size() < 10) GTEST_SKIP() << "diceware and xkcdpass are not both installed";
    QSet<QString> languages;
    for (const SystemWordList& found : lists.found()) {
        SCOPED_TRACE(found.name.toStdString());
        const auto list = lists.read(found.name);
        EXPECT_GE(list->size(), 1000);
        languages.insert(found.language);
    }
    languages.remove("English");
    EXPECT_GE(languages.size(), 4);
    // 8,192 is 2^13, so a word drawn evenly from this list is worth 13 bits.
    EXPECT_EQ(lists.read("de")->size(), 8192);
}

TEST(WordLists, ABlankChoiceCanStandForTheListOfALanguage) {
    const WordLists lists({Diceware, Xkcdpass}); // eff, eff-short, fr, de, es
    // A locale counts by its language alone: "fr_CA.UTF-8@euro" gives fr. The first language that
    // has a list wins; without one, or with no locale at all, the name is eff.
    const struct {
        QStringList locales;
        const char* name;
    } cases[] = {
        {{"de_DE.UTF-8"}, "de"},  {{"de"}, "de"}, {{"fr_CA.UTF-8@euro"}, "fr"},
        {{"fi_FI", "es"}, "es"}, // no Finnish list: the next language
        {{"pt_BR"}, "eff"},       {{"C"}, "eff"}, {{"POSIX", "C.UTF-8"}, "eff"},
        {{"en_GB.UTF-8"}, "eff"}, {{}, "eff"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(lists.nameForLanguages(c.locales), c.name) << c.locales.join(u',').toStdString();

    WordLists chosen({Diceware, Xkcdpass});
    chosen.setBlankName("de");
    EXPECT_EQ(QFileInfo(chosen.pathOf({})).fileName(), "wordlist_de_8k.txt");
    EXPECT_EQ(QFileInfo(chosen.pathOf("eff")).fileName(), "wordlist_en_eff.txt") << "a name chosen wins";
    // The de set before does not stay in force: a blank choice goes back to eff, and
    // blankChoiceName tells the name in effect, not the one set.
    chosen.setBlankName("fi"); // not found: the system's
    EXPECT_EQ(QFileInfo(chosen.pathOf({})).fileName(), "wordlist_en_eff.txt");
    EXPECT_EQ(chosen.blankChoiceName(), "eff");
}
