/*
 * Holds the window's state that is not in a control and passes changes on by signals. Writes go
 * through save(), which does nothing until open() has made the store. The setters change or
 * announce a value before they save it, so a save that throws leaves the new value in use for this
 * session.
 */
#include "ui/mainmodel.h"

#include "base/storedoptions.h"

#include <stdexcept>

MainModel::MainModel(QObject* parent) : QObject(parent) {}

MainModel::~MainModel() = default;

void MainModel::open(const QString& dataFolder) {
    stored = std::make_unique<StoredOptions>(dataFolder + QStringLiteral("settings.ini"));
}

// Without a settings file (the start could not open it and said so) a change stays in
// the window.
void MainModel::save(const std::function<void(StoredOptions&)>& change) {
    if (!stored) return;
    try {
        change(*stored);
    } catch (const std::exception& e) {
        Q_EMIT savingChanged(tr("Options are not being saved: %1").arg(QString::fromUtf8(e.what())));
        if (saveFailing) return;
        saveFailing = true;
        // Rethrows the same exception, so that the caller's handler can show it; the flag set
        // above keeps later failures quiet.
        throw;
    }
    if (saveFailing) {
        saveFailing = false;
        Q_EMIT savingChanged({});
    }
}

void MainModel::resetSettings() {
    if (stored) stored->reset();
}

// Emits no signal, so the caller must bring the controls up to date itself.
void MainModel::restoreProfile(const QString& name, std::shared_ptr<const PasswordRules> profileRules) {
    profile = name;
    rules = std::move(profileRules);
}

void MainModel::setProfile(const QString& name, std::shared_ptr<const PasswordRules> profileRules) {
    restoreProfile(name, std::move(profileRules));
    Q_EMIT profileChanged();
    save([&](StoredOptions& o) { o.write(StoredOptions::Profile, profile); });
}

void MainModel::setBitsWanted(int bits) {
    // An unchanged value emits nothing, which keeps a control that follows the signal and sets the
    // value again from looping.
    if (bits == wantedBits) return;
    wantedBits = bits;
    Q_EMIT bitsWantedChanged();
}

int MainModel::restoredClipboardSeconds(int fallback) const {
    if (!stored) return fallback;
    return stored->read(StoredOptions::ClipboardSeconds, fallback, 0, StoredOptions::MaxClipboardSeconds);
}

void MainModel::setClipboardSeconds(int seconds) {
    // The time is not kept in a field: observers get it from the signal.
    Q_EMIT clipboardSecondsChanged(seconds);
    save([&](StoredOptions& o) { o.write(StoredOptions::ClipboardSeconds, seconds); });
}

QString MainModel::breachList() const {
    return stored ? stored->read(StoredOptions::BreachList, {}) : QString();
}

void MainModel::setBreachList(const QString& path) {
    save([&](StoredOptions& o) { o.write(StoredOptions::BreachList, path); });
}
