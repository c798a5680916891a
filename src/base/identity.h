#pragma once

#include <QString>

// The identity texts of the program, derived once at start and read-only afterwards.
extern QString AppCompanyName;
extern QString AppProductName;
extern QString AppTitle;   // AppCompanyName + " - " + AppProductName
extern QString AppVersion; // "major.minor" of the file version

// The application's own title: the caption of the standard error box.
inline constexpr char ApplicationTitle[] = "Quillon";

// Sets the identity texts from the version block of the executable at path.
void loadIdentity(const QString& executablePath);
