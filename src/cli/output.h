#pragma once

#include <QLatin1StringView>
#include <QString>

#include <cstddef>
#include <cstdio>

namespace cli {
inline constexpr QLatin1StringView ToolName("quillon-cli");

// Writes to out, or throws an OsError naming why it could not.
void writeBytes(std::FILE* out, const char* data, std::size_t size);
void writeText(std::FILE* out, const QString& text);
void finishOutput(std::FILE* out);

// A message on the error stream; a failure to show it cannot be reported anywhere.
void report(std::FILE* err, const QString& message);
} // namespace cli
