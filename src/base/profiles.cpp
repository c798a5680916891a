#include "base/profiles.h"

#include "platform/inifile.h"

#include <QDir>

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace {
const QString RulesKey = u"Rules"_s;
constexpr qsizetype LongestName = 64;

std::runtime_error failure(const QString& message) {
    return std::runtime_error(message.toStdString());
}

QString oneLine(QString text) {
    text.replace(u"\r\n"_s, u" "_s);
    text.replace(u'\r', u' ');
    return text.replace(u'\n', u' ');
}
} // namespace

ProfileStore::ProfileStore(const QString& fileName) : path(fileName) {
    try {
        ini = std::make_unique<IniFile>(fileName);
    } catch (const std::exception& e) {
        readProblem = QString::fromUtf8(e.what());
        ini = std::make_unique<IniFile>(QString()); // nothing read, nothing to save
    }
}

ProfileStore::~ProfileStore() = default;
ProfileStore::ProfileStore(ProfileStore&&) noexcept = default;
ProfileStore& ProfileStore::operator=(ProfileStore&&) noexcept = default;

std::vector<Profile> ProfileStore::profiles() const {
    std::vector<Profile> all;
    for (const QString& name : ini->sectionNames())
        all.push_back({name, ini->readString(name, RulesKey, {})});
    return all;
}

std::optional<Profile> ProfileStore::find(const QString& name) const {
    for (const Profile& p : profiles())
        if (sameIniName(p.name, name.trimmed())) return p;
    return std::nullopt;
}

QString ProfileStore::checkedName(const QString& name) {
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty()) throw failure(u"A profile needs a name."_s);
    if (trimmed.size() > LongestName)
        throw failure(u"A profile name may have at most %1 characters."_s.arg(LongestName));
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

template <class Change> void ProfileStore::change(Change&& edit) {
    checkReadable();
    auto copy = std::make_unique<IniFile>(*ini);
    edit(*copy);
    copy->save();
    ini = std::move(copy);
}

void ProfileStore::put(const Profile& profile) {
    const QString name = checkedName(profile.name);
    const std::optional<Profile> old = find(name);
    change([&](IniFile& file) {
        if (old) file.renameSection(old->name, name); // perhaps another letter case
        file.writeString(name, RulesKey, oneLine(profile.rules.trimmed()));
    });
}

void ProfileStore::remove(const QString& name) {
    const std::optional<Profile> old = find(name);
    if (!old) throw failure(u"There is no profile named \"%1\"."_s.arg(name));
    change([&](IniFile& file) { file.removeSection(old->name); });
}

void ProfileStore::rename(const QString& from, const QString& to) {
    const std::optional<Profile> old = find(from);
    if (!old) throw failure(u"There is no profile named \"%1\"."_s.arg(from));
    const QString name = checkedName(to);
    const std::optional<Profile> taken = find(name);
    if (taken && !sameIniName(taken->name, old->name))
        throw failure(u"There is already a profile named \"%1\"."_s.arg(taken->name));
    change([&](IniFile& file) { file.renameSection(old->name, name); });
}
