#pragma once

#include <QStringList>

#include <cstdio>

// The commands of quillon-cli. args holds the command line of the command ("quillon-cli
// generate") and then its arguments; each returns the exit status, and throws a UsageError
// for a mistake in the command line and another exception for a runtime failure.
namespace cli {
int generate(const QStringList& args, std::FILE* out, std::FILE* err);
int passphrase(const QStringList& args, std::FILE* out, std::FILE* err);
int wordLists(const QStringList& args, std::FILE* out, std::FILE* err);
int estimate(const QStringList& args, std::FILE* in, std::FILE* out, std::FILE* err);
int profiles(const QStringList& args, std::FILE* out, std::FILE* err);
int sites(const QStringList& args, std::FILE* out, std::FILE* err);
} // namespace cli
