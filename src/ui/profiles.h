#pragma once

#include "engine/passwordbuilder.h"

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

// "Add from Site Rules...": a name and a rules text, with the bits and a sample of the
// passwords the rules give, updated as the rules are typed.
class SiteRulesDialog : public QDialog {
    Q_OBJECT

public:
    explicit SiteRulesDialog(QWidget* parent = nullptr);

    QString name() const;
    QString rulesText() const;

private:
    void rulesChanged();

    QLineEdit* nameEdit;
    QPlainTextEdit* rulesEdit;
    QLabel* figureLabel;
    QLineEdit* sampleEdit;
    QPushButton* saveButton;
    bool rulesValid = false;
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
