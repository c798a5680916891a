#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

class Shell;

// Where the program runs: the facts and services that start-up and the main
// window take from the system. Tests describe a temporary one.
struct Environment {
    QString executablePath;   // the running executable, source of the version block
    QString executableFolder; // tried first as the data folder (a portable copy)
    QString roamingFolder;    // the per-user configuration folder
    Shell* shell = nullptr;
    QString serviceHost; // the vendor's web site and web service, host or host:port; empty: none is asked
    QString caBundle;    // certificate authorities for https, a PEM file; empty: the system's store
    QStringList wordListFolders; // where the system's word lists of passphrases are looked for
    QString namedDataFolder;     // the data folder that QUILLON_DATA_FOLDER names; empty: none
    QString processes = QStringLiteral("/proc"); // the running processes, as the kernel lists them
};

// The environment of this process, with the host that Quillon was built for.
Environment systemEnvironment();

// An address on the vendor's site: scheme "://" host path, for instance
// serviceAddress(environment, u"https", u"/php/check2.php"). Every address of the
// site that the program opens or posts to is made here.
QString serviceAddress(const Environment& environment, QStringView scheme, QStringView path = {});
