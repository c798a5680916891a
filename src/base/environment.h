#pragma once

#include <QString>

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
};

Environment systemEnvironment();
