#pragma once

#include "platform/folders.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class WordList;

// A word list that the system offers: a short name for it, its language (in English) and
// the file it was found in.
struct SystemWordList {
    QString name;
    QString language;
    QString path;
    QString locale; // the language's code ("de"), with the country's where the list is of one ("pt_BR")
};

// The word lists of passphrases: those that the system's packages install, found in
// their folders, and the one place where a stored choice becomes a list. A choice is what
// the user gave: blank for the system's list, a short name of a list that the system
// offers, or the path of a file.
class WordLists {
public:
    // The lists found in folders; the system's folders unless others are given.
    explicit WordLists(const QStringList& folders = wordListFolders());

    // The short name of the system's list, the one a blank choice stands for.
    static QString systemName();

    // The lists found, the system's list (when found) first, then by language.
    const std::vector<SystemWordList>& found() const { return lists; }
    // The list found under a short name; nullptr when there is none.
    const SystemWordList* find(QStringView name) const;

    // The short name of the list of the first of locales (such as "de_DE.UTF-8" or "pt_BR")
    // that a list found is in, one of its country before one of its language alone; the
    // system's list when none is.
    QString nameForLanguages(const QStringList& locales) const;
    // The list that a blank choice stands for from now on: the short name of a list found
    // (a name not found, or blank, is the system's list).
    void setBlankName(const QString& name);
    QString blankChoiceName() const { return find(blankName) ? blankName : systemName(); }

    // The file that choice names: blank is the list of setBlankName() (else the system's), a short name of
    // found() the list's file, unless a file of that name exists in the current folder; anything else is a
    // path. Throws when the choice is blank and the system has no list.
    QString pathOf(const QString& choice) const;
    // Reads the list of choice (WordList::load). Uses nothing that changes, so that any
    // thread may call it.
    std::shared_ptr<const WordList> read(const QString& choice) const;

    // The list kept for choice; nullptr unless choice is the one kept.
    std::shared_ptr<const WordList> kept(const QString& choice) const;
    // The list kept, whatever its choice; nullptr before the first.
    const std::shared_ptr<const WordList>& inUse() const { return keptList; }
    // The choice whose list is kept.
    const QString& inUseChoice() const { return keptChoice; }
    // Keeps list as the list of choice, in place of the one kept before.
    void keep(const QString& choice, std::shared_ptr<const WordList> list);
    // The list kept for choice, else the list read and kept.
    std::shared_ptr<const WordList> load(const QString& choice);

private:
    std::vector<SystemWordList> lists;
    QString blankName;
    QString keptChoice;
    std::shared_ptr<const WordList> keptList;
};
