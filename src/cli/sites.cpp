/*
 * Lists the known sites, either all of them or those whose domain fits a pattern, and prints the
 * rules and bits of each unless the domains alone are wanted. The pattern is read in one of two
 * ways, depending on whether it holds a wildcard, and that choice is made once before the loop.
 * The exit status tells a script whether anything was listed.
 */
#include "engine/sites.h"
#include "cli/arguments.h"
#include "cli/commands.h"
#include "cli/output.h"
#include "cli/siterules.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace cli {
int sites(const QStringList& args, std::FILE* out, std::FILE* err) {
    const QString& command = args.constFirst();
    QCommandLineParser parser;
    parser.setApplicationDescription(
        u"Lists the sites whose password rules Quillon knows, one a line: the domain, its rules and\n"
        "the bits of a password at the length the rules give, separated by tabs. PATTERN keeps the\n"
        "domains that hold it, or that match it whole where it has the wildcards * and ?; letter\n"
        "case does not matter. 'generate --site DOMAIN' builds passwords under a site's rules\n"
        "(a domain without rules of its own takes those of the nearest domain above it), and\n"
        "'profiles add NAME --site DOMAIN' keeps them as a profile. The rules come from the\n"
        "password-manager-resources project (MIT licence), shipped with Quillon.\n\n"_s +
        rulesDescription());
    const QCommandLineOption domains(u"domains"_s, u"Lists the domains alone."_s);
    parser.addOption(domains);
    parser.addPositionalArgument(u"pattern"_s, u"Lists only the sites whose domain it matches."_s,
                                 u"[PATTERN]"_s);
    const QCommandLineOption help = addHelpOption(parser);
    if (!parser.parse(args)) throw UsageError(parser.errorText(), command);
    if (parser.isSet(help)) {
        writeText(out, helpText(parser, command + u" [options] [PATTERN]"_s));
        finishOutput(out);
        return 0;
    }
    const QStringList rest = parser.positionalArguments();
    if (rest.size() > 1) throw UsageError(u"Unexpected argument '%1'."_s.arg(rest.at(1)), command);
    const QString pattern = rest.isEmpty() ? QString() : rest.constFirst();
    if (!isUtf8Text(pattern)) throw UsageError(u"The pattern is not valid UTF-8 text."_s, command);
    const bool wildcards = pattern.contains(u'*') || pattern.contains(u'?');
    const QRegularExpression whole(wildcards ? QRegularExpression::wildcardToRegularExpression(pattern)
                                             : QString(),
                                   QRegularExpression::CaseInsensitiveOption);
    int listed = 0;
    for (const SiteRules& site : knownSites()) {
        // A plain pattern may stand anywhere in the domain. With no argument the pattern is empty,
        // and as an empty string is contained in every string, all the sites are listed.
        if (wildcards ? !whole.match(site.domain).hasMatch()
                      : !site.domain.contains(pattern, Qt::CaseInsensitive))
            continue;
        ++listed;
        // With --domains the bits are not worked out at all, which spares a calculation for each
        // site.
        if (parser.isSet(domains))
            writeText(out, site.domain + u'\n');
        else
            writeText(out, site.domain + u'\t' + site.rules + u'\t' + rulesFigure(site.rules) + u'\n');
    }
    finishOutput(out);
    // Finding nothing is not wrong usage, so it gives a message and status 1 instead of a
    // UsageError.
    if (listed > 0) return 0;
    report(err, u"%1: no known site matches '%2'."_s.arg(ToolName, pattern.left(100)));
    return 1;
}
} // namespace cli
