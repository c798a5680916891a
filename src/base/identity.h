#pragma once

#include <QString>

// The identity texts of the program, read from the version block of the running
// executable. loadIdentity sets them once, on the window thread: in the main window's
// FormCreate, before anything reads them (the title, the data folder, the About and
// feedback windows, the update check's setup), and in quillon-cli for --version. Until
// then they are empty; afterwards they are only read.
extern QString AppCompanyName;
extern QString AppProductName;
extern QString AppTitle;   // AppCompanyName + " - " + AppProductName
extern QString AppVersion; // "major.minor" of the file version

// The application's own title: the caption of the standard error box.
inline constexpr char ApplicationTitle[] = "Quillon";

// Sets the identity texts from the version block of the executable at path.
void loadIdentity(const QString& executablePath);
