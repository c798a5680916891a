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

// The per-user data folder, <roaming>/<company>/<product>/, whether or not it exists yet.
QString userDataFolder(const QString& roamingFolder, const QString& company, const QString& product);

// The environment variable that names the data folder of both programs.
inline constexpr char DataFolderVariable[] = "QUILLON_DATA_FOLDER";

// Where a program looks for its data folder.
struct DataFolderPlaces {
    QString named;            // what QUILLON_DATA_FOLDER names; empty: not set
    QString executableFolder; // the program's own folder
    QString roamingFolder;    // the per-user configuration folder
    QString company;
    QString product;
};

// Who asks: the window makes its data folder where none is yet; quillon-cli only reads
// and changes files where they are.
enum class DataFolderUser { Window, CommandLine };

// The data folder of both programs, ending with "/", where settings.ini and profiles.ini
// are kept: the folder that QUILLON_DATA_FOLDER names when it is set; else the folder
// beside the program when a settings.ini or profiles.ini is there (a portable copy in
// use); else, for the window, chooseDataFolder's (its own folder when a file can be made
// there, so that a new portable copy is used as one); else the per-user folder.
QString dataFolder(const DataFolderPlaces& places, DataFolderUser user);
