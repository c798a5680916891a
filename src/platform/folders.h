#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The folder of the running executable, without a trailing delimiter.
QString executableFolder();
// The full path of the running executable.
QString executablePath();
// The per-user folder for configuration that follows the user ($XDG_CONFIG_HOME,
// else ~/.config), without a trailing delimiter; empty when neither is known.
QString roamingDataFolder();

// The folders where the system's packages put word lists for passphrases (those of the
// diceware and xkcdpass packages), whether they exist or not.
QStringList wordListFolders();

// The per-user runtime folder ($XDG_RUNTIME_DIR): private to the user and, on most
// systems, kept in memory; empty when there is none.
QString runtimeFolder();
// The folder for temporary files ($TMPDIR, else /tmp).
QString temporaryFolder();
// The bytes that the user may still write in folder; nothing when it cannot be told.
std::optional<quint64> freeSpace(const QString& folder);

// Creates a new file at path that nobody else may open and that is gone once
// closed; true when that worked. Leaves nothing behind either way.
bool probeNewFile(const QString& path);
// Creates one folder level, readable by its owner only; false when it could not (for
// instance it exists).
bool createFolder(const QString& path);
// Creates every missing level of path, each readable by its owner only; true when the
// folder exists afterwards.
bool createFolderPath(const QString& path);
