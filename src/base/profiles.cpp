/*
 * Keeps named rule sets in an INI file that several programs may edit. Queries answer from the
 * copy in memory that was last read or saved. put, remove and rename each hand an edit to
 * change(), which locks, reads again, edits a copy, saves it and only then adopts it. The edits
 * look names up with findIn in the copy they are given, so they judge the fresh file and not the
 * store's older view.
 */
#include "base/profiles.h"

#include "platform/filelock.h"
#include "platform/inifile.h"

#include <QDir>

#include <algorithm>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace {
const QString RulesKey = u"Rules"_s;
constexpr qsizetype LongestName = 64;

std::runtime_error failure(const QString& message) {
    return std::runtime_error(message.toStdString());
}

// The pair is replaced first so that it gives one space; taken singly, its two characters would
// give two.
QString oneLine(QString text) {
    text.replace(u"\r\n"_s, u" "_s);
    text.replace(u'\r', u' ');
    return text.replace(u'\n', u' ');
}
} // namespace

ProfileStore::ProfileStore(const QString& fileName) : path(fileName) {
    read();
}

// Defaulted here and not in the header, because unique_ptr needs the complete IniFile to delete
// it.
ProfileStore::~ProfileStore() = default;
ProfileStore::ProfileStore(ProfileStore&&) noexcept = default;
ProfileStore& ProfileStore::operator=(ProfileStore&&) noexcept = default;

void ProfileStore::read() {
    // The stamp first: a change that comes while the file is read shows at the next refresh.
    stamp = fileStamp(path);
    readProblem.clear();
    try {
        ini = std::make_unique<IniFile>(path, IniFile::Form::AsWritten);
    } catch (const std::exception& e) {
        readProblem = QString::fromUtf8(e.what());
        // The queries dereference ini without a check, so a failed load still needs an object
        // here.
        ini = std::make_unique<IniFile>(QString()); // nothing read, nothing to save
    }
}

bool ProfileStore::refresh() {
    // A failed read leaves its stamp too, so a broken file is not tried again until the stamp
    // changes.
    if (fileStamp(path) == stamp) return false;
    read();
    return true;
}

std::vector<Profile> ProfileStore::profiles() const {
    std::vector<Profile> all;
    // The first section of a name wins, as in findIn: of "Mail" and a later "mail", only "Mail" is
    // listed.
    for (const QString& name : ini->sectionNames())
        if (std::ranges::none_of(all, [&](const Profile& p) { return sameIniName(p.name, name); }))
            all.push_back({name, ini->readString(name, RulesKey, {})});
    return all;
}

std::vector<std::pair<QString, QString>> ProfileStore::duplicates() const {
    std::vector<std::pair<QString, QString>> unused;
    QStringList seen;
    for (const QString& name : ini->sectionNames()) {
        // seen holds first spellings only, so after "Mail" both "mail" and "MAIL" are paired with
        // "Mail".
        const auto first = std::ranges::find_if(seen, [&](const QString& s) { return sameIniName(s, name); });
        if (first == seen.end())
            seen.append(name);
        else
            unused.emplace_back(name, *first);
    }
    return unused;
}

QString ProfileStore::duplicatesNotice() const {
    QStringList sentences;
    for (const auto& [name, used] : duplicates())
        sentences.append(u"\"%1\" in \"%2\" is not used: profile names match without regard to letter "
                         u"case, and \"%3\" comes first. It is kept in the file as it is."_s.arg(
                             name, QDir::toNativeSeparators(path), used));
    return sentences.join(u' ');
}

std::optional<Profile> ProfileStore::findIn(const IniFile& file, const QString& name) {
    // The result carries the file's own spelling, which the edits then pass to renameSection or
    // removeSection.
    for (const QString& section : file.sectionNames())
        if (sameIniName(section, name.trimmed()))
            return Profile{section, file.readString(section, RulesKey, {})};
    return std::nullopt;
}

std::optional<Profile> ProfileStore::find(const QString& name) const {
    return findIn(*ini, name);
}

QString ProfileStore::checkedName(const QString& name) {
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty()) throw failure(u"A profile needs a name."_s);
    // The length is judged after trimming, so blanks around a name of 64 do not count.
    if (trimmed.size() > LongestName)
        throw failure(u"A profile name may have at most %1 characters."_s.arg(LongestName));
    // The name becomes a section heading, one line between brackets, which a bracket or line break
    // inside it could break.
    for (const QChar c : trimmed)
        if (c == u'[' || c == u']' || c.category() == QChar::Other_Control)
            throw failure(u"A profile name may not hold brackets or control characters."_s);
    return trimmed;
}

void ProfileStore::checkReadable() const {
    if (!readProblem.isEmpty())
        throw failure(
            u"%1. The profiles file is kept as it is: mend or delete \"%2\" to save profiles."_s.arg(
                readProblem, QDir::toNativeSeparators(path)));
}

template <class Change> auto ProfileStore::change(Change&& edit) {
    // Held until the function returns. Were it taken after read(), another program could save in
    // between and its change would be overwritten.
    const FileLock lock(path);
    read(); // the file as it is now, with every other program's change
    checkReadable();
    // Editing a copy means that a throw from edit or save() leaves ini as it was just read.
    auto copy = std::make_unique<IniFile>(*ini);
    auto result = edit(*copy);
    copy->save();
    ini = std::move(copy);
    // Without the new stamp, refresh() would take this save for another program's change.
    stamp = fileStamp(path);
    return result;
}

std::optional<Profile> ProfileStore::put(const Profile& profile) {
    const QString name = checkedName(profile.name);
    return change([&](IniFile& file) {
        // Fetched before the write, so that the caller gets the rules that are about to be
        // replaced.
        const std::optional<Profile> old = findIn(file, name);
        if (old) file.renameSection(old->name, name); // perhaps another letter case
        file.writeString(name, RulesKey, oneLine(profile.rules.trimmed()));
        return old;
    });
}

void ProfileStore::remove(const QString& name) {
    change([&](IniFile& file) {
        const std::optional<Profile> old = findIn(file, name);
        // Throwing inside the edit skips save(), so the file is not written.
        if (!old) throw failure(u"There is no profile named \"%1\"."_s.arg(name));
        file.removeSection(old->name);
        // change() keeps the edit's result in a variable, so the edit must return some value.
        return true;
    });
}

void ProfileStore::rename(const QString& from, const QString& to) {
    const QString name = checkedName(to);
    change([&](IniFile& file) {
        const std::optional<Profile> old = findIn(file, from);
        if (!old) throw failure(u"There is no profile named \"%1\"."_s.arg(from));
        const std::optional<Profile> taken = findIn(file, name);
        // Matching the section being renamed is no clash, so "mail" can become "Mail".
        if (taken && !sameIniName(taken->name, old->name))
            throw failure(u"There is already a profile named \"%1\"."_s.arg(taken->name));
        file.renameSection(old->name, name);
        return true;
    });
}
