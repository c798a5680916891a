#pragma once

#include "base/profiles.h"
#include "engine/rules.h"

#include <QString>

#include <cstdio>

namespace cli {
// profiles.ini, in the data folder that both programs share (base/datafolder.h).
QString profilesPath();

// The profiles, or a failure naming why profiles.ini cannot be read.
ProfileStore openProfiles();

// Reads a rules text; the properties it skips are named on err.
PasswordRules readRules(const QString& text, std::FILE* err);

// The syntax of rules, for the help of the commands that take them.
QString rulesDescription();
} // namespace cli
