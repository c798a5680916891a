#pragma once

#include <QByteArray>
#include <QList>

#include <cstdio>

// Runs quillon-cli. args holds the program name and then its arguments, as the bytes
// given; in is read by "estimate" when no text is given (from its descriptor, as the
// input arrives), out receives the results and help, err the messages.
// Returns the exit status: 0 on success, 1 on a runtime failure, 2 on a usage error.
int runCli(const QList<QByteArray>& args, std::FILE* in, std::FILE* out, std::FILE* err);
