/*
 * Builds the page of passphrase options and keeps two things in step with its controls: the word
 * list that is loaded and the line that tells the entropy. A choice in the list box goes through
 * readChosenList, which loads the file on another thread and puts the result into wordLists.
 * showEntropy then gathers the controls through fillOptions and shows a number, a refusal or what
 * is still going on. Both do nothing until setCurrent(true), so a page that is not in use reads no
 * list. The shared state is failure, reading, pending and countRun, which the code here touches on
 * the window's thread alone.
 */
#include "ui/passphrasepage.h"

#include "engine/charsets.h"
#include "engine/optionsrefused.h"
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
    // Null when the reading threw; failure then holds the exception's message.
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
    // Reads the field's position, so the field needs its geometry before this is called: wordsSpin
    // at y 8 puts its label at y 11, level with the text in the field.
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
    // The list that no choice stands for: one in the window's language, when there is one.
    wordLists.setBlankName(wordLists.nameForLanguages({QLocale().name()}));
    // Must come after setBlankName: the list named there gets an empty string as its data instead
    // of its name. An empty choice therefore means whatever list suits the window's language, and
    // selectWordList finds that item by looking for empty data.
    for (const SystemWordList& list : wordLists.found())
        wordListBox->addItem(
            tr("%1 (%2)").arg(
                QCoreApplication::translate("PassphrasePage", list.language.toUtf8().constData()), list.name),
            list.name == wordLists.blankChoiceName() ? QString() : list.name);
    // Stands in for the absent list with empty data, so that a blank choice still has an item to
    // select.
    if (!wordLists.find(WordLists::systemName()))
        wordListBox->insertItem(0, tr("The system's list (not installed)"), QString());
    // Has to stay the last item: wordListActivated knows it by the index count() - 1, and
    // selectWordList inserts files just before it. It carries no data.
    wordListBox->addItem(tr("Other file..."));
    wordListBox->setToolTip(tr("The words of the passphrases: a list of the system, or a UTF-8 file of "
                               "one word a line"));
    labelOf(wordListBox, "wordListLabel", tr("Wor&d list:"));
    wordListBox->setAccessibleName(tr("Word list")); // not the item shown
    wordListBox->view()->setAccessibleName(tr("Word lists"));
    // Beside the words and the separator: the lengths of the words drawn, and separators
    // drawn from a set; under the list, a digit and a symbol put into the words.
    const auto setEdit = [&](const char* name, const QString& text, int x, int y, int width) {
        auto* edit = make<QLineEdit>(this, name, text);
        edit->setFont(controlFont);
        edit->setGeometry(x, y, width, 27);
        return edit;
    };
    const auto checkBox = [&](const char* name, const QString& text, int x, int y) {
        auto* box = make<QCheckBox>(this, name, text);
        box->setFont(controlFont);
        box->move(x, y + 2);
        box->adjustSize();
        return box;
    };
    minLengthSpin = make<SpinEdit>(this, "minLengthSpin");
    maxLengthSpin = make<SpinEdit>(this, "maxLengthSpin");
    auto* sizeLabel = make<QLabel>(this, "wordSizeLabel", tr("Si&ze:"));
    sizeLabel->setFont(controlFont);
    sizeLabel->adjustSize();
    sizeLabel->move(262, 11);
    labelFor(sizeLabel, minLengthSpin);
    auto* toLabel = make<QLabel>(this, "wordSizeToLabel", tr("to"));
    toLabel->setFont(controlFont);
    toLabel->adjustSize();
    const int spinsFrom = sizeLabel->geometry().right() + 6;
    // Shares what the two labels leave of the row, up to the right edge at 460, between both spin
    // edits. With spinsFrom 300 and a "to" label 14 wide, each gets (460 - 300 - 14 - 8) / 2 = 69:
    // the first starts at 300, the label at 372 and the second at 391. The 8 is the room for the
    // gaps around the label.
    const int spinWidth = (460 - spinsFrom - toLabel->width() - 8) / 2;
    for (SpinEdit* spin : {minLengthSpin, maxLengthSpin}) {
        spin->setFont(controlFont);
        // 0 stands for no limit, so both start without one.
        spin->setRange(0, 99);
        spin->setValue(0);
    }
    minLengthSpin->setGeometry(spinsFrom, 8, spinWidth, 27);
    toLabel->move(minLengthSpin->geometry().right() + 4, 11);
    maxLengthSpin->setGeometry(460 - spinWidth, 8, spinWidth, 27);
    minLengthSpin->setAccessibleName(tr("Shortest word"));
    maxLengthSpin->setAccessibleName(tr("Longest word"));
    minLengthSpin->setToolTip(tr("Only words of at least this many characters are drawn; 0 for any"));
    maxLengthSpin->setToolTip(tr("Only words of at most this many characters are drawn; 0 for any"));
    separatorsBox = checkBox("separatorsBox", tr("&Vary from:"), 262, 41);
    separatorsBox->setToolTip(tr("Each separator is drawn from these characters"));
    // The width of 0 is a placeholder: the field starts where the translated text of the box ends,
    // and the next line stretches it from there to 460.
    separatorsEdit = setEdit("separatorsEdit", QString::fromUtf16(charsets::DefaultSeparators),
                             separatorsBox->geometry().right() + 6, 41, 0);
    separatorsEdit->setGeometry(separatorsEdit->x(), 41, 460 - separatorsEdit->x(), 27);
    separatorsEdit->setAccessibleName(tr("Separators to vary from"));
    digitBox = checkBox("digitBox", tr("In&ject a digit:"), 130, 134);
    digitBox->setToolTip(tr("One of these digits goes into one of the words, at a random place"));
    symbolBox = checkBox("symbolBox", tr("Mi&x in a symbol:"), 130, 167);
    symbolBox->setToolTip(tr("One of these symbols goes into one of the words, at a random place"));
    // The wider of the two boxes decides, so that both fields start at the same x whatever the
    // length of the translations.
    const int setsFrom = std::max(digitBox->geometry().right(), symbolBox->geometry().right()) + 6;
    digitsEdit = setEdit("digitsEdit", defaults.phraseDigits, setsFrom, 134, 460 - setsFrom);
    digitsEdit->setAccessibleName(tr("Digits to inject"));
    symbolsEdit = setEdit("symbolsEdit", defaults.phraseSymbols, setsFrom, 167, 460 - setsFrom);
    symbolsEdit->setAccessibleName(tr("Symbols to mix in"));
    // The limit holds for text set by code as well: setSeparatorSet and its like keep the first
    // 200 characters of a longer set.
    for (QLineEdit* edit : {separatorsEdit, digitsEdit, symbolsEdit})
        edit->setMaxLength(200);
    passphraseEntropy = make<QLabel>(this, "passphraseEntropy");
    passphraseEntropy->setFont(controlFont);
    passphraseEntropy->setGeometry(130, 200, 330, 50);
    passphraseEntropy->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    passphraseEntropy->setWordWrap(true);
    // Messages of exceptions are shown here too, and must not be taken for markup.
    passphraseEntropy->setTextFormat(Qt::PlainText);

    // The entropy line follows first; the window's handlers of the signals come after.
    connect(wordsSpin, &SpinEdit::changed, this, guard(this, &PassphrasePage::showEntropy));
    connect(wordsSpin, &SpinEdit::changed, this, &PassphrasePage::wordsChanged);
    connect(separatorEdit, &QLineEdit::textChanged, this, guard(this, &PassphrasePage::showEntropy));
    connect(separatorEdit, &QLineEdit::textChanged, this, &PassphrasePage::separatorChanged);
    for (SpinEdit* spin : {minLengthSpin, maxLengthSpin})
        connect(spin, &SpinEdit::changed, this, guard(this, &PassphrasePage::showEntropy));
    connect(minLengthSpin, &SpinEdit::changed, this, &PassphrasePage::minWordLengthChanged);
    connect(maxLengthSpin, &SpinEdit::changed, this, &PassphrasePage::maxWordLengthChanged);
    connect(separatorsBox, &QCheckBox::toggled, this, &PassphrasePage::varySeparatorsChanged);
    connect(separatorsEdit, &QLineEdit::textChanged, this, &PassphrasePage::separatorSetChanged);
    connect(digitBox, &QCheckBox::toggled, this, &PassphrasePage::insertDigitChanged);
    connect(digitsEdit, &QLineEdit::textChanged, this, &PassphrasePage::digitSetChanged);
    connect(symbolBox, &QCheckBox::toggled, this, &PassphrasePage::insertSymbolChanged);
    connect(symbolsEdit, &QLineEdit::textChanged, this, &PassphrasePage::symbolSetChanged);
    // A set is typed while its box is ticked; the fixed separator while none varies.
    const auto enableSets = [this] {
        separatorEdit->setEnabled(!separatorsBox->isChecked());
        separatorsEdit->setEnabled(separatorsBox->isChecked());
        digitsEdit->setEnabled(digitBox->isChecked());
        symbolsEdit->setEnabled(symbolBox->isChecked());
    };
    // toggled comes only with a change, so the state at the start has to be applied by hand.
    enableSets();
    for (QCheckBox* box : {separatorsBox, digitBox, symbolBox}) {
        connect(box, &QCheckBox::toggled, this, enableSets);
        connect(box, &QCheckBox::toggled, this, guard(this, &PassphrasePage::showEntropy));
    }
    for (QLineEdit* edit : {separatorsEdit, digitsEdit, symbolsEdit})
        connect(edit, &QLineEdit::textChanged, this, guard(this, &PassphrasePage::showEntropy));
    connect(capitaliseBox, &QCheckBox::toggled, this, guard(this, &PassphrasePage::showEntropy));
    connect(capitaliseBox, &QCheckBox::toggled, this, &PassphrasePage::capitaliseChanged);
    // activated comes from the user's choice and not from setCurrentIndex, so selectWordList can
    // move the box without starting a reading or opening the file dialog.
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

// A text that differs makes the field emit textChanged, so separatorChanged and a new entropy line
// follow just as when it is typed; the same text again emits nothing. The other setters of texts
// and check boxes work the same way through their controls.
void PassphrasePage::setSeparator(const QString& separator) {
    separatorEdit->setText(separator);
}

bool PassphrasePage::capitalise() const {
    return capitaliseBox->isChecked();
}

void PassphrasePage::setCapitalise(bool on) {
    capitaliseBox->setChecked(on);
}

// The item's data, not the text shown: a list's name, a file's path, or an empty string for the
// blank choice.
QString PassphrasePage::wordListName() const {
    return wordListBox->currentData().toString();
}

void PassphrasePage::setWordListName(const QString& name) {
    selectWordList(name);
    readChosenList();
}

// Selects the item for a choice and adds one when there is none. A blank choice and the system
// list's own name both lead to the item with empty data. It neither reads the list nor emits a
// signal; that is left to the callers.
void PassphrasePage::selectWordList(const QString& choice) {
    const bool system = isAllBlank(choice) || choice == WordLists::systemName();
    int index = wordListBox->findData(system ? QString() : choice);
    if (index < 0) {                      // a file, or the name of a list that this system lacks: a file name
        // With five items, "Other file..." is at 4; the new item takes 4 and moves it to 5, and
        // the indexes before it stay valid.
        index = wordListBox->count() - 1; // before "Other file..."
        wordListBox->insertItem(index, QFileInfo(choice).fileName(), choice);
        wordListBox->setItemData(index, choice, Qt::ToolTipRole);
    }
    wordListBox->setCurrentIndex(index);
    // The item that chooseWordListFile goes back to when the dialog is cancelled.
    previousIndex = index;
}

int PassphrasePage::minWordLength() const {
    return minLengthSpin->value();
}
void PassphrasePage::setMinWordLength(int length) {
    minLengthSpin->setValue(length);
}
int PassphrasePage::maxWordLength() const {
    return maxLengthSpin->value();
}
void PassphrasePage::setMaxWordLength(int length) {
    maxLengthSpin->setValue(length);
}
bool PassphrasePage::varySeparators() const {
    return separatorsBox->isChecked();
}
void PassphrasePage::setVarySeparators(bool on) {
    separatorsBox->setChecked(on);
}
QString PassphrasePage::separatorSet() const {
    return separatorsEdit->text();
}
void PassphrasePage::setSeparatorSet(const QString& set) {
    separatorsEdit->setText(set);
}
bool PassphrasePage::insertDigit() const {
    return digitBox->isChecked();
}
void PassphrasePage::setInsertDigit(bool on) {
    digitBox->setChecked(on);
}
QString PassphrasePage::digitSet() const {
    return digitsEdit->text();
}
void PassphrasePage::setDigitSet(const QString& set) {
    digitsEdit->setText(set);
}
bool PassphrasePage::insertSymbol() const {
    return symbolBox->isChecked();
}
void PassphrasePage::setInsertSymbol(bool on) {
    symbolBox->setChecked(on);
}
QString PassphrasePage::symbolSet() const {
    return symbolsEdit->text();
}
void PassphrasePage::setSymbolSet(const QString& set) {
    symbolsEdit->setText(set);
}

// Copies the controls into options and throws at the first thing that does not hold, so after an
// exception options may be filled in part. OptionsRefused tells of settings that the user can
// correct; a list that is not there is a runtime_error. Without withList the settings are still
// checked, but options.wordList is left as it was.
void PassphrasePage::fillOptions(PasswordOptions& options, bool withList) const {
    options.words = words();
    options.separator = separator();
    options.capitalise = capitalise();
    options.minWordLength = minWordLength();
    options.maxWordLength = maxWordLength();
    // A longest of 0 sets no upper limit: 8 to 0 passes, 5 to 5 passes, 8 to 5 is refused.
    if (options.maxWordLength > 0 && options.minWordLength > options.maxWordLength)
        throw OptionsRefused(tr("The shortest word cannot be longer than the longest.").toStdString());
    // The field keeps its text while the box is not ticked, so the set has to be left empty here
    // for the fixed separator to count.
    options.separators = varySeparators() ? separatorSet() : QString();
    if (varySeparators() && isAllBlank(options.separators))
        throw OptionsRefused(tr("Name the characters that separators vary from.").toStdString());
    options.phraseDigit = insertDigit();
    options.phraseDigits = digitSet();
    options.phraseSymbol = insertSymbol();
    options.phraseSymbols = symbolSet();
    if (!withList) return;
    options.wordList = wordLists.inUse();
    if (options.wordList) return;
    // Asked before failure is used, as there is nothing to report about a reading that has not
    // ended.
    if (loading()) throw std::runtime_error(tr("The word list is still being read.").toStdString());
    throw std::runtime_error(failure.toStdString());
}

// The flag has to be set first, since both calls return at once without it. Leaving the page
// therefore starts nothing, but a reading under way goes on and its list is still kept.
void PassphrasePage::setCurrent(bool isCurrent) {
    current = isCurrent;
    readChosenList();
    showEntropy();
}

// Row by row as the controls are laid out, from left to right.
void PassphrasePage::setTabOrderAfter(QWidget* previous) {
    chainTabOrder({previous, wordsSpin, minLengthSpin, maxLengthSpin, separatorEdit, separatorsBox,
                   separatorsEdit, capitaliseBox, wordListBox, digitBox, digitsEdit, symbolBox, symbolsEdit});
}

// Choosing the item that is already selected counts as well: it emits the signal and reads the
// file afresh.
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
    // The box shows "Other file..." at this point. Going back first leaves the old choice in place
    // after a cancel, and also lets wordListName() below give the folder of that choice, as "Other
    // file..." has no data.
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
    // Before the signal, so that a handler that asks for wordListName() gets the new file.
    selectWordList(file);
    failure.clear();
    Q_EMIT wordListNameChanged();
    readChosenList(true);
}

// Starts reading the list chosen in the box unless it is in use already or has failed; force
// passes over both of these checks. The outcome arrives later in the second function given to
// reader.start, and the list in use before stays until then.
void PassphrasePage::readChosenList(bool force) {
    if (!current) return; // read when it is used
    const QString choice = wordListName();
    // Starting now would make the window wait for the old reading, so the choice is only noted. If
    // B and then C are chosen while A is read, pending ends as C; once A is done its list is
    // dropped, C is read and B is skipped. The next reading takes its choice from the box, so
    // pending only has to tell that one is wanted.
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
        // Throws when the choice leads to no path. The message becomes the entropy line, and no
        // reading starts.
        path = wordLists.pathOf(choice);
    } catch (const std::exception& e) {
        failure = QString::fromUtf8(e.what());
        showEntropy();
        return;
    }
    // The work gets its own copy of the path and touches nothing of the page, since it runs on
    // another thread.
    reader.start(
        [path](std::stop_token) {
            ReadList read;
            try {
                read.list = std::make_shared<const WordList>(WordList::load(path));
            } catch (const std::exception& e) {
                // Passed back as text, so that a failed reading also reaches the function below
                // and is shown on the page instead of going to the window's guard.
                read.failure = QString::fromUtf8(e.what());
            }
            return read;
        },
        [this](const ReadList& read) {
            // OffThread clears its busy state before it calls this, so readChosenList does not
            // take the branch for a busy reader and can start the next reading straight away.
            if (pending) { // chosen meanwhile: this one is no longer wanted
                readChosenList(true);
                return;
            }
            // Assigned after a success too, which clears an older message. After a failure keep()
            // is not called, so the list from before remains in use.
            failure = read.failure;
            if (read.list) wordLists.keep(reading, read.list);
            showEntropy();
            // Emitted after a failed reading as well; the list is kept and the entropy line
            // renewed before any handler runs.
            Q_EMIT wordListRead();
        });
    // The reader is busy by now, so this shows that the list is being read.
    showEntropy();
}

// Picks the text by precedence: a reading under way, then a failure, then the entropy of the
// current settings. With none of these the line is emptied.
void PassphrasePage::showEntropy() {
    if (!current) return; // the list is read when it is used
    QString text;
    const quint64 run = ++countRun; // a count still running is no longer wanted
    if (reader.busy()) {
        text = tr("Reading the word list...");
    } else if (!failure.isEmpty()) {
        text = failure; // the list in use, if any, stays
    } else if (const auto& list = wordLists.inUse()) {
        PasswordOptions options = defaultPasswordOptions();
        options.mode = PasswordMode::Passphrase;
        const QString words = QLocale().toString(list->size());
        // Holds the number of words by value, because it may run on the counter's thread after
        // this call has returned. It gives one decimal, so 51.69 reads 51.7 where the point is the
        // decimal sign.
        const auto line = [words](const PasswordOptions& o) {
            try {
                return tr("Entropy: %1 bits, from a list of %2 words")
                    .arg(QLocale().toString(PasswordBuilder(o).entropy(), 'f', 1), words);
            } catch (const OptionsRefused& refused) { // said here; Generate says it again
                // Returned as the text of the line: thrown from the counter's thread, it would go
                // to the window's guard instead.
                return QString::fromUtf8(refused.what());
            }
        };
        try {
            // A list is in use here, so what fillOptions can refuse is the settings, and the catch
            // below shows that in place of a number.
            fillOptions(options, true);
            if (PasswordBuilder::countsAtOnce(options)) {
                text = line(options);
            } else { // texts that two ways give: counted off the window's thread
                text = tr("Counting the passphrases...");
                counter.start([line, options](std::stop_token) { return line(options); },
                              [this, run](const QString& counted) {
                                  // A later change may have been answered without a new count, for
                                  // example by a refusal. OffThread would still deliver the old
                                  // result then, and this comparison keeps it from replacing the
                                  // newer text.
                                  if (run == countRun) passphraseEntropy->setText(counted);
                              });
            }
        } catch (const OptionsRefused& refused) {
            text = QString::fromUtf8(refused.what());
        }
    }
    // The counter's result comes through the event loop, so it cannot arrive before this line; the
    // number replaces "Counting the passphrases..." and not the other way round.
    passphraseEntropy->setText(text);
}
