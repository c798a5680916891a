/*
 * Runs the passphrase command: it turns the arguments into a PasswordOptions and hands that,
 * through a BulkGenerator, to writePasswords. The options start from the defaults in passphrase
 * mode, so whatever the user leaves out keeps its default, and the help shows those same defaults.
 * This command's own options are checked before a word list is loaded, so a mistake in them is
 * reported without reading one. The environment's languages matter only when no list is named.
 */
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
    // This continues the help's sentence "packages install%3.", which is why it begins with a
    // comma or a semicolon and has no full stop.
    return list ? u", here as\n%1"_s.arg(list->path) : u"; neither is installed here"_s;
}

// The languages of the environment, first the one wanted most: LANGUAGE's list, then
// LC_ALL, LC_MESSAGES and LANG.
QStringList environmentLanguages() {
    // Empty parts are dropped, so "de::en" gives de and en. With LANG set to fr_FR.UTF-8 as well,
    // the result is de, en, fr_FR.UTF-8: the values are passed on unaltered, encoding suffix
    // included, and repeats are kept.
    QStringList languages = qEnvironmentVariable("LANGUAGE").split(u':', Qt::SkipEmptyParts);
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const QString value = qEnvironmentVariable(name); !value.isEmpty()) languages.append(value);
    return languages;
}

// The value of a set option: its distinct characters, none of them a blank.
QString setValue(const QCommandLineParser& parser, const QCommandLineOption& option, const QString& command) {
    // The set comes back as oneLineValue gives it. The one check added here is that it is not made
    // of blanks alone, since such a set would leave nothing to draw from that can be seen.
    const QString set = oneLineValue(parser, option, command);
    if (isAllBlank(set))
        throw UsageError(u"Invalid value '%1' for --%2: it must hold a character that is not a blank."_s.arg(
                             set, option.names().constLast()),
                         command);
    return set;
}
} // namespace

// args must hold at least the command's name, which comes first and is passed on to the usage
// errors. Returns 0 after showing the help, otherwise the status of writePasswords.
int passphrase(const QStringList& args, std::FILE* out, std::FILE* err) {
    const QString& command = args.constFirst();
    PasswordOptions options = defaultPasswordOptions();
    options.mode = PasswordMode::Passphrase;

    QCommandLineParser parser;
    // The three values go in by a single call of arg, which replaces them in one pass. A "%1"
    // inside the installed list's path is therefore not taken for a placeholder, as it could be
    // with chained calls.
    parser.setApplicationDescription(
        u"Builds passphrases, one per line: words drawn at random, each independently and\n"
        "equally likely, from the distinct words of a word list, joined by a separator.\n"
        "A word list is a UTF-8 file of one word a line, each perhaps after a column of dice\n"
        "digits and a tab; blank lines and repeated words count once, and a word holds no\n"
        "control character. --wordlist takes such a file, or the name of a list that the\n"
        "system offers (see '%1 wordlists'); a file of that name in the current\n"
        "folder wins. Without --wordlist, the words are those of a list in the language that\n"
        "LANGUAGE, LC_ALL, LC_MESSAGES or LANG names, when the system offers one, else the\n"
        "EFF's large list of 7,776 words (%2), which Debian's diceware and xkcdpass\n"
        "packages install%3.\n"
        "A digit (--digit) and a symbol (--symbol) each go into one of the words at a\n"
        "random place; --separators draws each separator from a set. The bits count every\n"
        "option: they are log2 of the number of distinct passphrases that the options give,\n"
        "each as likely as any other, so that a text that two ways give (a symbol that is\n"
        "also a separator, words that start others with nothing between them) counts once.\n"
        "--min-bits takes the fewest words whose passphrases reach N bits.\n"_s.arg(
            ToolName, WordLists::systemName(), systemListPlace()) +
        ListOptions::description(u"passphrases"_s));
    // The defaults in these help texts are read from options, so the options must be built before
    // the parsed values overwrite them.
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
    const QCommandLineOption separators(
        u"separators"_s, u"Draws each separator from the characters of SET, in place of --separator."_s,
        u"SET"_s);
    const QCommandLineOption digit(u"digit"_s, u"Puts a digit into one of the words, at a random place."_s);
    const QCommandLineOption digits(
        u"digits"_s,
        u"Draws the digit from the characters of SET; implies --digit (default %1)."_s.arg(
            options.phraseDigits),
        u"SET"_s);
    const QCommandLineOption symbol(u"symbol"_s,
                                    u"Puts a symbol into one of the words, at a random place."_s);
    const QCommandLineOption symbols(
        u"symbols"_s,
        u"Draws the symbol from the characters of SET; implies --symbol (default %1)."_s.arg(
            options.phraseSymbols),
        u"SET"_s);
    const QCommandLineOption minLength(u"min-word-length"_s, u"Draws only words of at least N characters."_s,
                                       u"N"_s);
    const QCommandLineOption maxLength(u"max-word-length"_s, u"Draws only words of at most N characters."_s,
                                       u"N"_s);
    const QCommandLineOption minBits(
        u"min-bits"_s, u"Uses the fewest words (up to %1) whose bits reach N."_s.arg(MaxWords), u"N"_s);
    const ListOptions list(u"passphrases"_s);
    parser.addOptions({words, separator, separators, capitalise, digit, digits, symbol, symbols, minLength,
                       maxLength, minBits, wordList});
    list.addTo(parser);
    if (parseCommand(parser, args, u"[options]"_s, out)) return 0;

    if (parser.isSet(words))
        options.words = static_cast<int>(numberValue(parser, words, MinWords, MaxWords, command));
    // A fixed number of words and a number worked out from the bits contradict each other, so
    // neither silently wins.
    if (parser.isSet(words) && parser.isSet(minBits))
        throw UsageError(u"--words and --min-bits cannot be used together."_s, command);
    if (parser.isSet(separator) && parser.isSet(separators))
        throw UsageError(u"--separator and --separators cannot be used together."_s, command);
    // isSet looks at whether the option was given, not at its value, so an empty --separator is
    // kept and joins the words directly. --separators goes through setValue, which refuses a blank
    // set.
    if (parser.isSet(separator)) options.separator = oneLineValue(parser, separator, command);
    if (parser.isSet(separators)) options.separators = setValue(parser, separators, command);
    options.capitalise = parser.isSet(capitalise);
    // Naming a set is enough to switch the digit on: "--digits 2468" works without --digit, while
    // --digit alone draws from the default set. The symbol below follows the same rule.
    options.phraseDigit = parser.isSet(digit) || parser.isSet(digits);
    if (parser.isSet(digits)) options.phraseDigits = setValue(parser, digits, command);
    options.phraseSymbol = parser.isSet(symbol) || parser.isSet(symbols);
    if (parser.isSet(symbols)) options.phraseSymbols = setValue(parser, symbols, command);
    // The upper bound handed to numberValue for both word lengths; it is small enough that the
    // casts to int lose nothing.
    constexpr int LongestWord = 1000;
    if (parser.isSet(minLength))
        options.minWordLength = static_cast<int>(numberValue(parser, minLength, 1, LongestWord, command));
    if (parser.isSet(maxLength))
        options.maxWordLength = static_cast<int>(numberValue(parser, maxLength, 1, LongestWord, command));
    // A maxWordLength of 0 counts as no upper limit here, so --min-word-length 8 alone passes this
    // check. With --max-word-length 5 added it is refused, and with 8 it is accepted, as equal
    // bounds still leave words of that one length.
    if (options.maxWordLength > 0 && options.minWordLength > options.maxWordLength)
        throw UsageError(u"--min-word-length must not be above --max-word-length."_s, command);
    if (parser.isSet(minBits))
        options.phraseBits = static_cast<int>(numberValue(parser, minBits, 1, 100'000, command));
    QString choice; // blank: the system's list
    if (parser.isSet(wordList)) {
        choice = textValue(parser, wordList, command);
        // A blank value must not go further, because a blank choice means the system's list. An
        // unset shell variable in --wordlist "$LIST" would otherwise draw from a list the user did
        // not ask for, without a word about it.
        if (isAllBlank(choice))
            throw UsageError(
                u"Invalid value '%1' for --wordlist: it must name a file or a list."_s.arg(choice), command);
    }
    WordLists lists;
    // Has to come before load, which is given a blank choice when --wordlist is absent and then
    // needs to know which list that stands for.
    lists.setBlankName(lists.nameForLanguages(environmentLanguages()));
    options.wordList = lists.load(choice);
    return writePasswords(BulkGenerator(options), parser, list, command, out, err);
}
} // namespace cli
