/*
 * Holds what the commands on profiles and sites share: finding and opening profiles.ini, reading
 * rules, looking up a known site and working out the bits. Failures are handled in two ways.
 * openProfiles, readRules and knownSiteRules let an exception end the command, while rulesFigure
 * returns the reason as text, so that one bad entry does not stop a listing.
 */
#include "cli/siterules.h"

#include "base/datafolder.h"
#include "base/identity.h"
#include "cli/arguments.h"
#include "cli/output.h"
#include "engine/request.h"
#include "engine/sites.h"
#include "platform/folders.h"

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace cli {
QString profilesPath() {
    DataFolderPlaces places;
    places.named = qEnvironmentVariable(DataFolderVariable);
    // An empty variable counts as unset. When it names a folder, the other places stay empty and
    // the identity is not loaded.
    if (places.named.isEmpty()) {
        // The identity has to be loaded first, as the next line copies AppCompanyName and
        // AppProductName into places.
        loadIdentity(executablePath());
        places = {{}, executableFolder(), roamingDataFolder(), AppCompanyName, AppProductName};
    }
    // The file name is appended without a slash, so this relies on dataFolder returning a path
    // that ends in one.
    return dataFolder(places, DataFolderUser::CommandLine) + u"profiles.ini"_s;
}

ProfileStore openProfiles(std::FILE* err) {
    ProfileStore store(profilesPath());
    // A store with a problem is never handed to the caller; duplicate sections are only reported,
    // and the store stays usable.
    if (!store.problem().isEmpty()) throw std::runtime_error(store.problem().toStdString());
    if (const QString notice = store.duplicatesNotice(); !notice.isEmpty())
        report(err, ToolName + u": "_s + notice);
    return store;
}

PasswordRules readRules(const QString& text, std::FILE* err) {
    QStringList skipped;
    QString dropped;
    // parseRules fills skipped and dropped as it goes. Neither stops the reading: the rules
    // returned are those without the parts named below.
    PasswordRules rules = parseRules(text, &skipped, &dropped);
    for (const QString& name : std::as_const(skipped))
        report(err, u"%1: unknown rules property '%2' skipped"_s.arg(ToolName, name));
    if (!dropped.isEmpty())
        report(err, u"%1: left out of the rules' sets, as not printable ASCII: %2"_s.arg(
                        ToolName, droppedCharactersText(dropped)));
    return rules;
}

QString knownSiteRules(const QString& domain, const QString& option, const QString& command) {
    const std::optional<SiteRules> site = findSite(domain);
    // option goes into the message as it is, so callers pass it with its dashes, as in "--site".
    // The domain is cut to 100 characters to keep the message short.
    if (!site)
        throw UsageError(u"Invalid value '%1' for %2: no rules are known for that site or a domain above it "
                         "(see '%3 sites')."_s.arg(domain.left(100), option, ToolName),
                         command);
    return site->rules;
}

QString rulesFigure(const QString& text) {
    try {
        GenerationRequest request;
        request.rules = std::make_shared<const PasswordRules>(parseRules(text));
        const PasswordOptions options = request.resolve();
        const double bits = RuledDraw(*options.rules, options.length).entropy();
        return u"%1 bits at %2 characters"_s.arg(bits, 0, 'f', 2).arg(options.length);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    }
}

// The text goes through arg, so a percent sign followed by a digit in a new example would be taken
// for a placeholder.
QString rulesDescription() {
    return u"RULES are a site's password rules in the syntax that browsers share: properties\n"
           "separated by ';', each 'name: value': minlength: N, maxlength: N, required: CLASSES\n"
           "(at least one of these; each required property must be met), allowed: CLASSES,\n"
           "max-consecutive: N (no run of more than N identical characters). CLASSES are\n"
           "comma-separated: upper, lower, digit, special (printable ASCII that is neither\n"
           "letter nor digit, the space included), ascii-printable, unicode (drawn as\n"
           "ascii-printable), and sets in brackets such as [-().&@?'#,/\"+] ('-' only first, ']'\n"
           "only last; a character outside printable ASCII is left out of a set, and named on\n"
           "standard error). An empty value ('required: ;') and the number 0 are no rule.\n"
           "Passwords under rules have 1 to %1 characters and are drawn from the required and\n"
           "allowed classes (all of ascii-printable when none is named), each password that\n"
           "meets the rules equally likely; --entropy gives log2 of their exact number. Names\n"
           "are case-insensitive; an unknown property is named on standard error and skipped.\n"
           "'%2 sites' lists the rules of the sites that Quillon knows (from the\n"
           "password-manager-resources project), which --site takes by domain.\n"
           "Examples: \"minlength: 8; maxlength: 16; required: lower; required: upper;\n"
           "required: digit; required: [-().&@?'#,/\"+]; max-consecutive: 2\" and\n"
           "\"minlength: 12; required: lower, upper; required: digit; allowed: [-_.!]\".\n"_s
               .arg(MaxRulesLength)
               .arg(ToolName);
}
} // namespace cli
