#include "platform/oserror.h"

#include <cstring>

std::string OsError::systemMessage(int code) {
    char buffer[256];
    // GNU strerror_r returns the message, which may or may not live in buffer.
    return strerror_r(code, buffer, sizeof buffer);
}

OsError::OsError(int code, const std::string& context)
    : std::runtime_error(context.empty() ? systemMessage(code) : context + ": " + systemMessage(code)),
      errorCode(code) {}
