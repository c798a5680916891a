#include "cli/siterules.h"

#include "base/datafolder.h"
#include "base/identity.h"
#include "cli/output.h"
#include "platform/folders.h"

#include <QDir>

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace cli {
QString profilesPath() {
    QString folder = qEnvironmentVariable(DataFolderVariable);
    if (folder.isEmpty()) {
        loadIdentity(executablePath());
        folder = userDataFolder(roamingDataFolder(), AppCompanyName, AppProductName);
    }
    return QDir(folder).filePath(u"profiles.ini"_s);
}

ProfileStore openProfiles(std::FILE* err) {
    ProfileStore store(profilesPath());
    if (!store.problem().isEmpty()) throw std::runtime_error(store.problem().toStdString());
    if (const QString notice = store.duplicatesNotice(); !notice.isEmpty())
        report(err, ToolName + u": "_s + notice);
    return store;
}

PasswordRules readRules(const QString& text, std::FILE* err) {
    QStringList skipped;
    PasswordRules rules = parseRules(text, &skipped);
    for (const QString& name : std::as_const(skipped))
        report(err, u"%1: unknown rules property '%2' skipped"_s.arg(ToolName, name));
    return rules;
}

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
} // namespace cli
