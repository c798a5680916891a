#pragma once

#include "engine/passwordbuilder.h"
#include "ui/offthread.h"

#include <QDialog>
#include <QObject>

#include <functional>
#include <memory>

class QActionGroup;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QMenuBar;
class QPlainTextEdit;
class QPushButton;
class QTimer;
class ProfileStore;

// The "Profiles" menu of the main window and what it opens: the profiles of profiles.ini
// to choose from ("No profile" for none), saving the current options as a profile, adding
// one from a site's rules, and renaming and deleting them.
class ProfilesMenu : public QObject {
    Q_OBJECT

public:
    // Adds the menu to bar; options gives the window's options at the moment of a save.
    ProfilesMenu(QMenuBar* bar, QWidget* window, std::function<PasswordOptions()> options);
    ~ProfilesMenu() override;

    // Reads the profiles of fileName and chooses the one named chosen, when there is one.
    void open(const QString& fileName, const QString& chosen);

    QMenu* menu() const { return profilesMenu; }
    // The chosen profile's name, or empty; its rules, or none.
    const QString& chosenName() const { return chosen; }
    std::shared_ptr<const PasswordRules> chosenRules() const { return rules; }
    // Chooses a profile by name, empty for none; throws when its rules cannot be read
    // (the choice then stays as it was).
    void choose(const QString& name);

Q_SIGNALS:
    // Another profile, or none, is chosen.
    void chosenChanged();

private:
    void rebuild();
    void markChosen();
    void saveCurrentOptions();
    void addFromSiteRules();
    void manageProfiles();
    // Before name is saved: true when no profile has it, in any letter case, or the user
    // chose to replace the one that has it.
    bool mayReplace(const QString& name);

    QWidget* window;
    std::function<PasswordOptions()> options;
    std::unique_ptr<ProfileStore> store;
    QMenu* profilesMenu;
    QActionGroup* choices;
    QString chosen;
    std::shared_ptr<const PasswordRules> rules;
};

// "Add from Site Rules...": a known site to take the rules of (with completion over the
// sites the program knows), a name and a rules text, with the bits and a sample of the
// passwords the rules give. The count and the sample are made off the window's thread as
// the rules are typed, a newer text superseding the count in progress; an error waits
// until the typing pauses. The rules field takes at most MaxRulesText characters.
class SiteRulesDialog : public QDialog {
    Q_OBJECT

public:
    explicit SiteRulesDialog(QWidget* parent = nullptr);
    ~SiteRulesDialog() override;

    QString name() const;
    QString rulesText() const;

    // Takes the rules of the known site for domain (or its parent domain), and its name
    // unless another was typed; says so when none is known.
    void chooseSite(const QString& domain);
    // True while the rules shown are being counted.
    bool counting() const { return counter.busy(); }
    // How long the typing must pause before an error shows, in milliseconds.
    void setPauseInterval(int milliseconds);

    // What the count of one rules text found.
    struct Outcome {
        QString text;
        bool ok = false;
        bool stopped = false;
        int length = 0;
        double bits = 0;
        QString sample;
        QStringList skipped;
        QString dropped;
        QString error;
    };

private:
    void rulesChanged();
    void startCount();
    void counted(const Outcome& outcome);
    void showFigure();
    void updateSave();

    QLineEdit* siteEdit;
    QLineEdit* nameEdit;
    QPlainTextEdit* rulesEdit;
    QLabel* figureLabel;
    QLineEdit* sampleEdit;
    QPushButton* saveButton;
    QTimer* pauseTimer;   // runs from each change of the rules until the typing pauses
    QTimer* workingTimer; // shows that the count is at work once it takes a moment
    OffThread counter;
    QString siteNote;              // what choosing a site found
    QString limitNote;             // that a text was cut at MaxRulesText
    QString nameGiven;             // the name that the last site chosen gave
    bool changedMeanwhile = false; // the rules changed while a count was at work
    bool rulesValid = false;
    Outcome last; // of the rules as they stand, once counted
};

// "Manage Profiles...": the profiles, to rename or delete.
class ManageProfilesDialog : public QDialog {
    Q_OBJECT

public:
    ManageProfilesDialog(ProfileStore& store, QWidget* parent = nullptr);

Q_SIGNALS:
    // A profile was renamed (to is the new name) or deleted (to is empty).
    void profileChanged(const QString& from, const QString& to);

private:
    void fill();
    void renameProfile();
    void deleteProfile();

    ProfileStore& store;
    QListWidget* profileList;
    QPushButton* renameButton;
    QPushButton* deleteButton;
};
