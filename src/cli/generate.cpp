/*
 * Turns the command line of generate into a GenerationRequest and writes the passwords that it
 * asks for. GenerateOptions describes the options to the parser; once that has parsed,
 * refuseClashes() rejects combinations that contradict each other, and only then does requestOf()
 * read the values, with chosenRules() fetching the rules if some are wanted. The request resolves
 * to the PasswordOptions that the generator is built from. Wrong values leave as a UsageError,
 * other failures as the exception they came as.
 */
#include "cli/arguments.h"
#include "cli/commands.h"
#include "cli/listoptions.h"
#include "cli/output.h"
#include "cli/siterules.h"
#include "engine/passwordlist.h"
#include "engine/request.h"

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
    // requestOf() calls this only when one of the three options is set, and refuseClashes() has
    // already ruled out two at once. The order of the tests therefore decides nothing, and what is
    // left at the end is --rules.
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
    // The text of --rules was typed on the command line, so a RulesError here is a usage error.
    // One from a profile's or a site's rules passes through unchanged.
    try {
        return readRules(textValue(parser, rulesText, command), err);
    } catch (const RulesError& e) {
        throw UsageError(QString::fromUtf8(e.what()), command);
    }
}

// The options of generate.
struct GenerateOptions {
    // Where an option has two names, the long one stands last, because the error messages take
    // names().constLast(): swapped, they would speak of --l instead of --length. The defaults in
    // the help come from defaultPasswordOptions(), so they follow a change there.
    GenerateOptions()
        : length({u"l"_s, u"length"_s},
                 u"Length of each password, 1 to %1 (default %2)."_s.arg(MaxLength).arg(
                     defaultPasswordOptions().length),
                 u"N"_s),
          noDigits(u"no-digits"_s, u"Leaves the digits out."_s),
          noLower(u"no-lower"_s, u"Leaves the lower-case letters out."_s),
          noUpper(u"no-upper"_s, u"Leaves the upper-case letters out."_s),
          noOthers(u"no-others"_s, u"Leaves the other characters out."_s),
          others(u"others"_s,
                 u"The other characters (default %1)."_s.arg(defaultPasswordOptions().othersText), u"TEXT"_s),
          keyword({u"k"_s, u"keyword"_s}, u"Builds memorable passwords from WORD."_s, u"WORD"_s),
          noLookAlikes(u"no-look-alikes"_s,
                       u"Leaves out characters that are easily taken for others (see above)."_s),
          eachClass(u"each-class"_s, u"Uses each chosen class at least once in every "
                                     "password; the length must be at least the number of classes."_s),
          rulesText(u"rules"_s, u"Builds passwords that meet RULES (see above)."_s, u"RULES"_s),
          profile(u"profile"_s, u"Builds passwords that meet the rules of profile NAME."_s, u"NAME"_s),
          site(u"site"_s,
               u"Builds passwords that meet the rules of the known site DOMAIN, or of the "
               "nearest domain above it that has rules (see 'sites')."_s,
               u"DOMAIN"_s),
          minBits(u"min-bits"_s, u"Uses the shortest length whose bits reach N."_s, u"N"_s),
          list(u"passwords"_s) {}

    // A new option needs a place in this list besides its member and initialiser; without it the
    // parser would refuse the option as unknown.
    void addTo(QCommandLineParser& parser) const {
        parser.addOptions({length, noDigits, noLower, noUpper, noOthers, others, keyword, noLookAlikes,
                           eachClass, rulesText, profile, site, minBits});
        list.addTo(parser);
    }

    // These hold names and descriptions, not what the user gave: that stays in the parser, which
    // looks it up by an option's names.
    QCommandLineOption length, noDigits, noLower, noUpper, noOthers, others, keyword, noLookAlikes, eachClass;
    QCommandLineOption rulesText, profile, site, minBits;
    ListOptions list;
};

QString generateDescription() {
    // arg() works on the first literal only, so a percent sign in the texts appended after it is
    // left alone.
    return u"Builds passwords, one per line, from the digits, the lower-case and upper-case letters\n"
           "and the other characters; with a keyword, memorable passwords: the keyword repeated,\n"
           "padded with digits 1 to 9.\n"
           "--no-look-alikes leaves out %1 from the characters.\n"_s.arg(lookAlikesText()) +
           ListOptions::description(u"passwords"_s) +
           u"\nWhen the options allow no password, no file is written.\n\n"_s + rulesDescription();
}

// The options that cannot be used together, and those that rules leave no room for.
void refuseClashes(const QCommandLineParser& parser, const GenerateOptions& g, const QString& command) {
    // Both settle the length, one by fixing it and the other by searching for it.
    if (parser.isSet(g.length) && parser.isSet(g.minBits))
        throw UsageError(u"--length and --min-bits cannot be used together."_s, command);
    if (parser.isSet(g.keyword) && parser.isSet(g.minBits))
        throw UsageError(u"--keyword and --min-bits cannot be used together."_s, command);
    if (parser.isSet(g.rulesText) && parser.isSet(g.profile))
        throw UsageError(u"--rules and --profile cannot be used together."_s, command);
    // With the test of --rules against --profile above, this covers the three possible pairs of
    // rule sources.
    for (const QCommandLineOption* o : {&g.rulesText, &g.profile})
        if (parser.isSet(g.site) && parser.isSet(*o))
            throw UsageError(u"--site and --%1 cannot be used together."_s.arg(o->names().constFirst()),
                             command);
    // Without rules the character options combine freely. With rules, --length, --min-bits and the
    // list options remain allowed, as the loop below does not name them.
    if (!parser.isSet(g.rulesText) && !parser.isSet(g.profile) && !parser.isSet(g.site)) return;
    // requestOf() returns before it reads any of these when there are rules, so without this check
    // they would be ignored silently.
    for (const QCommandLineOption* o : {&g.noDigits, &g.noLower, &g.noUpper, &g.noOthers, &g.others,
                                        &g.keyword, &g.noLookAlikes, &g.eachClass})
        if (parser.isSet(*o))
            throw UsageError(u"--%1 cannot be used with rules."_s.arg(o->names().constLast()), command);
}

// The request that the options make.
GenerationRequest requestOf(const QCommandLineParser& parser, const GenerateOptions& g,
                            const QString& command, std::FILE* err) {
    GenerationRequest request;
    // The same limit that --length is checked against below.
    request.longest = MaxLength;
    PasswordOptions& options = request.options;
    // Read ahead of the branch for rules, since --min-bits works with and without them.
    if (parser.isSet(g.minBits))
        request.bitsWanted = double(numberValue(parser, g.minBits, 1, 100'000, command));
    if (parser.isSet(g.rulesText) || parser.isSet(g.profile) || parser.isSet(g.site)) {
        request.rules = std::make_shared<const PasswordRules>(
            chosenRules(parser, g.rulesText, g.profile, g.site, command, err));
        if (parser.isSet(g.length))
            request.length = int(numberValue(parser, g.length, 1, MaxLength, command));
        // The rules take the place of the character options, so request.options keeps its
        // defaults.
        return request;
    }
    if (parser.isSet(g.length)) request.length = int(numberValue(parser, g.length, 1, MaxLength, command));
    // The switches are negative on the command line and positive in the options: --no-digits makes
    // digits false, and a class that is not mentioned stays in.
    options.digits = !parser.isSet(g.noDigits);
    options.lower = !parser.isSet(g.noLower);
    options.upper = !parser.isSet(g.noUpper);
    options.others = !parser.isSet(g.noOthers);
    options.noLookAlikes = parser.isSet(g.noLookAlikes);
    options.eachClass = parser.isSet(g.eachClass);
    if (parser.isSet(g.others)) options.othersText = textValue(parser, g.others, command);
    if (parser.isSet(g.keyword)) {
        options.mode = PasswordMode::Memorable;
        options.keyword = oneLineValue(parser, g.keyword, command);
        // oneLineValue() lets an empty text through, but there would be nothing to repeat.
        if (options.keyword.isEmpty())
            throw UsageError(u"Invalid value '' for --keyword: it must not be empty."_s, command);
        // Comes after the checks, so that a refused keyword gives its error alone.
        report(err, ToolName + u": warning: --keyword on the command line can be read by every user of "
                               "this machine while the program runs (in /proc), and every password "
                               "holds the keyword."_s);
    }
    return request;
}

// What follows the message when the options allow no password: whether it was the
// look-alikes' removal that emptied the characters.
QString emptyReason(const PasswordOptions& options) {
    // Without --no-look-alikes, or with rules, the removal cannot be named as the cause.
    if (!options.noLookAlikes || options.rules) return {};
    // Builds the same options once more with the look-alikes kept. If that is empty too, as when
    // every class is switched off, something else is to blame and no reason is given.
    PasswordOptions kept = options;
    kept.noLookAlikes = false;
    if (PasswordBuilder(kept).empty()) return {};
    return u" (--no-look-alikes left out every character: %1)"_s.arg(lookAlikesText());
}

// True when the options give one password only, whatever the length: one character to
// draw from.
bool allowOnePasswordOnly(PasswordOptions options) {
    // options is a copy, so the caller's length stays. Length 2 is enough to tell: drawing freely
    // from 'a' gives only 'aa', 0 bits, while 'a' and 'b' give four passwords, 2 bits.
    options.length = 2;
    try {
        const PasswordBuilder builder(options);
        return !builder.empty() && builder.entropy() <= 0;
    } catch (const OptionsRefused&) {
        // Options refused at this length count as a no, which leaves the caller with its first
        // message.
        return false;
    }
}
} // namespace

int generate(const QStringList& args, std::FILE* out, std::FILE* err) {
    const QString& command = args.constFirst();
    QCommandLineParser parser;
    parser.setApplicationDescription(generateDescription());
    const GenerateOptions g;
    g.addTo(parser);
    // Help ends the command before clashes are looked for, so it shows even beside options that
    // exclude each other.
    if (parseCommand(parser, args, u"[options]"_s, out)) return 0;
    refuseClashes(parser, g, command);
    const GenerationRequest request = requestOf(parser, g, command, err);
    PasswordOptions options;
    try {
        options = request.resolve();
    } catch (const OptionsRefused& e) {
        // A length that the rules do not allow is a wrong value of --length.
        const auto why = e.reason();
        // Only a length that the user gave can be blamed on --length; without one the refusal goes
        // on as it is.
        if (request.length && (why == OptionsRefused::Reason::LengthMustBe ||
                               why == OptionsRefused::Reason::LengthMustBeWithin)) {
            const QList<double>& n = e.numbers();
            // The value has passed numberValue(), so it holds no % that the later arg() calls
            // could take for a marker. If numbers() has a single entry, first and last are the
            // same, and the message reads '8 to 8'.
            throw UsageError(u"Invalid value '%1' for --length: the rules allow %2 to %3 characters."_s
                                 .arg(parser.value(g.length))
                                 .arg(n.constFirst())
                                 .arg(n.constLast()),
                             command);
        }
        // No length gives the bits: say why when no length can.
        if (request.bitsWanted > 0 && !request.rules && allowOnePasswordOnly(request.options))
            throw std::runtime_error(std::string(e.what()) +
                                     " They allow one password only, of 0 bits at any length.");
        // Passes on the same exception, with its type and message, for every refusal not explained
        // above.
        throw;
    }
    // Worked out even when there are passwords to write. emptyReason() does not test whether
    // options are empty, so its text is true only for options that allow no password.
    const QString whyEmpty = emptyReason(options);
    return writePasswords(BulkGenerator(options), parser, g.list, command, out, err, whyEmpty);
}
} // namespace cli
