#pragma once

#include <QStringList>

#include <cstdio>

// Runs quillon-cli. args holds the program name and then its arguments; in is read by
// "estimate" when no text is given, out receives the results and help, err the messages.
// Returns the exit status: 0 on success, 1 on a runtime failure, 2 on a usage error.
int runCli(const QStringList& args, std::FILE* in, std::FILE* out, std::FILE* err);
