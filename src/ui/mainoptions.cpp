// The main window's options: the Settings and Profiles menus, what the controls hold,
// which of them settings.ini keeps (the model saves each change), and how the profile
// and the bits wanted shape the Random page.
#include "ui/main.h"

#include "base/storedoptions.h"
#include "engine/request.h"
#include "ui/clipboardclear.h"
#include "ui/controls.h"
#include "ui/dialogs.h"
#include "ui/mainmenus.h"
#include "ui/mainmodel.h"
#include "ui/passphrasepage.h"
#include "ui/plaintextfield.h"
#include "ui/profiles.h"
#include "ui/spinedit.h"
#include "ui/statusline.h"
#include "ui/storedfields.h"

#include <QAction>
#include <QActionGroup>
#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

// The options kept in settings.ini, in the order a start restores them: each is the
// option, the control, its getter and setter and the signal of its changes.
void TAppForm::bindStoredOptions() {
    storedFields = std::make_unique<StoredFields>(this, [this](const auto& change) { model->save(change); });
    StoredFields& f = *storedFields;
    f.add(StoredOptions::AutoCopy, menus->AutoCopyPassword1, &QAction::isChecked, &QAction::setChecked,
          &QAction::triggered);
    f.add(StoredOptions::NoLookAlikes, menus->noLookAlikes, &QAction::isChecked, &QAction::setChecked,
          &QAction::triggered);
    f.add(StoredOptions::EachClass, menus->eachClass, &QAction::isChecked, &QAction::setChecked,
          &QAction::triggered);
    f.add(StoredOptions::Words, passphrase, &PassphrasePage::words, &PassphrasePage::setWords,
          &PassphrasePage::wordsChanged);
    f.add(StoredOptions::Separator, passphrase, &PassphrasePage::separator, &PassphrasePage::setSeparator,
          &PassphrasePage::separatorChanged);
    f.add(StoredOptions::Capitalise, passphrase, &PassphrasePage::capitalise, &PassphrasePage::setCapitalise,
          &PassphrasePage::capitaliseChanged);
    f.add(StoredOptions::MinWordLength, passphrase, &PassphrasePage::minWordLength,
          &PassphrasePage::setMinWordLength, &PassphrasePage::minWordLengthChanged);
    f.add(StoredOptions::MaxWordLength, passphrase, &PassphrasePage::maxWordLength,
          &PassphrasePage::setMaxWordLength, &PassphrasePage::maxWordLengthChanged);
    f.add(StoredOptions::VarySeparators, passphrase, &PassphrasePage::varySeparators,
          &PassphrasePage::setVarySeparators, &PassphrasePage::varySeparatorsChanged);
    f.add(StoredOptions::Separators, passphrase, &PassphrasePage::separatorSet,
          &PassphrasePage::setSeparatorSet, &PassphrasePage::separatorSetChanged);
    f.add(StoredOptions::InsertDigit, passphrase, &PassphrasePage::insertDigit,
          &PassphrasePage::setInsertDigit, &PassphrasePage::insertDigitChanged);
    f.add(StoredOptions::Digits, passphrase, &PassphrasePage::digitSet, &PassphrasePage::setDigitSet,
          &PassphrasePage::digitSetChanged);
    f.add(StoredOptions::InsertSymbol, passphrase, &PassphrasePage::insertSymbol,
          &PassphrasePage::setInsertSymbol, &PassphrasePage::insertSymbolChanged);
    f.add(StoredOptions::Symbols, passphrase, &PassphrasePage::symbolSet, &PassphrasePage::setSymbolSet,
          &PassphrasePage::symbolSetChanged);
    f.add(StoredOptions::WordList, passphrase, &PassphrasePage::wordListName,
          &PassphrasePage::setWordListName, &PassphrasePage::wordListNameChanged);
    // Saved once its keystroke has been shown (see Memo1Change).
    f.add(StoredOptions::Others, Memo1, &PlainTextField::exactText, &PlainTextField::setPlainText, othersSave,
          &QTimer::timeout);
    f.add(StoredOptions::Length, SpinEdit1, &SpinEdit::value, &SpinEdit::setValue, &SpinEdit::changed);
}

PasswordOptions TAppForm::currentOptions() const {
    GenerationRequest request;
    PasswordOptions& o = request.options;
    const QWidget* page = PageControl1->currentWidget();
    o.mode = page == TabSheet1    ? PasswordMode::Random
             : page == passphrase ? PasswordMode::Passphrase
                                  : PasswordMode::Memorable;
    request.length = SpinEdit1->value();
    o.digits = CheckBox1->isChecked();
    o.lower = CheckBox2->isChecked();
    o.upper = CheckBox3->isChecked();
    o.others = CheckBox4->isChecked();
    o.othersText = Memo1->exactText();
    o.keyword = Edit2->text();
    o.noLookAlikes = menus->noLookAlikes->isChecked();
    o.eachClass = menus->eachClass->isChecked();
    passphrase->fillOptions(o, o.mode == PasswordMode::Passphrase);
    request.rules = model->profileRules();
    request.bitsWanted = model->bitsWanted();
    request.longest = SpinEdit1->maximum();
    return request.resolve();
}

// Saving a long Others text takes longer than laying it out, mostly waiting for the
// disk: it is saved once the keystroke has been shown, and keystrokes that come
// faster than that are saved together.
void TAppForm::Memo1Change() {
    othersSave->start();
}

void TAppForm::pageChanged() {
    enableLengthControls();
    passphrase->setCurrent(PageControl1->currentWidget() == passphrase);
}

// The length does not apply to passphrases: the field rests while their page is shown.
void TAppForm::enableLengthControls() {
    const bool passphraseShown = PageControl1->currentWidget() == passphrase;
    Label2->setEnabled(!passphraseShown);
    // Bits wanted choose the length of random passwords only.
    const bool random = PageControl1->currentWidget() == TabSheet1;
    bitsLabel->setEnabled(random);
    bitsWanted->setEnabled(random);
    SpinEdit1->setEnabled(!passphraseShown && !(random && model->bitsWanted() > 0));
}

// Under a profile the Random page follows its rules: the class controls rest, a note
// says whose rules apply, and the length field keeps to the rules' lengths.
void TAppForm::profileChosen() {
    const std::shared_ptr<const PasswordRules> rules = model->profileRules();
    const bool ruled = rules != nullptr;
    // The profile's rules choose the characters: the class boxes, whose ticks would say
    // otherwise, give their room to the note (their values stay for "No profile").
    for (QWidget* w : std::initializer_list<QWidget*>{CheckBox1, CheckBox2, CheckBox3, CheckBox4, Memo1}) {
        w->setEnabled(!ruled);
        w->setVisible(!ruled);
    }
    for (const char* name : {"Label1", "Label3", "Label4"})
        if (auto* members = TabSheet1->findChild<QLabel*>(QLatin1String(name))) members->setVisible(!ruled);
    menus->noLookAlikes->setEnabled(!ruled);
    menus->eachClass->setEnabled(!ruled);
    profileNote->setVisible(ruled);
    noProfileButton->setVisible(ruled);
    if (ruled) {
        if (lengthWithoutProfile == 0) lengthWithoutProfile = SpinEdit1->value();
        const LengthRange range = lengthRange(*rules, 999);
        const QString rulesText = formatRules(*rules);
        profileNote->setGeometry(4, 6, noProfileButton->geometry().right() - 4, 148);
        // As much of the rules as the note holds, cut with an ellipsis; the tooltip holds
        // them all.
        const QString heading =
            tr("Profile \"%1\" is in use: its rules choose the characters.").arg(model->profileName());
        const QFontMetrics metrics(profileNote->font());
        const int lines = profileNote->height() / metrics.lineSpacing();
        for (int room = profileNote->width() * lines;; room -= metrics.averageCharWidth() * 4) {
            profileNote->setText(heading + u'\n' +
                                 metrics.elidedText(rulesText, Qt::ElideRight, std::max(room, 0)));
            if (room <= 0 || profileNote->heightForWidth(profileNote->width()) <= profileNote->height())
                break;
        }
        profileNote->setToolTip(rulesText);
        SpinEdit1->setRange(range.low, std::max(range.low, range.high));
        SpinEdit1->setValue(defaultLength(*rules, SpinEdit1->value()));
        PageControl1->setCurrentWidget(TabSheet1);
    } else {
        SpinEdit1->setRange(1, 999);
        if (lengthWithoutProfile > 0) SpinEdit1->setValue(lengthWithoutProfile);
        lengthWithoutProfile = 0;
    }
    showLengthForBits();
}

void TAppForm::showLengthForBits() {
    if (model->bitsWanted() == 0 || PageControl1->currentWidget() != TabSheet1) return;
    try {
        SpinEdit1->setValue(currentOptions().length);
    } catch (const OptionsRefused&) {
        // Generate says why.
    }
}
