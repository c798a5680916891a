#pragma once

#include <QString>
#include <QWidget>

#include <memory>

class QCheckBox;
class QFileDialog;
class QLabel;
class QLineEdit;
class QPushButton;
class SpinEdit;
class WordList;
struct PasswordOptions;

// The Passphrase page of the main window: the number of words, the separator,
// "Capitalise each word", the word list (a file of the user's, else the system's) and
// the line that tells the bits of its passphrases. It reads its own list; the window
// reads its options, restores them and keeps their changes through the signals.
class PassphrasePage : public QWidget {
    Q_OBJECT

public:
    // systemWordList: the file of the list used while no other is chosen.
    explicit PassphrasePage(const QString& systemWordList, QWidget* parent = nullptr);
    ~PassphrasePage() override;

    int words() const;
    void setWords(int words);
    QString separator() const;
    void setSeparator(const QString& separator);
    bool capitalise() const;
    void setCapitalise(bool on);
    // The word list as the user named it: empty for the system's.
    QString wordListName() const;
    void setWordListName(const QString& name);

    // Puts the page's options into options; with withList also its word list, read
    // once for each file chosen (throws when it cannot be).
    void fillOptions(PasswordOptions& options, bool withList) const;

    // Whether the page is the one shown: only then does its entropy line follow its
    // options, since that reads the list.
    void setCurrent(bool current);

    // Puts the page's fields in the window's Tab order, after previous.
    void setTabOrderAfter(QWidget* previous);

Q_SIGNALS:
    void wordsChanged();
    void separatorChanged();
    void capitaliseChanged();
    // Any change of the word list's name, while it is typed too.
    void wordListNameChanged();

private:
    void chooseWordList();
    void wordListChosen();
    // The file of the word list: the one chosen, else the system's.
    QString wordListFile() const;
    // Its words, read when another file is chosen.
    std::shared_ptr<const WordList> chosenWordList() const;
    // Shows the bits of the page's passphrases, or why there are none.
    void showEntropy();

    QString systemWordList;
    bool current = false;
    mutable QString wordListPath; // the file that wordList was read from
    mutable std::shared_ptr<const WordList> wordList;

    SpinEdit* wordsSpin = nullptr;
    QLineEdit* separatorEdit = nullptr;
    QCheckBox* capitaliseBox = nullptr;
    QLineEdit* wordListEdit = nullptr;
    QPushButton* wordListButton = nullptr;
    QFileDialog* wordListDialog = nullptr; // made at the first use, and kept
    QLabel* passphraseEntropy = nullptr;
};
