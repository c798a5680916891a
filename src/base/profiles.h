#pragma once

#include "platform/userfile.h"

#include <QString>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

class IniFile;

// A saved set of password rules under a name of the user's.
struct Profile {
    QString name;
    QString rules; // the rules text (engine/rules.h), one line
};

// The profiles kept in profiles.ini in the data folder: one section per profile, named
// after it, holding "Rules=" and the rules text. Names match without regard to letter
// case. The file is the user's too: its comments, blank lines and other lines stay as
// they are, and a change touches only the lines of its profile.
//
// Several programs may change the file at once (two windows, the window and
// quillon-cli): every change is made under the file's lock (platform/filelock.h) to the
// file as it is at that moment, then written whole and renamed over it, so that no
// change of another program is lost. refresh() reads the file again when another
// program changed it.
//
// A file that cannot be read (not UTF-8, unreadable, no regular file, too large) is left
// as it is: the store then holds no profile, reports the problem, and refuses every
// change, so that the file is never emptied. A section whose name matches an earlier
// one (the same name, perhaps in another letter case) is no profile of its own: it is
// kept in the file as it is, unused, and duplicates() names it.
class ProfileStore {
public:
    explicit ProfileStore(const QString& fileName);
    ~ProfileStore();
    ProfileStore(ProfileStore&&) noexcept;
    ProfileStore& operator=(ProfileStore&&) noexcept;

    const QString& fileName() const { return path; }
    // Why the file could not be read; empty when it was read or is not there.
    const QString& problem() const { return readProblem; }
    // The sections that are not used because an earlier one has their name, in the
    // spelling of the file, each with the name of the profile used instead.
    std::vector<std::pair<QString, QString>> duplicates() const;
    // What duplicates() says, as one sentence per section; empty when there is none.
    QString duplicatesNotice() const;

    // Reads the file again when it is not the one read or written last (another
    // program changed it); true when it was read again.
    bool refresh();

    // The profiles in the order of the file.
    std::vector<Profile> profiles() const;
    std::optional<Profile> find(const QString& name) const;

    // Saves a profile, replacing one of the same name, in any letter case, in its
    // place; the name as checkedName() gives it, line breaks in the rules as spaces.
    // Returns the profile replaced, as the file held it. Throws, naming the reason,
    // when the name is not one, the file could not be read or the save fails (the
    // store then stays as it was).
    std::optional<Profile> put(const Profile& profile);
    // Removes a profile; throws when there is none of that name.
    void remove(const QString& name);
    // Gives a profile another name, in its place; throws when there is none of the old
    // name or another profile has the new one.
    void rename(const QString& from, const QString& to);

    // The name trimmed; throws, saying why, when it is empty, longer than 64 characters,
    // or holds a bracket or a control character.
    static QString checkedName(const QString& name);

private:
    void read();
    void checkReadable() const;
    static std::optional<Profile> findIn(const IniFile& file, const QString& name);
    // Under the file's lock: reads the file as it is now, runs edit on it and saves it;
    // the store takes the result only when the save succeeds.
    template <class Change> auto change(Change&& edit);

    QString path;
    QString readProblem;
    std::unique_ptr<IniFile> ini;
    FileStamp stamp; // of the file read or written last
};
