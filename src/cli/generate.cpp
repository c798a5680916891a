#include "cli/arguments.h"
#include "cli/commands.h"
#include "cli/listoptions.h"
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
} // namespace

int generate(const QStringList& args, std::FILE* out, std::FILE* err) {
    const QString& command = args.constFirst();
    PasswordOptions options = defaultPasswordOptions();

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QCoreApplication::translate(
            "quillon-cli",
            "Builds passwords, one per line, from the digits, the lower-case and upper-case letters\n"
            "and the other characters; with a keyword, memorable passwords: the keyword repeated,\n"
            "padded with digits 1 to 9.\n"
            "--no-look-alikes leaves out %1 from the characters.\n")
            .arg(lookAlikesText()) +
        ListOptions::description(QCoreApplication::translate("quillon-cli", "passwords")) +
        QCoreApplication::translate("quillon-cli",
                                    "\nWhen the options allow no password, no file is written.\n\n") +
        rulesDescription());
    const QCommandLineOption length(
        {u"l"_s, u"length"_s},
        QCoreApplication::translate("quillon-cli", "Length of each password, 1 to %1 (default %2).")
            .arg(MaxLength)
            .arg(options.length),
        u"N"_s);
    const QCommandLineOption noDigits(u"no-digits"_s,
                                      QCoreApplication::translate("quillon-cli", "Leaves the digits out."));
    const QCommandLineOption noLower(
        u"no-lower"_s, QCoreApplication::translate("quillon-cli", "Leaves the lower-case letters out."));
    const QCommandLineOption noUpper(
        u"no-upper"_s, QCoreApplication::translate("quillon-cli", "Leaves the upper-case letters out."));
    const QCommandLineOption noOthers(
        u"no-others"_s, QCoreApplication::translate("quillon-cli", "Leaves the other characters out."));
    const QCommandLineOption others(
        u"others"_s,
        QCoreApplication::translate("quillon-cli", "The other characters (default %1).")
            .arg(options.othersText),
        u"TEXT"_s);
    const QCommandLineOption keyword(
        {u"k"_s, u"keyword"_s},
        QCoreApplication::translate("quillon-cli", "Builds memorable passwords from WORD."), u"WORD"_s);
    const QCommandLineOption noLookAlikes(
        u"no-look-alikes"_s,
        QCoreApplication::translate("quillon-cli",
                                    "Leaves out characters that are easily taken for others (see above)."));
    const QCommandLineOption eachClass(
        u"each-class"_s, QCoreApplication::translate(
                             "quillon-cli", "Uses each chosen class at least once in every "
                                            "password; the length must be at least the number of classes."));
    const QCommandLineOption rulesText(
        u"rules"_s,
        QCoreApplication::translate("quillon-cli", "Builds passwords that meet RULES (see above)."),
        u"RULES"_s);
    const QCommandLineOption profile(
        u"profile"_s,
        QCoreApplication::translate("quillon-cli", "Builds passwords that meet the rules of profile NAME."),
        u"NAME"_s);
    const QCommandLineOption site(
        u"site"_s,
        QCoreApplication::translate(
            "quillon-cli", "Builds passwords that meet the rules of the known site DOMAIN, or of the "
                           "nearest domain above it that has rules (see 'sites')."),
        u"DOMAIN"_s);
    const QCommandLineOption minBits(
        u"min-bits"_s,
        QCoreApplication::translate("quillon-cli", "Uses the shortest length whose bits reach N."), u"N"_s);
    const ListOptions list(QCoreApplication::translate("quillon-cli", "passwords"));
    parser.addOptions({length, noDigits, noLower, noUpper, noOthers, others, keyword, noLookAlikes, eachClass,
                       rulesText, profile, site, minBits});
    list.addTo(parser);
    if (parseCommand(parser, args, QCoreApplication::translate("quillon-cli", "[options]"), out)) return 0;

    if (parser.isSet(length) && parser.isSet(minBits))
        throw UsageError(
            QCoreApplication::translate("quillon-cli", "--length and --min-bits cannot be used together."),
            command);
    if (parser.isSet(keyword) && parser.isSet(minBits))
        throw UsageError(
            QCoreApplication::translate("quillon-cli", "--keyword and --min-bits cannot be used together."),
            command);
    if (parser.isSet(rulesText) && parser.isSet(profile))
        throw UsageError(
            QCoreApplication::translate("quillon-cli", "--rules and --profile cannot be used together."),
            command);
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
} // namespace cli
