#include "cli/arguments.h"
#include "cli/commands.h"
#include "cli/listoptions.h"
#include "cli/output.h"
#include "engine/passwordlist.h"
#include "engine/wordlists.h"
#include "platform/textrules.h"

using namespace Qt::StringLiterals;

namespace cli {
namespace {
// Where this system has its list, for the help of passphrase.
QString systemListPlace() {
    const WordLists lists;
    const SystemWordList* list = lists.find(WordLists::systemName());
    return list ? u", here as\n%1"_s.arg(list->path) : u"; neither is installed here"_s;
}
} // namespace

int passphrase(const QStringList& args, std::FILE* out, std::FILE* err) {
    const QString& command = args.constFirst();
    PasswordOptions options = defaultPasswordOptions();
    options.mode = PasswordMode::Passphrase;

    QCommandLineParser parser;
    parser.setApplicationDescription(
        u"Builds passphrases, one per line: words drawn at random, each independently and\n"
        "equally likely, from the distinct words of a word list, joined by a separator.\n"
        "A word list is a UTF-8 file of one word a line, each perhaps after a column of dice\n"
        "digits and a tab; blank lines and repeated words count once, and a word holds no\n"
        "control character. --wordlist takes such a file, or the name of a list that the\n"
        "system offers (see '%1 wordlists'); a file of that name in the current\n"
        "folder wins. Without --wordlist, the words are the EFF's large list of 7,776 words\n"
        "(%2), which Debian's diceware and xkcdpass packages install%3.\n"_s.arg(
            ToolName, WordLists::systemName(), systemListPlace()) +
        ListOptions::description(u"passphrases"_s));
    const QCommandLineOption words(
        {u"w"_s, u"words"_s},
        u"Words in each passphrase, %1 to %2 (default %3)."_s.arg(MinWords).arg(MaxWords).arg(options.words),
        u"N"_s);
    const QCommandLineOption separator(
        {u"s"_s, u"separator"_s},
        u"Text between the words, perhaps empty (default %1)."_s.arg(options.separator), u"TEXT"_s);
    const QCommandLineOption capitalise(u"capitalise"_s, u"Capitalises each word (A to Z only)."_s);
    const QCommandLineOption wordList(u"wordlist"_s, u"Draws the words from FILE, or from the list NAME."_s,
                                      u"FILE|NAME"_s);
    const ListOptions list(u"passphrases"_s);
    parser.addOptions({words, separator, capitalise, wordList});
    list.addTo(parser);
    if (parseCommand(parser, args, u"[options]"_s, out)) return 0;

    if (parser.isSet(words))
        options.words = static_cast<int>(numberValue(parser, words, MinWords, MaxWords, command));
    if (parser.isSet(separator)) options.separator = oneLineValue(parser, separator, command);
    options.capitalise = parser.isSet(capitalise);
    QString choice; // blank: the system's list
    if (parser.isSet(wordList)) {
        choice = textValue(parser, wordList, command);
        if (isAllBlank(choice))
            throw UsageError(
                u"Invalid value '%1' for --wordlist: it must name a file or a list."_s.arg(choice), command);
    }
    options.wordList = WordLists().load(choice);
    return writePasswords(BulkGenerator(options), parser, list, command, out, err);
}
} // namespace cli
