#pragma once

#include <QString>
#include <QStringList>

// Today's date as text in the user's short date format.
QString shortDate();

// The user's locale as a language-territory name such as en-US, from the locale
// that the program started with: en-US when that names none (C or POSIX), "xx" when
// it names a locale that is not known.
QString UserLocaleName();
// The same for a POSIX locale name such as de_DE.UTF-8@euro.
QString localeNameFor(const QString& posixName);

// The languages the user asks programs to speak, most wanted first, as the environment
// named them when the program started: the names in LANGUAGE (separated by colons), then
// the locale of messages (LC_ALL, else LC_MESSAGES, else LANG). POSIX names such as
// de_DE.UTF-8, C or en; empty when none is set.
QStringList wantedLanguages();

// The operating system as "<name> (Version <major>.<minor>, Build <build>, <edition>)":
// the distribution's pretty name, the kernel's version and patch level, and
// "64-bit Edition" or "32-bit Edition" after the system's architecture.
QString osDescription();
// The same from the pretty name, the kernel release (6.1.0-18-amd64) and the
// architecture (x86_64, i386, arm64, ...).
QString osDescriptionFrom(const QString& prettyName, const QString& kernelRelease,
                          const QString& architecture);
