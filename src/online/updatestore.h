#pragma once

#include "platform/userstore.h"

#include <QString>

#include <memory>

// What the update check keeps between starts, as the store holds it.
struct UpdateState {
    QString lastCheckDate;    // the date of the last processed answer
    int lastCheckCount = 0;   // the answers processed on that date
    QString installedVersion; // the version whose starts howMany counts
    int howMany = 0;          // the starts of installedVersion
    QString downloadUrl;      // the download address the service last named
    int showUpdate = 1;       // update notices on (1) or off (0)
};

// The update check's store: its values in the section "Settings" of the user store,
// the download address scrambled. Every save writes the file whole and throws when
// that fails (the file keeps its old content).
class UpdateStore {
public:
    // Opens the store's file at path, as UserStore::open does, and throws as it does:
    // UserStore::Unreadable for a file that exists but cannot be read.
    static std::unique_ptr<UpdateStore> open(const QString& path);
    // A store that lives in memory for this run.
    static std::unique_ptr<UpdateStore> inMemory();

    // The store's file; empty for a store in memory.
    QString fileName() const { return store->fileName(); }

    // The values; each that is missing or does not read takes its default.
    UpdateState load() const;

    // Counts a start: howMany, then the version it counts.
    void saveStart(int howMany, const QString& installedVersion);
    // The answers processed on date.
    void saveCheckDay(const QString& date, int count);
    void saveServerVersion(const QString& version);
    void saveDownloadUrl(const QString& url);
    void saveShowUpdate(int value);

private:
    explicit UpdateStore(std::unique_ptr<UserStore> store);

    std::unique_ptr<UserStore> store;
};

// The store's file: <roaming>/<company>/<product>.conf, beside the data folder; empty
// when there is no roaming folder.
QString updateStorePath(const QString& roamingFolder, const QString& company, const QString& product);

// The reversible scrambler that keeps the download address unreadable in the store:
// upper-case hexadecimal, two digits per UTF-8 byte. UnscrambleText gives the empty
// text for a pair that is not hexadecimal and ignores a last unpaired digit.
QString ScrambleText(const QString& Text);
QString UnscrambleText(const QString& Hex);
