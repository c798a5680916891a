#include "cli/cli.h"

#include "base/datafolder.h"
#include "base/identity.h"
#include "base/profiles.h"
#include "engine/entropy.h"
#include "engine/messages.h"
#include "engine/passwordlist.h"
#include "engine/rules.h"
#include "engine/strength.h"
#include "engine/wordlist.h"
#include "engine/wordlists.h"
#include "platform/folders.h"
#include "platform/oserror.h"
#include "platform/stream.h"
#include "platform/textrules.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

using namespace Qt::StringLiterals;

namespace {
constexpr auto ToolName = "quillon-cli"_L1;
// Estimates are gathered into blocks of about this many bytes before they are written;
// standard input is read in blocks of the same size.
constexpr qsizetype BlockBytes = 64 * 1024;
constexpr std::string_view StreamLineEnd = "\n";
// The longest password: a few megabytes of buffers even with a generating thread on
// each of many cores.
constexpr int MaxLength = 1'000'000;

// A mistake in the command line; command is the command line whose help explains it.
class UsageError : public std::runtime_error {
public:
    UsageError(const QString& message, const QString& command)
        : std::runtime_error(message.toStdString()), command(command) {}
    QString command;
};

// The length of the well-formed UTF-8 sequence that bytes start with; 0 when they
// start with none (a stray byte, a cut-off sequence, an overlong form, a surrogate).
qsizetype utf8SequenceLength(QByteArrayView bytes) {
    const auto byte = [&](qsizetype i) { return static_cast<unsigned char>(bytes[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) return 1;
    qsizetype length = 0;
    unsigned char low = 0x80, high = 0xBF; // the range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF)
        length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF)
        length = 3, low = lead == 0xE0 ? 0xA0 : 0x80, high = lead == 0xED ? 0x9F : 0xBF;
    else if (lead >= 0xF0 && lead <= 0xF4)
        length = 4, low = lead == 0xF0 ? 0x90 : 0x80, high = lead == 0xF4 ? 0x8F : 0xBF;
    if (length == 0 || bytes.size() < length || byte(1) < low || byte(1) > high) return 0;
    for (qsizetype i = 2; i < length; ++i)
        if ((byte(i) & 0xC0) != 0x80) return 0;
    return length;
}

// Command-line arguments are bytes, which need not be UTF-8. Each byte that is not
// part of well-formed UTF-8 becomes a lone surrogate, U+DC00 plus the byte's value
// (which no UTF-8 text decodes to), so that the parser passes it on and
// nativeArgument() gives the bytes back.
QString decodeArgument(QByteArrayView bytes) {
    QString text;
    for (qsizetype from = 0; from < bytes.size();) {
        qsizetype end = from;
        for (qsizetype length; end < bytes.size() && (length = utf8SequenceLength(bytes.sliced(end))) > 0;)
            end += length;
        text += QString::fromUtf8(bytes.sliced(from, end - from));
        if (end < bytes.size()) text += QChar(0xDC00 + static_cast<unsigned char>(bytes[end++]));
        from = end;
    }
    return text;
}

bool isStrayByte(QStringView text, qsizetype i) {
    const char16_t unit = text[i].unicode();
    return unit >= 0xDC80 && unit <= 0xDCFF && (i == 0 || !text[i - 1].isHighSurrogate());
}

// Whether an argument was well-formed UTF-8.
bool isUtf8Text(QStringView text) {
    for (qsizetype i = 0; i < text.size(); ++i)
        if (isStrayByte(text, i)) return false;
    return true;
}

// The bytes that an argument was given as.
QByteArray nativeArgument(QStringView text) {
    QByteArray bytes;
    for (qsizetype from = 0; from < text.size();) {
        qsizetype end = from;
        while (end < text.size() && !isStrayByte(text, end))
            ++end;
        bytes += text.sliced(from, end - from).toUtf8();
        if (end < text.size()) bytes += static_cast<char>(text[end++].unicode() - 0xDC00);
        from = end;
    }
    return bytes;
}

// The value of a text option; a usage error unless it is UTF-8.
QString textValue(const QCommandLineParser& parser, const QCommandLineOption& option,
                  const QString& command) {
    const QString text = parser.value(option);
    if (!isUtf8Text(text))
        throw UsageError(
            u"Invalid value for --%1: it is not valid UTF-8 text."_s.arg(option.names().constLast()),
            command);
    return text;
}

void writeBytes(std::FILE* out, const char* data, std::size_t size) {
    if (size != 0 && std::fwrite(data, 1, size, out) != size) throw OsError(errno, "Cannot write the output");
}

void writeText(std::FILE* out, const QString& text) {
    const QByteArray bytes = text.toUtf8();
    writeBytes(out, bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

void finishOutput(std::FILE* out) {
    if (std::fflush(out) != 0) throw OsError(errno, "Cannot write the output");
}

// A message on the error stream; a failure to show it cannot be reported anywhere.
void report(std::FILE* err, const QString& message) {
    std::fputs((message + u'\n').toUtf8().constData(), err);
    std::fflush(err);
}

QCommandLineOption addHelpOption(QCommandLineParser& parser) {
    const QCommandLineOption help({u"h"_s, u"help"_s}, u"Displays this help."_s);
    parser.addOption(help);
    return help;
}

// The parser's help text under our own usage line.
QString helpText(const QCommandLineParser& parser, const QString& usage) {
    QString text = parser.helpText();
    return text.replace(0, text.indexOf(u'\n'), u"Usage: "_s + usage);
}

// The value of a number option; a usage error unless it is a whole number from low to high.
qint64 numberValue(const QCommandLineParser& parser, const QCommandLineOption& option, qint64 low,
                   qint64 high, const QString& command) {
    const QString text = parser.value(option);
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    // Digits too many for any count are out of range, not something else than a number.
    static const QRegularExpression wholeNumber(u"^[+-]?[0-9]+$"_s);
    QString problem;
    if (!ok && wholeNumber.match(text).hasMatch())
        problem = text.startsWith(u'-') ? u"it must be at least %1"_s.arg(low)
                                        : u"it must be at most %1"_s.arg(high);
    else if (!ok)
        problem = u"expected a whole number"_s;
    else if (value < low)
        problem = u"it must be at least %1"_s.arg(low);
    else if (value > high)
        problem = u"it must be at most %1"_s.arg(high);
    else
        return value;
    throw UsageError(u"Invalid value '%1' for --%2: %3."_s.arg(text, option.names().constLast(), problem),
                     command);
}

// The options that generate and passphrase share: how many, where to, and the bits.
struct ListOptions {
    explicit ListOptions(const QString& what)
        : count({u"n"_s, u"count"_s}, u"Number of %1 (default 1)."_s.arg(what), u"N"_s),
          output({u"o"_s, u"output"_s}, u"Saves the %1 to FILE."_s.arg(what), u"FILE"_s),
          entropy(u"entropy"_s, u"Prints the bits of each of the %1 to standard error, one line for all\n"
                                "of them (see above)."_s.arg(what)) {}

    void addTo(QCommandLineParser& parser) const { parser.addOptions({count, output, entropy}); }
    // What --output and --entropy do, for the description of a command.
    static QString description(const QString& what) {
        return u"With --output, the %1 go to FILE instead: UTF-8 with a byte-order mark, each\n"
               "followed by CR LF, readable by its owner only. FILE is replaced whole, or left as\n"
               "it was when writing fails; a named pipe or a device is written to as it is, and a\n"
               "folder or anything else is refused.\n"
               "--entropy prints, with two decimals, log2 of the number of equally likely results\n"
               "(their Shannon entropy when some are likelier than others), as in \"51.41 bits\"."_s.arg(
                   what);
    }

    QCommandLineOption count;
    QCommandLineOption output;
    QCommandLineOption entropy;
};

// Parses a command's arguments; true when its help was asked for and written.
bool parseCommand(QCommandLineParser& parser, const QStringList& args, const QString& usage, std::FILE* out) {
    const QString& command = args.constFirst();
    const QCommandLineOption help = addHelpOption(parser);
    if (!parser.parse(args)) throw UsageError(parser.errorText(), command);
    if (parser.isSet(help)) {
        writeText(out, helpText(parser, command + u' ' + usage));
        finishOutput(out);
        return true;
    }
    if (!parser.positionalArguments().isEmpty())
        throw UsageError(u"Unexpected argument '%1'."_s.arg(parser.positionalArguments().constFirst()),
                         command);
    return false;
}

// Makes the passwords of bulk as the shared options say.
// emptyReason follows the message when the options allow no password.
int writePasswords(const BulkGenerator& bulk, const QCommandLineParser& parser, const ListOptions& list,
                   const QString& command, std::FILE* out, std::FILE* err, const QString& emptyReason = {}) {
    const qint64 passwords =
        parser.isSet(list.count) ? numberValue(parser, list.count, 1, LLONG_MAX, command) : 1;
    if (bulk.passwordLength() == 0) { // the classes chosen hold nothing but blanks
        report(err, ToolName + u": "_s + QLatin1StringView(messages::EmptyCharacterSet) + emptyReason);
        return 1;
    }
    if (parser.isSet(list.entropy)) report(err, u"%1 bits"_s.arg(bulk.entropy(), 0, 'f', 2));
    if (parser.isSet(list.output)) {
        OutputFile file(nativeArgument(parser.value(list.output)), FileAccess::OwnerOnly);
        writeSavedList(bulk, quint64(passwords), [&](QByteArrayView bytes) { file.write(bytes); });
        file.commit();
    } else {
        widenPipe(out);
        writeLines(bulk, quint64(passwords), StreamLineEnd, [&](QByteArrayView lines) {
            writeBytes(out, lines.data(), static_cast<std::size_t>(lines.size()));
        });
        finishOutput(out);
    }
    return 0;
}

// The value of a text option that must not hold a line break, as each password is one line.
QString oneLineValue(const QCommandLineParser& parser, const QCommandLineOption& option,
                     const QString& command) {
    const QString text = textValue(parser, option, command);
    if (text.contains(u'\n') || text.contains(u'\r'))
        throw UsageError(
            u"Invalid value for --%1: it must not hold a line break."_s.arg(option.names().constLast()),
            command);
    return text;
}

// Where this system has its list, for the help of passphrase.
QString systemListPlace() {
    const WordLists lists;
    const SystemWordList* list = lists.find(WordLists::systemName());
    return list ? u", here as\n%1"_s.arg(list->path) : u"; neither is installed here"_s;
}

// The environment variable that names the folder of profiles.ini, for a portable copy.
constexpr auto DataFolderVariable = "QUILLON_DATA_FOLDER";

// profiles.ini: in the folder that QUILLON_DATA_FOLDER names, else in the per-user data
// folder, where an installed Quillon keeps it.
QString profilesPath() {
    QString folder = qEnvironmentVariable(DataFolderVariable);
    if (folder.isEmpty()) {
        loadIdentity(executablePath());
        folder = userDataFolder(roamingDataFolder(), AppCompanyName, AppProductName);
    }
    return QDir(folder).filePath(u"profiles.ini"_s);
}

// The profiles, or a failure naming why profiles.ini cannot be read.
ProfileStore openProfiles() {
    ProfileStore store(profilesPath());
    if (!store.problem().isEmpty()) throw std::runtime_error(store.problem().toStdString());
    return store;
}

// Reads a rules text; the properties it skips are named on err.
PasswordRules readRules(const QString& text, std::FILE* err) {
    QStringList skipped;
    PasswordRules rules = parseRules(text, &skipped);
    for (const QString& name : std::as_const(skipped))
        report(err, u"%1: unknown rules property '%2' skipped"_s.arg(ToolName, name));
    return rules;
}

// The syntax of rules, for the help of the commands that take them.
QString rulesDescription() {
    return u"RULES are a site's password rules in the syntax that browsers share: properties\n"
           "separated by ';', each 'name: value': minlength: N, maxlength: N, required: CLASSES\n"
           "(at least one of these; each required property must be met), allowed: CLASSES,\n"
           "max-consecutive: N (no run of more than N identical characters). CLASSES are\n"
           "comma-separated: upper, lower, digit, special (printable ASCII that is neither\n"
           "letter nor digit, the space included), ascii-printable, unicode (drawn as\n"
           "ascii-printable), and sets in brackets such as [-().&@?'#,/\"+] ('-' only first, ']'\n"
           "only last). Passwords are drawn from the required and allowed classes (all of\n"
           "ascii-printable when none is named), each password that meets the rules equally\n"
           "likely; --entropy gives log2 of their exact number. Names are case-insensitive; an\n"
           "unknown property is named on standard error and skipped.\n"
           "Examples: \"minlength: 8; maxlength: 16; required: lower; required: upper;\n"
           "required: digit; required: [-().&@?'#,/\"+]; max-consecutive: 2\" and\n"
           "\"minlength: 12; required: lower, upper; required: digit; allowed: [-_.!]\".\n"_s;
}

// The rules that --rules gives, or those of the profile that --profile names.
PasswordRules chosenRules(const QCommandLineParser& parser, const QCommandLineOption& rulesText,
                          const QCommandLineOption& profile, const QString& command, std::FILE* err) {
    if (parser.isSet(profile)) {
        const QString name = textValue(parser, profile, command);
        const std::optional<Profile> found = openProfiles().find(name);
        if (!found)
            throw UsageError(
                u"Invalid value '%1' for --profile: there is no profile of that name."_s.arg(name), command);
        return readRules(found->rules, err);
    }
    try {
        return readRules(textValue(parser, rulesText, command), err);
    } catch (const RulesError& e) {
        throw UsageError(QString::fromUtf8(e.what()), command);
    }
}

int generate(const QStringList& args, std::FILE* out, std::FILE* err) {
    const QString& command = args.constFirst();
    PasswordOptions options = defaultPasswordOptions();

    QCommandLineParser parser;
    parser.setApplicationDescription(
        u"Builds passwords, one per line, from the digits, the lower-case and upper-case letters\n"
        "and the other characters; with a keyword, memorable passwords: the keyword repeated,\n"
        "padded with digits 1 to 9.\n"
        "--no-look-alikes leaves out %1 from the characters.\n"_s.arg(lookAlikesText()) +
        ListOptions::description(u"passwords"_s) +
        u"\nWhen the options allow no password, no file is written."_s);
    const QCommandLineOption length(
        {u"l"_s, u"length"_s},
        u"Length of each password, 1 to %1 (default %2)."_s.arg(MaxLength).arg(options.length), u"N"_s);
    const QCommandLineOption noDigits(u"no-digits"_s, u"Leaves the digits out."_s);
    const QCommandLineOption noLower(u"no-lower"_s, u"Leaves the lower-case letters out."_s);
    const QCommandLineOption noUpper(u"no-upper"_s, u"Leaves the upper-case letters out."_s);
    const QCommandLineOption noOthers(u"no-others"_s, u"Leaves the other characters out."_s);
    const QCommandLineOption others(
        u"others"_s, u"The other characters (default %1)."_s.arg(options.othersText), u"TEXT"_s);
    const QCommandLineOption keyword({u"k"_s, u"keyword"_s}, u"Builds memorable passwords from WORD."_s,
                                     u"WORD"_s);
    const QCommandLineOption noLookAlikes(
        u"no-look-alikes"_s, u"Leaves out characters that are easily taken for others (see above)."_s);
    const QCommandLineOption eachClass(u"each-class"_s,
                                       u"Uses each chosen class at least once in every "
                                       "password; the length must be at least the number of classes."_s);
    const QCommandLineOption rulesText(u"rules"_s, u"Builds passwords that meet RULES (see above)."_s,
                                       u"RULES"_s);
    const QCommandLineOption profile(u"profile"_s, u"Builds passwords that meet the rules of profile NAME."_s,
                                     u"NAME"_s);
    const QCommandLineOption minBits(u"min-bits"_s, u"Uses the shortest length whose bits reach N."_s,
                                     u"N"_s);
    const ListOptions list(u"passwords"_s);
    parser.addOptions({length, noDigits, noLower, noUpper, noOthers, others, keyword, noLookAlikes, eachClass,
                       rulesText, profile, minBits});
    list.addTo(parser);
    if (parseCommand(parser, args, u"[options]"_s, out)) return 0;

    if (parser.isSet(length) && parser.isSet(minBits))
        throw UsageError(u"--length and --min-bits cannot be used together."_s, command);
    if (parser.isSet(keyword) && parser.isSet(minBits))
        throw UsageError(u"--keyword and --min-bits cannot be used together."_s, command);
    if (parser.isSet(rulesText) && parser.isSet(profile))
        throw UsageError(u"--rules and --profile cannot be used together."_s, command);
    const double wantedBits =
        parser.isSet(minBits) ? double(numberValue(parser, minBits, 1, 100'000, command)) : 0;
    if (parser.isSet(rulesText) || parser.isSet(profile)) {
        for (const QCommandLineOption* o :
             {&noDigits, &noLower, &noUpper, &noOthers, &others, &keyword, &noLookAlikes, &eachClass})
            if (parser.isSet(*o))
                throw UsageError(u"--%1 cannot be used with rules."_s.arg(o->names().constLast()), command);
        PasswordRules rules = chosenRules(parser, rulesText, profile, command, err);
        const LengthRange range = lengthRange(rules, std::min(MaxRulesLength, MaxLength));
        if (parser.isSet(length)) {
            options.length = static_cast<int>(numberValue(parser, length, 1, MaxLength, command));
            if (options.length < range.low || options.length > range.high)
                throw UsageError(u"Invalid value '%1' for --length: the rules allow %2 to %3 characters."_s
                                     .arg(parser.value(length))
                                     .arg(range.low)
                                     .arg(range.high),
                                 command);
        } else if (wantedBits > 0) {
            options.rules = std::make_shared<const PasswordRules>(rules);
            const std::optional<int> shortest = shortestLengthForBits(options, wantedBits, range.high);
            if (!shortest)
                throw OptionsRefused(
                    u"No length from %1 to %2 gives %3 bits under these rules."_s.arg(range.low)
                        .arg(range.high)
                        .arg(wantedBits)
                        .toStdString());
            options.length = *shortest;
        } else {
            options.length = defaultLength(rules, options.length);
        }
        options.rules = std::make_shared<const PasswordRules>(std::move(rules));
        return writePasswords(BulkGenerator(options), parser, list, command, out, err);
    }
    if (parser.isSet(length))
        options.length = static_cast<int>(numberValue(parser, length, 1, MaxLength, command));
    options.digits = !parser.isSet(noDigits);
    options.lower = !parser.isSet(noLower);
    options.upper = !parser.isSet(noUpper);
    options.others = !parser.isSet(noOthers);
    options.noLookAlikes = parser.isSet(noLookAlikes);
    options.eachClass = parser.isSet(eachClass);
    if (parser.isSet(others)) options.othersText = textValue(parser, others, command);
    if (parser.isSet(keyword)) {
        options.mode = PasswordMode::Memorable;
        options.keyword = oneLineValue(parser, keyword, command);
        if (options.keyword.isEmpty())
            throw UsageError(u"Invalid value '' for --keyword: it must not be empty."_s, command);
    }
    if (wantedBits > 0) {
        const std::optional<int> shortest = shortestLengthForBits(options, wantedBits, MaxLength);
        if (!shortest)
            throw OptionsRefused(u"No length up to %1 gives %2 bits with these options."_s.arg(MaxLength)
                                     .arg(wantedBits)
                                     .toStdString());
        options.length = *shortest;
    }
    // Name what emptied the characters when it was the look-alikes' removal.
    QString emptyReason;
    if (options.noLookAlikes) {
        PasswordOptions kept = options;
        kept.noLookAlikes = false;
        if (!PasswordBuilder(kept).empty())
            emptyReason = u" (--no-look-alikes left out every character: %1)"_s.arg(lookAlikesText());
    }
    return writePasswords(BulkGenerator(options), parser, list, command, out, err, emptyReason);
}

// The bits of a profile at its length, or why it gives no password.
QString profileFigure(const Profile& profile) {
    try {
        const PasswordRules rules = parseRules(profile.rules);
        const int length = defaultLength(rules, defaultPasswordOptions().length);
        const RuledDraw draw(rules, length);
        return u"%1 bits at %2 characters"_s.arg(draw.entropy(), 0, 'f', 2).arg(length);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    }
}

int profiles(const QStringList& args, std::FILE* out, std::FILE* err) {
    const QString& command = args.constFirst();
    loadIdentity(executablePath());
    QCommandLineParser parser;
    parser.setApplicationDescription(
        u"Lists the saved profiles, one a line: name, rules and the bits of a password at the\n"
        "length the rules give, separated by tabs. 'add' saves a profile, replacing one of the\n"
        "same name (names match without regard to letter case); 'remove' deletes one.\n"
        "Profiles are kept in profiles.ini, in the folder that the environment variable\n"
        "%1 names, else in $XDG_CONFIG_HOME/%2/%3/ (~/.config/%2/%3/ without\n"
        "it), where Quillon's window keeps them when installed. Use 'generate --profile NAME'\n"
        "to build passwords under a profile's rules.\n"_s.arg(QLatin1StringView(DataFolderVariable),
                                                              AppCompanyName, AppProductName) +
        rulesDescription());
    const QCommandLineOption rulesText(u"rules"_s, u"The rules of the profile that 'add' saves."_s,
                                       u"RULES"_s);
    parser.addOption(rulesText);
    parser.addPositionalArgument(u"action"_s, u"Nothing to list, 'add NAME' or 'remove NAME'."_s,
                                 u"[add NAME | remove NAME]"_s);
    const QCommandLineOption help = addHelpOption(parser);
    if (!parser.parse(args)) throw UsageError(parser.errorText(), command);
    if (parser.isSet(help)) {
        writeText(out, helpText(parser, command + u" [add NAME --rules RULES | remove NAME]"_s));
        finishOutput(out);
        return 0;
    }
    QStringList rest = parser.positionalArguments();
    for (qsizetype i = 0; i < rest.size(); ++i)
        if (!isUtf8Text(rest[i]))
            throw UsageError(u"Argument %1 is not valid UTF-8 text."_s.arg(i + 1), command);
    const QString action = rest.isEmpty() ? QString() : rest.takeFirst();
    if (action.isEmpty() || (action != "add"_L1 && action != "remove"_L1)) {
        if (!action.isEmpty()) throw UsageError(u"Unknown action '%1'."_s.arg(action), command);
        if (parser.isSet(rulesText)) throw UsageError(u"--rules belongs to 'add'."_s, command);
        for (const Profile& p : openProfiles().profiles())
            writeText(out, p.name + u'\t' + p.rules + u'\t' + profileFigure(p) + u'\n');
        finishOutput(out);
        return 0;
    }
    if (rest.size() != 1)
        throw UsageError(rest.isEmpty() ? u"'%1' needs a profile name."_s.arg(action)
                                        : u"Unexpected argument '%1'."_s.arg(rest.at(1)),
                         command);
    const QString name = rest.constFirst();
    ProfileStore store = openProfiles();
    if (action == "remove"_L1) {
        if (parser.isSet(rulesText)) throw UsageError(u"--rules belongs to 'add'."_s, command);
        if (!store.find(name)) throw UsageError(u"There is no profile named '%1'."_s.arg(name), command);
        store.remove(name);
        return 0;
    }
    if (!parser.isSet(rulesText)) throw UsageError(u"'add' needs --rules."_s, command);
    const QString text = textValue(parser, rulesText, command);
    try {
        readRules(text, err);
    } catch (const RulesError& e) {
        throw UsageError(QString::fromUtf8(e.what()), command);
    }
    createFolderPath(QFileInfo(store.fileName()).absolutePath()); // a fresh account has none yet
    store.put({name, text});
    QString figure = profileFigure({name, text});
    if (!figure.endsWith(u'.')) figure += u'.';
    writeText(out, u"Saved profile '%1': %2\n"_s.arg(ProfileStore::checkedName(name), figure));
    finishOutput(out);
    return 0;
}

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

int wordLists(const QStringList& args, std::FILE* out, std::FILE* err) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        u"Lists the word lists that this system offers for passphrases, one a line: the name\n"
        "that 'passphrase --wordlist' takes, the language, the number of distinct words and\n"
        "the bits that each word of a passphrase gives (log2 of that number). The lists are\n"
        "those that Debian's diceware and xkcdpass packages install; a list that cannot be\n"
        "used is named on standard error, and the exit status is then 1."_s);
    if (parseCommand(parser, args, u"[options]"_s, out)) return 0;
    int status = 0;
    const WordLists lists;
    for (const SystemWordList& found : lists.found()) {
        try {
            const WordList list = WordList::load(found.path);
            writeText(out,
                      u"%1 %2 %3 %4\n"_s.arg(found.name.leftJustified(13), found.language.leftJustified(21))
                          .arg(list.size(), 7)
                          .arg(passphraseEntropy(1, list.size()), 6, 'f', 2));
        } catch (const std::exception& e) {
            report(err, ToolName + u": "_s + QString::fromUtf8(e.what()));
            status = 1;
        }
    }
    finishOutput(out);
    return status;
}

// Estimates gathered for out: written a block at a time, and whenever the input is
// about to be waited for, so that each estimate shows as soon as its line is in.
class EstimateWriter {
public:
    explicit EstimateWriter(std::FILE* out) : out(out) {}
    void add(QStringView text) {
        results += std::to_string(ToplamBit(text));
        results += '\n';
        if (qsizetype(results.size()) >= BlockBytes) write();
    }
    void flush() {
        write();
        finishOutput(out);
    }

private:
    void write() {
        writeBytes(out, results.data(), results.size());
        results.clear();
    }
    std::FILE* out;
    std::string results;
};

// Estimates each line of in as it arrives. Lines end with LF; a CR before it is
// dropped, and a UTF-8 byte-order mark at the start is skipped. The input is UTF-8:
// a line that is not stops the run with an error, after the estimates of the lines
// before it, so that no later estimate can be taken for another line's.
void estimateLines(std::FILE* in, EstimateWriter& writer) {
    std::vector<char> buffer(BlockBytes);
    QByteArray pending;     // the bytes of lines not yet estimated
    qsizetype searched = 0; // the bytes of pending known to hold no LF
    quint64 lineNumber = 0;
    bool started = false; // whether the byte-order mark has been looked for
    const auto estimateLine = [&](QByteArrayView line) {
        ++lineNumber;
        if (line.endsWith('\r')) line.chop(1);
        const QString text = decodeArgument(line);
        if (!isUtf8Text(text)) {
            writer.flush();
            throw std::runtime_error("Line " + std::to_string(lineNumber) +
                                     " of the input is not valid UTF-8 text.");
        }
        writer.add(text);
    };
    for (;;) {
        writer.flush();
        const qsizetype got = readSome(in, buffer.data(), qsizetype(buffer.size()));
        if (got == 0) break;
        pending.append(buffer.data(), got);
        if (!started && !QByteArrayView(Utf8ByteOrderMark).startsWith(pending)) {
            started = true;
            if (pending.startsWith(Utf8ByteOrderMark)) pending.remove(0, qsizetype(Utf8ByteOrderMark.size()));
        }
        if (!started) continue; // maybe the start of a byte-order mark
        qsizetype from = 0;
        for (qsizetype end; (end = pending.indexOf('\n', std::max(from, searched))) >= 0; from = end + 1)
            estimateLine(QByteArrayView(pending).sliced(from, end - from));
        pending.remove(0, from);
        searched = pending.size(); // what is left holds no LF
    }
    if (pending.startsWith(Utf8ByteOrderMark) && !started)
        pending.remove(0, qsizetype(Utf8ByteOrderMark.size()));
    if (!pending.isEmpty()) estimateLine(pending); // the last line, without LF
}

int estimate(const QStringList& args, std::FILE* in, std::FILE* out) {
    const QString& command = args.constFirst();
    QCommandLineParser parser;
    parser.setApplicationDescription(u"Prints the strength of each TEXT in whole bits, one number per line.\n"
                                     "Without a TEXT, estimates each line of standard input as it arrives.\n"
                                     "Texts and input are UTF-8."_s);
    const QCommandLineOption help = addHelpOption(parser);
    parser.addPositionalArgument(u"TEXT"_s, u"A text to estimate; put -- before texts that start with -."_s,
                                 u"[TEXT...]"_s);

    if (!parser.parse(args)) throw UsageError(parser.errorText(), command);
    if (parser.isSet(help)) {
        writeText(out, helpText(parser, command + u" [options] [TEXT...]"_s));
        finishOutput(out);
        return 0;
    }

    EstimateWriter writer(out);
    const QStringList texts = parser.positionalArguments();
    for (qsizetype i = 0; i < texts.size(); ++i)
        if (!isUtf8Text(texts[i]))
            throw UsageError(u"Text %1 is not valid UTF-8 text."_s.arg(i + 1), command);
    for (const QString& text : texts)
        writer.add(text);
    if (texts.isEmpty()) estimateLines(in, writer);
    writer.flush();
    return 0;
}

// The end of the main help, which quillon-cli's manual page shows too.
QString exitStatusAndExamples() {
    return u"\nExit status:\n"
           "  0  Success.\n"
           "  1  Failure: the options allow no password (no character to draw from, or a length\n"
           "     below the number of classes that --each-class must use), the rules allow none\n"
           "     or too few to be found, no length gives the bits of --min-bits, profiles.ini\n"
           "     cannot be read, or reading or writing failed.\n"
           "  2  Usage error: an unknown command or option, or a wrong value.\n"
           "\nExamples:\n"
           "  %1 generate -l 16 -n 5              Five passwords of 16 characters.\n"
           "  %1 generate --no-others -l 12       Digits and letters only.\n"
           "  %1 generate -k brantel -l 16        BrantelBrantel and two digits.\n"
           "  %1 generate -n 1000000 -o list.txt  A million, readable by you only.\n"
           "  %1 generate -l 12 --each-class      Each class at least once.\n"
           "  %1 generate -l 12 --no-look-alikes  Nothing that is easily misread.\n"
           "  %1 passphrase -w 7 --entropy        Seven words, and their bits.\n"
           "  %1 passphrase -s \" \" --capitalise   Capitalised words between spaces.\n"
           "  %1 passphrase --wordlist de         Words of the German list.\n"
           "  %1 estimate \"correct horse\"         The strength in whole bits.\n"
           "  %1 generate --min-bits 80           The shortest password of 80 bits.\n"
           "  %1 generate --rules \"maxlength: 12; required: digit; max-consecutive: 2\"\n"
           "                                       12 characters under a site's rules.\n"
           "  %1 profiles add Bank --rules \"minlength: 8; maxlength: 16; required: digit\"\n"
           "                                       Keeps a site's rules as a profile.\n"
           "  %1 generate --profile Bank -n 3     Three passwords under its rules.\n"_s.arg(ToolName);
}

int dispatch(const QStringList& args, std::FILE* in, std::FILE* out, std::FILE* err) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        u"Builds passwords and passphrases, and estimates the strength of passwords."_s);
    // Everything after the command belongs to the command.
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsPositionalArguments);
    const QCommandLineOption help = addHelpOption(parser);
    const QCommandLineOption version(u"version"_s, u"Displays version information."_s);
    parser.addOption(version);

    if (!parser.parse(args)) throw UsageError(parser.errorText(), ToolName);
    if (parser.isSet(help)) {
        writeText(out, helpText(parser, ToolName + u" [options] <command> [command options]"_s) +
                           u"\nCommands:\n"
                           "  generate    Builds passwords.\n"
                           "  passphrase  Builds passphrases of random words.\n"
                           "  wordlists   Lists the word lists that the system offers.\n"
                           "  estimate    Estimates the strength of passwords in bits.\n"
                           "  profiles    Lists, adds and removes profiles of password rules.\n"
                           "\nRun '%1 <command> --help' for the options of a command.\n"_s.arg(ToolName));
        writeText(out, exitStatusAndExamples());
        finishOutput(out);
        return 0;
    }
    if (parser.isSet(version)) {
        loadIdentity(executablePath());
        writeText(out, ToolName + u' ' + AppVersion + u'\n');
        finishOutput(out);
        return 0;
    }

    QStringList rest = parser.positionalArguments();
    if (rest.isEmpty()) throw UsageError(u"No command given."_s, ToolName);
    const QString command = rest.takeFirst();
    rest.prepend(ToolName + u' ' + command);
    if (command == "generate"_L1) return generate(rest, out, err);
    if (command == "passphrase"_L1) return passphrase(rest, out, err);
    if (command == "estimate"_L1) return estimate(rest, in, out);
    if (command == "wordlists"_L1) return wordLists(rest, out, err);
    if (command == "profiles"_L1) return profiles(rest, out, err);
    throw UsageError(u"Unknown command '%1'."_s.arg(command), ToolName);
}
} // namespace

int runCli(const QList<QByteArray>& args, std::FILE* in, std::FILE* out, std::FILE* err) {
    try {
        QStringList texts;
        for (const QByteArray& arg : args)
            texts.append(decodeArgument(arg));
        return dispatch(texts, in, out, err);
    } catch (const UsageError& e) {
        report(err, u"%1: %2\nTry '%3 --help' for more information."_s.arg(
                        ToolName, QString::fromUtf8(e.what()), e.command));
        return 2;
    } catch (const std::exception& e) {
        report(err, ToolName + u": "_s + QString::fromUtf8(e.what()));
        return 1;
    }
}
