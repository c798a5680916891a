#include "platform/securerandom.h"

#include "platform/oserror.h"
#include "platform/sharedlibrary.h"
#include "platform/wipe.h"

#include <openssl/err.h>
#include <openssl/rand.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <stdexcept>
#include <string>
#include <sys/mman.h>
#include <sys/random.h>
#include <type_traits>

namespace {
// The functions of libcrypto that a draw uses. The library is loaded when the first
// password is asked for, not at start: the main window shows before any is drawn, and
// loading the library (over 4 MB to map and relocate) took a tenth of the start. It is
// never unloaded.
struct Crypto {
    const SharedLibrary library{"libcrypto.so.3"};
    QUILLON_LIBRARY_FUNCTION(privateBytes, RAND_priv_bytes);
    QUILLON_LIBRARY_FUNCTION(nextError, ERR_get_error);
    QUILLON_LIBRARY_FUNCTION(errorText, ERR_error_string_n);
};

// Loaded once, by the first thread that draws; a library that cannot be loaded is tried
// again at the next draw.
const Crypto& crypto() {
    try {
        static const Crypto loaded;
        return loaded;
    } catch (const std::exception& e) {
        throw std::runtime_error(std::string("The secure random source failed: ") + e.what());
    }
}
} // namespace

void drawSecureRandom(std::span<std::byte> out) {
    const Crypto& openssl = crypto();
    while (!out.empty()) {
        const std::size_t n = std::min<std::size_t>(out.size(), INT_MAX);
        if (openssl.privateBytes(reinterpret_cast<unsigned char*>(out.data()), int(n)) != 1) {
            // The last error on the queue is the one nearest to the caller.
            unsigned long code = 0;
            while (const unsigned long next = openssl.nextError())
                code = next;
            char reason[256] = "no reason given";
            if (code != 0) openssl.errorText(code, reason, sizeof reason);
            throw std::runtime_error(std::string("The secure random source failed: ") + reason);
        }
        out = out.subspan(n);
    }
}

void readKernelRandom(std::span<std::byte> out) {
    while (!out.empty()) {
        const ssize_t got = getrandom(out.data(), out.size(), 0);
        if (got < 0) {
            if (errno == EINTR) continue;
            throw OsError(errno, "The secure random source failed");
        }
        out = out.subspan(static_cast<std::size_t>(got));
    }
}

SystemRandom::SystemRandom(RandomGenerator generator) : generator(generator) {
    void* memory = ::mmap(nullptr, sizeof(Block), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED) throw OsError(errno, "The secure random source failed");
    if (::madvise(memory, sizeof(Block), MADV_WIPEONFORK) != 0 ||
        ::madvise(memory, sizeof(Block), MADV_DONTDUMP) != 0) {
        const int code = errno;
        ::munmap(memory, sizeof(Block));
        throw OsError(code, "The secure random source failed");
    }
    block = static_cast<Block*>(memory); // zero: nothing left
}

SystemRandom::~SystemRandom() {
    wipeMemory(block, sizeof(Block));
    ::munmap(block, sizeof(Block));
}

void SystemRandom::forgetUsed() {
    wipeMemory(block->bytes, BlockSize - block->left);
}

void SystemRandom::fillSlowly(std::span<std::byte> out) {
    if (out.size() >= BlockSize) { // large requests skip the block
        generator(out);
        return;
    }
    while (!out.empty()) {
        if (block->left == 0) {
            generator(std::span(block->bytes)); // a failure leaves the block empty
            block->left = BlockSize;
        }
        const std::size_t n = std::min(out.size(), block->left);
        std::memcpy(out.data(), block->bytes + BlockSize - block->left, n);
        block->left -= n;
        out = out.subspan(n);
    }
}
