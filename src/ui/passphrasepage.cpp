#include "ui/passphrasepage.h"

#include "engine/passwordbuilder.h"
#include "engine/wordlist.h"
#include "platform/textrules.h"
#include "ui/accessible.h"
#include "ui/controls.h"
#include "ui/dialogs.h"
#include "ui/spinedit.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>

#include <stdexcept>

namespace {
// What a reading of a list gives back: the list, or why there is none.
struct ReadList {
    std::shared_ptr<const WordList> list;
    QString failure;
};

// The languages of the system's lists, for translation; the engine names them in English.
[[maybe_unused]] const char* const Languages[] = {
    QT_TRANSLATE_NOOP("PassphrasePage", "English"),
    QT_TRANSLATE_NOOP("PassphrasePage", "Finnish"),
    QT_TRANSLATE_NOOP("PassphrasePage", "French"),
    QT_TRANSLATE_NOOP("PassphrasePage", "German"),
    QT_TRANSLATE_NOOP("PassphrasePage", "Norwegian Bokmål"),
    QT_TRANSLATE_NOOP("PassphrasePage", "Portuguese (Brazil)"),
    QT_TRANSLATE_NOOP("PassphrasePage", "Portuguese (Portugal)"),
    QT_TRANSLATE_NOOP("PassphrasePage", "Spanish"),
};
} // namespace

// Laid out as the Memorable page: labels at 8, fields at 130.
PassphrasePage::PassphrasePage(const QStringList& wordListFolders, QWidget* parent)
    : QWidget(parent), wordLists(wordListFolders) {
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
    // The system's lists by language and name, the files chosen, then "Other file...".
    wordListBox = make<QComboBox>(this, "wordListBox");
    wordListBox->setFont(controlFont);
    wordListBox->setGeometry(130, 101, 330, 27);
    wordListBox->setMaxVisibleItems(16);
    for (const SystemWordList& list : wordLists.found())
        wordListBox->addItem(
            tr("%1 (%2)").arg(
                QCoreApplication::translate("PassphrasePage", list.language.toUtf8().constData()), list.name),
            list.name == WordLists::systemName() ? QString() : list.name);
    if (!wordLists.find(WordLists::systemName()))
        wordListBox->insertItem(0, tr("The system's list (not installed)"), QString());
    wordListBox->addItem(tr("Other file..."));
    wordListBox->setToolTip(tr("The words of the passphrases: a list of the system, or a UTF-8 file of "
                               "one word a line"));
    labelOf(wordListBox, "wordListLabel", tr("Wor&d list:"));
    wordListBox->setAccessibleName(tr("Word list")); // not the item shown
    wordListBox->view()->setAccessibleName(tr("Word lists"));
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
    connect(wordListBox, &QComboBox::activated, this,
            [this](int index) { runGuarded([&] { wordListActivated(index); }); });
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
    return wordListBox->currentData().toString();
}

void PassphrasePage::setWordListName(const QString& name) {
    selectWordList(name);
    readChosenList();
}

void PassphrasePage::selectWordList(const QString& choice) {
    const bool system = isAllBlank(choice) || choice == WordLists::systemName();
    int index = wordListBox->findData(system ? QString() : choice);
    if (index < 0) {                      // a file, or the name of a list that this system lacks: a file name
        index = wordListBox->count() - 1; // before "Other file..."
        wordListBox->insertItem(index, QFileInfo(choice).fileName(), choice);
        wordListBox->setItemData(index, choice, Qt::ToolTipRole);
    }
    wordListBox->setCurrentIndex(index);
    previousIndex = index;
}

void PassphrasePage::fillOptions(PasswordOptions& options, bool withList) const {
    options.words = words();
    options.separator = separator();
    options.capitalise = capitalise();
    if (!withList) return;
    options.wordList = wordLists.inUse();
    if (options.wordList) return;
    if (loading()) throw std::runtime_error(tr("The word list is still being read.").toStdString());
    throw std::runtime_error(failure.toStdString());
}

void PassphrasePage::setCurrent(bool isCurrent) {
    current = isCurrent;
    readChosenList();
    showEntropy();
}

void PassphrasePage::setTabOrderAfter(QWidget* previous) {
    chainTabOrder({previous, wordsSpin, separatorEdit, capitaliseBox, wordListBox});
}

void PassphrasePage::wordListActivated(int index) {
    if (index == wordListBox->count() - 1) {
        chooseWordListFile();
        return;
    }
    previousIndex = index;
    failure.clear();
    Q_EMIT wordListNameChanged();
    readChosenList(true); // read again: the file may have changed too
}

void PassphrasePage::chooseWordListFile() {
    wordListBox->setCurrentIndex(previousIndex); // until a file is chosen
    const QString file =
        askForFile(wordListDialog, this, "wordListDialog", tr("Text File (*.txt)|*.txt|Any File (*)|*"),
                   [&](QFileDialog& dialog) {
                       dialog.setWindowTitle(tr("Choose a Word List"));
                       dialog.setFileMode(QFileDialog::ExistingFile);
                       // The folder of the list in use; a file chosen there for the user
                       // would stay chosen over what they type.
                       try {
                           dialog.setDirectory(QFileInfo(wordLists.pathOf(wordListName())).absolutePath());
                       } catch (const std::exception&) { // no list of the system: the dialog's own folder
                       }
                   });
    if (file.isEmpty()) return;
    selectWordList(file);
    failure.clear();
    Q_EMIT wordListNameChanged();
    readChosenList(true);
}

void PassphrasePage::readChosenList(bool force) {
    if (!current) return; // read when it is used
    const QString choice = wordListName();
    if (reader.busy()) {
        if (choice != reading || force) pending = choice;
        showEntropy();
        return;
    }
    if (!force && (choice == wordLists.inUseChoice() && wordLists.inUse())) return;
    if (!force && !failure.isEmpty()) return; // shown until another choice
    reading = choice;
    pending.reset();
    QString path;
    try {
        path = wordLists.pathOf(choice);
    } catch (const std::exception& e) {
        failure = QString::fromUtf8(e.what());
        showEntropy();
        return;
    }
    reader.start(
        [path](std::stop_token) {
            ReadList read;
            try {
                read.list = std::make_shared<const WordList>(WordList::load(path));
            } catch (const std::exception& e) {
                read.failure = QString::fromUtf8(e.what());
            }
            return read;
        },
        [this](const ReadList& read) {
            if (pending) { // chosen meanwhile: this one is no longer wanted
                readChosenList(true);
                return;
            }
            failure = read.failure;
            if (read.list) wordLists.keep(reading, read.list);
            showEntropy();
            Q_EMIT wordListRead();
        });
    showEntropy();
}

void PassphrasePage::showEntropy() {
    if (!current) return; // the list is read when it is used
    QString text;
    if (reader.busy()) {
        text = tr("Reading the word list...");
    } else if (!failure.isEmpty()) {
        text = failure; // the list in use, if any, stays
    } else if (const auto& list = wordLists.inUse()) {
        PasswordOptions options;
        options.mode = PasswordMode::Passphrase;
        fillOptions(options, true);
        text = tr("Entropy: %1 bits, from a list of %2 words")
                   .arg(QLocale().toString(PasswordBuilder(options).entropy(), 'f', 1),
                        QLocale().toString(list->size()));
    }
    passphraseEntropy->setText(text);
}
