// The main window's figures for a password typed or edited by hand: the guesser's
// estimate beside the bar, and the breach list that Settings > Breach List... chooses.
#include "ui/main.h"

#include "engine/guesses.h"
#include "ui/breachlookup.h"
#include "ui/controls.h"
#include "ui/dialogs.h"
#include "ui/generatorbits.h"
#include "ui/mainmenus.h"
#include "ui/mainmodel.h"
#include "ui/strengthbar.h"

#include <QAction>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QLineEdit>
#include <QMenu>

// The items of Settings that choose and forget the breach list, and the lookups in it.
void TAppForm::buildBreachListItems() {
    breaches = new BreachLookup(this);
    connect(menus->BreachList1, &QAction::triggered, this, guard(this, &TAppForm::BreachListClick));
    connect(menus->forgetBreachList, &QAction::triggered, this,
            guard(this, &TAppForm::forgetBreachListClick));
    connect(breaches, &BreachLookup::opened, this,
            [this](const QString& path) { runGuarded([&] { breachListOpened(path); }); });
    // By value: what the handler does may change what the signal's references refer to.
    connect(breaches, &BreachLookup::refused, this,
            [this](QString path, QString reason) { runGuarded([&] { breachListRefused(path, reason); }); });
    // A result counts only while the field still holds the password looked up, typed.
    connect(breaches, &BreachLookup::counted, this, [this](const QString& password, std::uint64_t count) {
        if (!generatorBits && Edit1->text() == password) bitsLine->showBreaches(count);
    });
    connect(breaches, &BreachLookup::failed, this, [this](const QString& password, const QString& reason) {
        if (!generatorBits && Edit1->text() == password) bitsLine->showBreachFailure(reason);
    });
}

// A list that cannot be opened at start stays chosen: the line says so where it is used.
void TAppForm::restoreBreachList() {
    const QString path = model->breachList();
    if (path.isEmpty()) return;
    breaches->open(path);
    menus->forgetBreachList->setEnabled(true);
}

void TAppForm::BreachListClick() {
    const QString file = askForFile(breachListDialog, this, "breachListDialog",
                                    tr("Text File (*.txt)|*.txt|Any File (*)|*"), [&](QFileDialog& dialog) {
                                        dialog.setWindowTitle(tr("Choose a Breach List"));
                                        dialog.setFileMode(QFileDialog::ExistingFile);
                                        if (!breaches->path().isEmpty())
                                            dialog.setDirectory(QFileInfo(breaches->path()).absolutePath());
                                    });
    if (file.isEmpty()) return;
    breachListChosen = file;
    breaches->open(file);
}

void TAppForm::forgetBreachListClick() {
    breaches->forget();
    breachListChosen.clear();
    menus->forgetBreachList->setEnabled(false);
    model->setBreachList({});
    if (!Panel5->isHidden()) BitHesapla(Edit1->text());
}

void TAppForm::breachListOpened(const QString& path) {
    menus->forgetBreachList->setEnabled(true);
    if (path == breachListChosen) {
        breachListChosen.clear();
        model->setBreachList(path);
    }
    // The password in the field, typed, is looked up in the list now open.
    if (!Panel5->isHidden()) BitHesapla(Edit1->text());
}

// A list just chosen that cannot be used is said at once, and the one before stays.
void TAppForm::breachListRefused(const QString& path, const QString& reason) {
    if (path != breachListChosen) {
        if (!Panel5->isHidden()) BitHesapla(Edit1->text());
        return;
    }
    breachListChosen.clear();
    const QString before = model->breachList();
    if (before.isEmpty()) {
        breaches->forget();
        menus->forgetBreachList->setEnabled(false);
    } else {
        breaches->open(before);
    }
    showWarning(withFullStop(reason));
}

void TAppForm::showGuesses(const QString& password, int estimate) {
    breaches->cancel();
    if (password.isEmpty()) {
        bitsLine->withdraw();
        return;
    }
    bitsLine->showGuesses(password, estimateGuesses(password), estimate);
    breaches->lookUp(password);
}
