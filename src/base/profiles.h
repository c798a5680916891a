#pragma once

#include <QString>

#include <memory>
#include <optional>
#include <vector>

class IniFile;

// A saved set of password rules under a name of the user's.
struct Profile {
    QString name;
    QString rules; // the rules text (engine/rules.h), one line
};

// The profiles kept in profiles.ini in the data folder: one section per profile, named
// after it, holding "Rules=" and the rules text. Names match without regard to letter
// case. Every change is written to the file at once, whole or not at all. A file that
// cannot be read (not UTF-8, or unreadable) is left as it is: the store then holds no
// profile, reports the problem, and refuses every change, so that the file is never
// emptied.
class ProfileStore {
public:
    explicit ProfileStore(const QString& fileName);
    ~ProfileStore();
    ProfileStore(ProfileStore&&) noexcept;
    ProfileStore& operator=(ProfileStore&&) noexcept;

    const QString& fileName() const { return path; }
    // Why the file could not be read; empty when it was read or is not there.
    const QString& problem() const { return readProblem; }

    // The profiles in the order of the file.
    std::vector<Profile> profiles() const;
    std::optional<Profile> find(const QString& name) const;

    // Saves a profile, replacing one of the same name in its place; the name as
    // checkedName() gives it, line breaks in the rules as spaces. Throws, naming the
    // reason, when the name is not one, the file could not be read or the save fails
    // (the store then stays as it was).
    void put(const Profile& profile);
    // Removes a profile; throws when there is none of that name.
    void remove(const QString& name);
    // Gives a profile another name, in its place; throws when there is none of the old
    // name or another profile has the new one.
    void rename(const QString& from, const QString& to);

    // The name trimmed; throws, saying why, when it is empty, longer than 64 characters,
    // or holds a bracket or a control character.
    static QString checkedName(const QString& name);

private:
    void checkReadable() const;
    // Runs change on a copy of the file and saves it; the store takes the copy only
    // when the save succeeds.
    template <class Change> void change(Change&& edit);

    QString path;
    QString readProblem;
    std::unique_ptr<IniFile> ini;
};
