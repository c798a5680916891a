#pragma once

#include "engine/rules.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class StoredOptions;

// What the main window keeps and follows beside its controls, with no widget of its own:
// the options stored in settings.ini, the profile in use, the bits wanted and the time
// after which a copy leaves the clipboard. The window shows it and observes its signals;
// each change that settings.ini keeps is saved here at once.
class MainModel : public QObject {
    Q_OBJECT

public:
    explicit MainModel(QObject* parent = nullptr);
    ~MainModel() override;

    // Opens settings.ini in the data folder (ending with "/"); a file that cannot be read
    // is handled as StoredOptions says. Until then no change is saved.
    void open(const QString& dataFolder);
    // The stored options; null before open().
    StoredOptions* settings() const { return stored.get(); }

    // Saves one change of the stored options. A failing save is reported once, not at
    // every change: the first failure throws (the window shows it) and savingChanged
    // says that changes are not kept; failures after that only update that message, and
    // the next save that works clears it.
    void save(const std::function<void(StoredOptions&)>& change);
    // Deletes settings.ini, so that the next start restores the defaults.
    void resetSettings();

    // The profile in use, empty for none, and its rules (none without a profile).
    const QString& profileName() const { return profile; }
    std::shared_ptr<const PasswordRules> profileRules() const { return rules; }
    // Takes the profile the start restored, without saving it.
    void restoreProfile(const QString& name, std::shared_ptr<const PasswordRules> profileRules);
    // Another profile (or none, or the same under a new name) is in use: saved, then told.
    void setProfile(const QString& name, std::shared_ptr<const PasswordRules> profileRules);

    // The bits that random passwords should reach; 0 when the length is given instead.
    int bitsWanted() const { return wantedBits; }
    void setBitsWanted(int bits);

    // The seconds after which a copy is cleared from the clipboard; 0: never. The stored
    // time, or the default when settings.ini holds none in range.
    int restoredClipboardSeconds(int fallback) const;
    void setClipboardSeconds(int seconds);

    // The file of the breach list that typed passwords are looked up in; empty for none.
    QString breachList() const;
    void setBreachList(const QString& path);

Q_SIGNALS:
    // The profile in use changed.
    void profileChanged();
    void bitsWantedChanged();
    void clipboardSecondsChanged(int seconds);
    // Empty when changes are saved; else why they are not.
    void savingChanged(const QString& problem);

private:
    std::unique_ptr<StoredOptions> stored;
    bool saveFailing = false;
    QString profile;
    std::shared_ptr<const PasswordRules> rules;
    int wantedBits = 0;
};
