#pragma once

#include <QString>

// True when a new file can be created in folder; leaves no file behind. A file
// "chk.tmp" already there counts as not portable.
bool IsPortableFolder(const QString& folder);

// The data folder, ending with "/": the executable's folder for a portable copy,
// else <roaming>/<company>/<product>, created with any missing level of <roaming>,
// owner-only (failures ignored). When the system reports no per-user folder, the
// executable's folder is used all the same.
QString chooseDataFolder(const QString& executableFolder, const QString& roamingFolder,
                         const QString& company, const QString& product);

// The per-user data folder, <roaming>/<company>/<product>/, whether or not it exists yet:
// where quillon-cli finds profiles.ini (an installed window uses the same folder).
QString userDataFolder(const QString& roamingFolder, const QString& company, const QString& product);
