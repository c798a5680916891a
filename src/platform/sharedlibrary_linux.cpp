#include "platform/sharedlibrary.h"

#include <dlfcn.h>

#include <stdexcept>

namespace {

[[noreturn]] void fail(const std::string& context) {
    const char* reason = dlerror();
    throw std::runtime_error(context + ": " + (reason ? reason : "unknown reason"));
}

} // namespace

SharedLibrary::SharedLibrary(const std::string& fileName)
    : fileName(fileName), handle(dlopen(fileName.c_str(), RTLD_NOW | RTLD_LOCAL)) {
    if (!handle) fail("Cannot load " + fileName);
}

void* SharedLibrary::symbol(const char* name) const {
    dlerror();
    void* address = dlsym(handle, name);
    if (!address) fail(fileName + " has no function " + name);
    return address;
}
