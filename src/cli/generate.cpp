#include "cli/arguments.h"
#include "cli/commands.h"
#include "cli/listoptions.h"
#include "cli/output.h"
#include "cli/siterules.h"
#include "engine/passwordlist.h"
#include "engine/rules.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace cli {
namespace {
// The longest password: a few megabytes of buffers even with a generating thread on
// each of many cores.
constexpr int MaxLength = 1'000'000;

// The rules that --rules gives, those of the profile that --profile names or those of the
// known site that --site names.
PasswordRules chosenRules(const QCommandLineParser& parser, const QCommandLineOption& rulesText,
                          const QCommandLineOption& profile, const QCommandLineOption& site,
                          const QString& command, std::FILE* err) {
    if (parser.isSet(site))
        return readRules(knownSiteRules(textValue(parser, site, command), u"--site"_s, command), err);
    if (parser.isSet(profile)) {
        const QString name = textValue(parser, profile, command);
        const std::optional<Profile> found = openProfiles(err).find(name);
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

// True when the options give one password only, whatever the length: one character to
// draw from.
bool allowOnePasswordOnly(PasswordOptions options) {
    options.length = 2;
    try {
        const PasswordBuilder builder(options);
        return !builder.empty() && builder.entropy() <= 0;
    } catch (const OptionsRefused&) {
        return false;
    }
}
} // namespace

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
        u"\nWhen the options allow no password, no file is written.\n\n"_s + rulesDescription());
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
    const QCommandLineOption site(u"site"_s,
                                  u"Builds passwords that meet the rules of the known site DOMAIN, or of the "
                                  "nearest domain above it that has rules (see 'sites')."_s,
                                  u"DOMAIN"_s);
    const QCommandLineOption minBits(u"min-bits"_s, u"Uses the shortest length whose bits reach N."_s,
                                     u"N"_s);
    const ListOptions list(u"passwords"_s);
    parser.addOptions({length, noDigits, noLower, noUpper, noOthers, others, keyword, noLookAlikes, eachClass,
                       rulesText, profile, site, minBits});
    list.addTo(parser);
    if (parseCommand(parser, args, u"[options]"_s, out)) return 0;

    if (parser.isSet(length) && parser.isSet(minBits))
        throw UsageError(u"--length and --min-bits cannot be used together."_s, command);
    if (parser.isSet(keyword) && parser.isSet(minBits))
        throw UsageError(u"--keyword and --min-bits cannot be used together."_s, command);
    if (parser.isSet(rulesText) && parser.isSet(profile))
        throw UsageError(u"--rules and --profile cannot be used together."_s, command);
    for (const QCommandLineOption* o : {&rulesText, &profile})
        if (parser.isSet(site) && parser.isSet(*o))
            throw UsageError(u"--site and --%1 cannot be used together."_s.arg(o->names().constFirst()),
                             command);
    const double wantedBits =
        parser.isSet(minBits) ? double(numberValue(parser, minBits, 1, 100'000, command)) : 0;
    if (parser.isSet(rulesText) || parser.isSet(profile) || parser.isSet(site)) {
        for (const QCommandLineOption* o :
             {&noDigits, &noLower, &noUpper, &noOthers, &others, &keyword, &noLookAlikes, &eachClass})
            if (parser.isSet(*o))
                throw UsageError(u"--%1 cannot be used with rules."_s.arg(o->names().constLast()), command);
        PasswordRules rules = chosenRules(parser, rulesText, profile, site, command, err);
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
        report(err, ToolName + u": warning: --keyword on the command line can be read by every user of "
                               "this machine while the program runs (in /proc), and every password "
                               "holds the keyword."_s);
    }
    if (wantedBits > 0) {
        const std::optional<int> shortest = shortestLengthForBits(options, wantedBits, MaxLength);
        if (!shortest)
            throw OptionsRefused(
                (u"No length up to %1 gives %2 bits with these options."_s.arg(MaxLength).arg(wantedBits) +
                 (allowOnePasswordOnly(options) ? u" They allow one password only, of 0 bits at any length."_s
                                                : QString()))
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
} // namespace cli
