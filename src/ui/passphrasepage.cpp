#include "ui/passphrasepage.h"

#include "engine/passwordbuilder.h"
#include "engine/wordlist.h"
#include "platform/textrules.h"
#include "ui/accessible.h"
#include "ui/controls.h"
#include "ui/dialogs.h"
#include "ui/spinedit.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>

// Laid out as the Memorable page: labels at 8, fields at 130.
PassphrasePage::PassphrasePage(const QString& systemWordList, QWidget* parent)
    : QWidget(parent), systemWordList(systemWordList) {
    setObjectName(QStringLiteral("passphrasePage"));
    const QFont controlFont = tahoma(16);
    const auto labelOf = [&](QWidget* field, const char* name, const QString& text) {
        auto* label = make<QLabel>(this, name, text);
        label->setFont(controlFont);
        label->move(8, field->y() + 3);
        label->adjustSize();
        labelFor(label, field);
    };
    const PasswordOptions defaults = defaultPasswordOptions();
    wordsSpin = make<SpinEdit>(this, "wordsSpin");
    wordsSpin->setFont(controlFont);
    wordsSpin->setGeometry(130, 8, 121, 27);
    wordsSpin->setRange(MinWords, MaxWords);
    wordsSpin->setValue(defaults.words);
    labelOf(wordsSpin, "wordsLabel", tr("&Words:"));
    separatorEdit = make<QLineEdit>(this, "separatorEdit", defaults.separator);
    separatorEdit->setFont(controlFont);
    separatorEdit->setGeometry(130, 41, 121, 27);
    labelOf(separatorEdit, "separatorLabel", tr("S&eparator:"));
    capitaliseBox = make<QCheckBox>(this, "capitaliseBox", tr("Capitalise e&ach word"));
    capitaliseBox->setFont(controlFont);
    capitaliseBox->move(130, 74);
    capitaliseBox->adjustSize();
    wordListEdit = make<QLineEdit>(this, "wordListEdit");
    wordListEdit->setFont(controlFont);
    wordListEdit->setGeometry(130, 101, 290, 27);
    // The system's list is named by its file: its folder is long.
    wordListEdit->setPlaceholderText(tr("The system's %1").arg(QFileInfo(systemWordList).fileName()));
    wordListEdit->setToolTip(tr("A UTF-8 file of one word a line; empty: %1").arg(systemWordList));
    labelOf(wordListEdit, "wordListLabel", tr("Wor&d list:"));
    wordListButton = make<QPushButton>(this, "wordListButton", tr("..."));
    wordListButton->setFont(controlFont);
    wordListButton->setGeometry(424, 101, 36, 27);
    wordListButton->setAccessibleName(tr("Choose a word list"));
    wordListButton->setToolTip(wordListButton->accessibleName());
    passphraseEntropy = make<QLabel>(this, "passphraseEntropy");
    passphraseEntropy->setFont(controlFont);
    passphraseEntropy->setGeometry(130, 137, 330, 66);
    passphraseEntropy->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    passphraseEntropy->setWordWrap(true);
    passphraseEntropy->setTextFormat(Qt::PlainText);

    // The entropy line follows first; the window's handlers of the signals come after.
    connect(wordsSpin, &SpinEdit::changed, this, guard(this, &PassphrasePage::showEntropy));
    connect(wordsSpin, &SpinEdit::changed, this, &PassphrasePage::wordsChanged);
    connect(separatorEdit, &QLineEdit::textChanged, this, &PassphrasePage::separatorChanged);
    connect(capitaliseBox, &QCheckBox::toggled, this, guard(this, &PassphrasePage::showEntropy));
    connect(capitaliseBox, &QCheckBox::toggled, this, &PassphrasePage::capitaliseChanged);
    // The list is read when its name is complete: when the field is left or Enter
    // pressed, and at Generate.
    connect(wordListEdit, &QLineEdit::textChanged, passphraseEntropy, &QLabel::clear);
    connect(wordListEdit, &QLineEdit::textChanged, this, &PassphrasePage::wordListNameChanged);
    connect(wordListEdit, &QLineEdit::editingFinished, this, guard(this, &PassphrasePage::wordListChosen));
    connect(wordListButton, &QPushButton::clicked, this, guard(this, &PassphrasePage::chooseWordList));
}

PassphrasePage::~PassphrasePage() = default;

int PassphrasePage::words() const {
    return wordsSpin->value();
}

void PassphrasePage::setWords(int words) {
    wordsSpin->setValue(words);
}

QString PassphrasePage::separator() const {
    return separatorEdit->text();
}

void PassphrasePage::setSeparator(const QString& separator) {
    separatorEdit->setText(separator);
}

bool PassphrasePage::capitalise() const {
    return capitaliseBox->isChecked();
}

void PassphrasePage::setCapitalise(bool on) {
    capitaliseBox->setChecked(on);
}

QString PassphrasePage::wordListName() const {
    return wordListEdit->text();
}

void PassphrasePage::setWordListName(const QString& name) {
    wordListEdit->setText(name);
}

void PassphrasePage::fillOptions(PasswordOptions& options, bool withList) const {
    options.words = words();
    options.separator = separator();
    options.capitalise = capitalise();
    if (withList) options.wordList = chosenWordList();
}

void PassphrasePage::setCurrent(bool isCurrent) {
    current = isCurrent;
    showEntropy();
}

void PassphrasePage::setTabOrderAfter(QWidget* previous) {
    chainTabOrder({previous, wordsSpin, separatorEdit, capitaliseBox, wordListEdit, wordListButton});
}

QString PassphrasePage::wordListFile() const {
    const QString chosen = wordListEdit->text();
    return isAllBlank(chosen) ? systemWordList : chosen;
}

std::shared_ptr<const WordList> PassphrasePage::chosenWordList() const {
    const QString path = wordListFile();
    if (!wordList || path != wordListPath) {
        wordList.reset(); // a list that cannot be read is tried again next time
        wordList = std::make_shared<const WordList>(WordList::load(path));
        wordListPath = path;
    }
    return wordList;
}

void PassphrasePage::chooseWordList() {
    const QString file = askForFile(wordListDialog, this, "wordListDialog",
                                    tr("Text File (*.txt)|*.txt|Any File (*)|*"), [&](QFileDialog& dialog) {
                                        dialog.setWindowTitle(tr("Choose a Word List"));
                                        dialog.setFileMode(QFileDialog::ExistingFile);
                                        // The folder of the list in use; a file chosen there for the user
                                        // would stay chosen over what they type.
                                        dialog.setDirectory(QFileInfo(wordListFile()).absolutePath());
                                    });
    if (file.isEmpty()) return;
    wordListEdit->setText(file);
    wordListChosen();
}

void PassphrasePage::wordListChosen() {
    wordList.reset(); // read again: the file may have changed too
    showEntropy();
}

void PassphrasePage::showEntropy() {
    if (!current) return; // the list is read when it is used
    QString text;
    try {
        PasswordOptions options;
        options.mode = PasswordMode::Passphrase;
        fillOptions(options, true);
        text = tr("Entropy: %1 bits, from a list of %2 words")
                   .arg(QLocale().toString(PasswordBuilder(options).entropy(), 'f', 1),
                        QLocale().toString(options.wordList->size()));
    } catch (const std::exception& e) {
        text = QString::fromUtf8(e.what()); // Generate shows it too
    }
    passphraseEntropy->setText(text);
}
