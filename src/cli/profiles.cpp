/*
 * Lists, saves and removes profiles. The help is handled first, then the action is taken off the
 * positional arguments and what is left must be one name. The store is changed only after the
 * checks of the chosen action have passed, so a refused command leaves the saved profiles as they
 * were. Results go to standard output, while notices about replaced profiles and skipped rules go
 * to the error stream.
 */
#include "base/profiles.h"
#include "base/datafolder.h"
#include "base/identity.h"
#include "cli/arguments.h"
#include "cli/commands.h"
#include "cli/output.h"
#include "cli/siterules.h"
#include "engine/passwordbuilder.h"
#include "engine/rules.h"
#include "platform/folders.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace cli {
int profiles(const QStringList& args, std::FILE* out, std::FILE* err) {
    const QString& command = args.constFirst();
    // Comes before the parser is set up because the help text below contains AppCompanyName and
    // AppProductName.
    loadIdentity(executablePath());
    QCommandLineParser parser;
    parser.setApplicationDescription(
        u"Lists the saved profiles, one a line: name, rules and the bits of a password at the\n"
        "length the rules give, separated by tabs. 'add' saves a profile, replacing one of the\n"
        "same name (names match without regard to letter case) and saying so on standard\n"
        "error; 'remove' deletes one.\n"
        "Profiles are kept in profiles.ini, in the data folder that Quillon's window uses too:\n"
        "the folder that the environment variable %1 names; else the folder of\n"
        "quillon-cli when a settings.ini or profiles.ini is there (a portable copy in use);\n"
        "else $XDG_CONFIG_HOME/%2/%3/ (~/.config/%2/%3/ without it), where an\n"
        "installed Quillon keeps them. Use 'generate --profile NAME' to build passwords under\n"
        "a profile's rules.\n"_s.arg(QLatin1StringView(DataFolderVariable), AppCompanyName, AppProductName) +
        rulesDescription());
    const QCommandLineOption rulesText(u"rules"_s, u"The rules of the profile that 'add' saves."_s,
                                       u"RULES"_s);
    const QCommandLineOption site(
        u"site"_s, u"'add' saves the rules of the known site DOMAIN (see 'sites')."_s, u"DOMAIN"_s);
    parser.addOptions({rulesText, site});
    parser.addPositionalArgument(u"action"_s, u"Nothing to list, 'add NAME' or 'remove NAME'."_s,
                                 u"[add NAME | remove NAME]"_s);
    const QCommandLineOption help = addHelpOption(parser);
    // parse takes the first element for the program's name, so the command's own name does not
    // turn up among the positional arguments. Unlike process, it returns on an error instead of
    // ending the program, which lets the error become a UsageError.
    if (!parser.parse(args)) throw UsageError(parser.errorText(), command);
    // Tested before the arguments are checked, so that "profiles add --help" works without a name.
    if (parser.isSet(help)) {
        writeText(out,
                  helpText(parser, command + u" [add NAME (--rules RULES | --site DOMAIN) | remove NAME]"_s));
        finishOutput(out);
        return 0;
    }
    QStringList rest = parser.positionalArguments();
    // Positions are counted from 1 among the positional arguments, the action included: in "add
    // NAME", NAME is argument 2.
    for (qsizetype i = 0; i < rest.size(); ++i)
        if (!isUtf8Text(rest[i]))
            throw UsageError(u"Argument %1 is not valid UTF-8 text."_s.arg(i + 1), command);
    const QString action = rest.isEmpty() ? QString() : rest.takeFirst();
    // An empty first argument lists the profiles just as a missing one does; other unknown words
    // are refused.
    if (action.isEmpty() || (action != "add"_L1 && action != "remove"_L1)) {
        if (!action.isEmpty()) throw UsageError(u"Unknown action '%1'."_s.arg(action), command);
        for (const QCommandLineOption* o : {&rulesText, &site})
            if (parser.isSet(*o))
                throw UsageError(u"--%1 belongs to 'add'."_s.arg(o->names().constFirst()), command);
        for (const Profile& p : openProfiles(err).profiles())
            writeText(out, p.name + u'\t' + p.rules + u'\t' + rulesFigure(p.rules) + u'\n');
        finishOutput(out);
        return 0;
    }
    // The action has already been taken out, so rest should hold the name alone. When it is
    // neither empty nor of size 1, it has at least two elements, which makes at(1) valid.
    if (rest.size() != 1)
        throw UsageError(rest.isEmpty() ? u"'%1' needs a profile name."_s.arg(action)
                                        : u"Unexpected argument '%1'."_s.arg(rest.at(1)),
                         command);
    const QString name = rest.constFirst();
    // Throws when the file has a problem, so neither action goes on to change a store that could
    // not be read.
    ProfileStore store = openProfiles(err);
    if (action == "remove"_L1) {
        for (const QCommandLineOption* o : {&rulesText, &site})
            if (parser.isSet(*o))
                throw UsageError(u"--%1 belongs to 'add'."_s.arg(o->names().constFirst()), command);
        // An unknown name is an error, so a mistyped one does not look like a successful removal.
        if (!store.find(name)) throw UsageError(u"There is no profile named '%1'."_s.arg(name), command);
        store.remove(name);
        return 0;
    }
    // Together these two checks leave exactly one source for the rules, on which the choice below
    // depends.
    if (parser.isSet(rulesText) && parser.isSet(site))
        throw UsageError(u"--rules and --site cannot be used together."_s, command);
    if (!parser.isSet(rulesText) && !parser.isSet(site))
        throw UsageError(u"'add' needs --rules or --site."_s, command);
    const QString text = parser.isSet(site)
                             ? knownSiteRules(textValue(parser, site, command), u"--site"_s, command)
                             : textValue(parser, rulesText, command);
    try {
        // Parsed only to check the rules and to name skipped parts on the error stream; the result
        // is dropped. What gets saved is the text as given, unknown properties included.
        readRules(text, err);
    } catch (const RulesError& e) {
        throw UsageError(QString::fromUtf8(e.what()), command);
    }
    // Done only once the rules have proved readable, so a refused 'add' creates no folder.
    createFolderPath(QFileInfo(store.fileName()).absolutePath()); // a fresh account has none yet
    // put returns the profile it displaced, if there was one. Its old rules are shown because they
    // are gone from the store, and the user can save them again from this message.
    if (const std::optional<Profile> replaced = store.put({name, text}))
        report(err, u"%1: replaced profile '%2', whose rules were: %3"_s.arg(ToolName, replaced->name,
                                                                             replaced->rules));
    QString figure = rulesFigure(text);
    // rulesFigure gives either a figure such as "51.41 bits at 12 characters" or an error message
    // that may already end in a full stop; this avoids two.
    if (!figure.endsWith(u'.')) figure += u'.';
    writeText(out, u"Saved profile '%1': %2\n"_s.arg(ProfileStore::checkedName(name), figure));
    finishOutput(out);
    return 0;
}
} // namespace cli
