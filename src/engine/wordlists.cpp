#include "engine/wordlists.h"

#include "engine/wordlist.h"
#include "platform/textrules.h"

#include <QDir>
#include <QFileInfo>

#include <stdexcept>

namespace {
// The lists that Debian's diceware and xkcdpass packages install and that the word-list
// format reads as they are, each under the file names it has in either package (the
// first found wins). Left out: diceware's German list of 7,776 (its dice column ends in
// a space, so that every word would start with digits: the German list of 8,192 stands
// for it), its SecureDrop list (a signed message around the words), and xkcdpass's
// "legacy" and "fr-freelang" (phrases of several words) and "pt-l33t-ipublicis" (the
// Portuguese words in digits and signs).
struct Known {
    const char* name;
    const char* language;
    const char* locale; // the language's code, with the country's where the list is of one
    QStringList files;
};
const Known KnownLists[] = {
    {"eff", "English", "en", {"wordlist_en_eff.txt", "eff-long"}}, // the system's list, first
    {"eff-short", "English", "en", {"eff-short"}},
    {"eff-special", "English", "en", {"eff-special"}},
    {"en-adjectives", "English", "en", {"wordlist_en_adjectives.txt"}},
    {"en-nouns", "English", "en", {"wordlist_en_nouns.txt"}},
    {"fi", "Finnish", "fi", {"fin-kotus"}},
    {"fr", "French", "fr", {"fr-corrected.txt"}},
    {"de", "German", "de", {"wordlist_de_8k.txt"}},
    {"de-anlx", "German", "de", {"ger-anlx"}},
    {"de-large", "German", "de", {"eff_large_de_sample.wordlist"}},
    {"nb", "Norwegian Bokmål", "nb", {"nor-nb"}},
    {"pt-br", "Portuguese (Brazil)", "pt_BR", {"wordlist_pt-br.txt"}},
    {"pt", "Portuguese (Portugal)", "pt_PT", {"pt-ipublicis"}},
    {"es", "Spanish", "es", {"spa-mich"}},
};
} // namespace

WordLists::WordLists(const QStringList& folders) {
    for (const Known& known : KnownLists) {
        QString path;
        for (const QString& file : known.files)
            for (const QString& folder : folders)
                if (path.isEmpty() && QFileInfo(QDir(folder).filePath(file)).isFile())
                    path = QDir(folder).filePath(file);
        if (!path.isEmpty())
            lists.push_back({QString::fromUtf8(known.name), QString::fromUtf8(known.language), path,
                             QString::fromUtf8(known.locale)});
    }
}

QString WordLists::systemName() {
    return QString::fromUtf8(KnownLists[0].name);
}

const SystemWordList* WordLists::find(QStringView name) const {
    const auto at = std::ranges::find_if(lists, [&](const SystemWordList& l) { return l.name == name; });
    return at == lists.end() ? nullptr : &*at;
}

QString WordLists::nameForLanguages(const QStringList& locales) const {
    for (QString locale : locales) {
        // "pt_BR.UTF-8@euro": the language and the country count, the rest not.
        locale = locale.section(u'.', 0, 0).section(u'@', 0, 0).replace(u'-', u'_');
        const QString language = locale.section(u'_', 0, 0);
        if (language.isEmpty() || language == u"C" || language == u"POSIX") continue;
        // A list of the language and country first, then one of the language.
        for (const bool sameCountry : {true, false})
            for (const SystemWordList& list : lists)
                if (sameCountry ? list.locale == locale : list.locale.section(u'_', 0, 0) == language)
                    return list.name;
    }
    return systemName();
}

void WordLists::setBlankName(const QString& name) {
    blankName = name;
}

QString WordLists::pathOf(const QString& choice) const {
    if (isAllBlank(choice)) {
        if (const SystemWordList* list = find(blankName.isEmpty() ? systemName() : blankName))
            return list->path;
        if (const SystemWordList* list = find(systemName())) return list->path;
        throw std::runtime_error("This system has no word list: install the diceware or the xkcdpass "
                                 "package, or choose a word list of your own.");
    }
    if (const SystemWordList* list = find(choice); list && !QFileInfo::exists(choice)) return list->path;
    return choice;
}

std::shared_ptr<const WordList> WordLists::read(const QString& choice) const {
    return std::make_shared<const WordList>(WordList::load(pathOf(choice)));
}

std::shared_ptr<const WordList> WordLists::kept(const QString& choice) const {
    return choice == keptChoice ? keptList : nullptr;
}

void WordLists::keep(const QString& choice, std::shared_ptr<const WordList> list) {
    keptChoice = choice;
    keptList = std::move(list);
}

std::shared_ptr<const WordList> WordLists::load(const QString& choice) {
    if (auto list = kept(choice)) return list;
    auto list = read(choice);
    keep(choice, list);
    return list;
}
