#pragma once

#include <stdexcept>
#include <string>

// An operating-system failure: the platform's error code and its system message.
class OsError : public std::runtime_error {
public:
    OsError(int code, const std::string& context);
    int code() const { return errorCode; }

    // The system's message text for an error code.
    static std::string systemMessage(int code);

private:
    int errorCode;
};
