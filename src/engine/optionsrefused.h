#pragma once

#include <stdexcept>

// The options allow no password, for the reason that the message gives. Not an error of
// the program: the window shows it as a warning, the command line exits with 1.
class OptionsRefused : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
