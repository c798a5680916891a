#pragma once

#include <string>
#include <type_traits>

// A library of the system loaded while the program runs, when a part of it first
// needs it, instead of at start. It stays loaded until the program ends: threads that
// it started may still run its code.
class SharedLibrary {
public:
    // Loads the library of that file name, found where the system finds libraries;
    // throws std::runtime_error with the loader's message when it cannot.
    explicit SharedLibrary(const std::string& fileName);

    // The function of that name; throws std::runtime_error when the library has none.
    template <class Function> Function* function(const char* name) const {
        return reinterpret_cast<Function*>(symbol(name));
    }

private:
    void* symbol(const char* name) const;

    std::string fileName;
    void* handle;
};

// Inside a struct that holds a SharedLibrary named library: a member that holds the
// library's function name, typed as its header declares it.
#define QUILLON_LIBRARY_FUNCTION(member, name)                                                               \
    decltype(&::name) member = library.function<std::remove_pointer_t<decltype(&::name)>>(#name)
