#pragma once

#include "base/profiles.h"
#include "engine/rules.h"

#include <QString>
#include <QStringList>

#include <cstdio>

namespace cli {
// profiles.ini, in the data folder that both programs share (base/datafolder.h).
QString profilesPath();

// The profiles, or a failure naming why profiles.ini cannot be read; sections of the
// file that are not used (a name that an earlier one has in another letter case) are
// named on err.
ProfileStore openProfiles(std::FILE* err);

// Reads a rules text; the properties it skips and the characters it drops from sets are
// named on err.
PasswordRules readRules(const QString& text, std::FILE* err);

// The rules text of the known site for domain (or its parent domain); a usage error of
// command naming option when none is known.
QString knownSiteRules(const QString& domain, const QString& option, const QString& command);

// The bits of a password under rules at the length they give, or why they give none.
QString rulesFigure(const QString& rules);

// The syntax of rules, for the help of the commands that take them.
QString rulesDescription();
} // namespace cli
