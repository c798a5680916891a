#pragma once

#include "engine/wordlists.h"
#include "ui/offthread.h"

#include <QString>
#include <QStringList>
#include <QWidget>

#include <memory>
#include <optional>

class QCheckBox;
class QComboBox;
class QFileDialog;
class QLabel;
class QLineEdit;
class SpinEdit;
class WordList;
struct PasswordOptions;

// The Passphrase page of the main window: the number of words, the lengths of the words
// drawn, the separator (or a set that separators vary from), "Capitalise each word", a
// digit and a symbol put into the words, the word list (one of the system's lists by language and name,
// or a file of the user's) and the line that tells the bits of its passphrases. It reads
// its own list, off the window's thread, once the page is shown; the window reads its
// options, restores them and keeps their changes through the signals.
class PassphrasePage : public QWidget {
    Q_OBJECT

public:
    // wordListFolders: where the system's word lists are looked for.
    explicit PassphrasePage(const QStringList& wordListFolders, QWidget* parent = nullptr);
    ~PassphrasePage() override;

    int words() const;
    void setWords(int words);
    QString separator() const;
    void setSeparator(const QString& separator);
    bool capitalise() const;
    void setCapitalise(bool on);
    // The lengths of the words drawn (0: any), the separators' set and whether they vary
    // from it, and the digit and the symbol put into a word, with their sets.
    int minWordLength() const;
    void setMinWordLength(int length);
    int maxWordLength() const;
    void setMaxWordLength(int length);
    bool varySeparators() const;
    void setVarySeparators(bool on);
    QString separatorSet() const;
    void setSeparatorSet(const QString& set);
    bool insertDigit() const;
    void setInsertDigit(bool on);
    QString digitSet() const;
    void setDigitSet(const QString& set);
    bool insertSymbol() const;
    void setInsertSymbol(bool on);
    QString symbolSet() const;
    void setSymbolSet(const QString& set);

    // The word list as the user chose it: empty for the system's, the short name of
    // another list of the system, or the path of a file.
    QString wordListName() const;
    void setWordListName(const QString& name);

    // Puts the page's options into options; with withList also the word list in use:
    // the one last read, while another is being read or could not be. Throws when no
    // list has been read yet (while the first is read, or when it could not be).
    void fillOptions(PasswordOptions& options, bool withList) const;
    // True while a word list is being read.
    bool loading() const { return reader.busy(); }
    // True while the first word list is being read: there is none to draw from yet.
    bool waitingForList() const { return loading() && !wordLists.inUse(); }

    // Whether the page is the one shown: only then does its entropy line follow its
    // options, since that reads the list.
    void setCurrent(bool current);

    // Puts the page's fields in the window's Tab order, after previous.
    void setTabOrderAfter(QWidget* previous);

Q_SIGNALS:
    void wordsChanged();
    void separatorChanged();
    void capitaliseChanged();
    // A change of the word lengths, the separators' set or the digit and the symbol.
    void minWordLengthChanged();
    void maxWordLengthChanged();
    void varySeparatorsChanged();
    void separatorSetChanged();
    void insertDigitChanged();
    void digitSetChanged();
    void insertSymbolChanged();
    void symbolSetChanged();
    // Any change of the word list chosen.
    void wordListNameChanged();
    // A word list has been read, or could not be: the page shows which.
    void wordListRead();

private:
    // An item of the drop-down was chosen: a list, or "Other file...".
    void wordListActivated(int index);
    void chooseWordListFile();
    // Selects the item of choice, adding one for a file that has none.
    void selectWordList(const QString& choice);
    // Reads the chosen list when the page is shown and it is not the one in use (or
    // again, when forced); one at a time, the latest choice after the one being read.
    void readChosenList(bool force = false);
    // Shows the bits of the page's passphrases, or why there are none.
    void showEntropy();

    WordLists wordLists; // the system's lists, and the one in use
    bool current = false;
    QString reading;                // the choice being read
    std::optional<QString> pending; // a choice to read once that is done
    QString failure;                // why the chosen list could not be read
    int previousIndex = 0;          // the item chosen before "Other file..."

    SpinEdit* wordsSpin = nullptr;
    QLineEdit* separatorEdit = nullptr;
    QCheckBox* capitaliseBox = nullptr;
    SpinEdit* minLengthSpin = nullptr;
    SpinEdit* maxLengthSpin = nullptr;
    QCheckBox* separatorsBox = nullptr;
    QLineEdit* separatorsEdit = nullptr;
    QCheckBox* digitBox = nullptr;
    QLineEdit* digitsEdit = nullptr;
    QCheckBox* symbolBox = nullptr;
    QLineEdit* symbolsEdit = nullptr;
    QComboBox* wordListBox = nullptr;
    QFileDialog* wordListDialog = nullptr; // made at the first use, and kept
    QLabel* passphraseEntropy = nullptr;
    quint64 countRun = 0; // the count whose bits the line waits for
    OffThread counter;    // counts passphrases that two ways can give
    OffThread reader;     // last: stopped before the rest goes
};
