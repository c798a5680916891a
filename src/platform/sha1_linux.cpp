#include "platform/sha1.h"

#include "platform/sharedlibrary.h"

#include <openssl/evp.h>

#include <stdexcept>
#include <string>
#include <type_traits>

namespace {
// Loaded at the first digest, as the random source loads it at the first draw: most runs
// never look a password up. It is never unloaded.
struct Digests {
    const SharedLibrary library{"libcrypto.so.3"};
    QUILLON_LIBRARY_FUNCTION(digest, EVP_Digest);
    QUILLON_LIBRARY_FUNCTION(sha1, EVP_sha1);
};

const Digests& digests() {
    try {
        static const Digests loaded;
        return loaded;
    } catch (const std::exception& e) {
        throw std::runtime_error(std::string("SHA-1 is not available: ") + e.what());
    }
}
} // namespace

Sha1Digest sha1(std::span<const std::byte> bytes) {
    const Digests& openssl = digests();
    Sha1Digest out{};
    unsigned int size = 0;
    if (openssl.digest(bytes.data(), bytes.size(), out.data(), &size, openssl.sha1(), nullptr) != 1 ||
        size != out.size())
        throw std::runtime_error("SHA-1 failed");
    return out;
}
