#include "platform/securerandom.h"

#include "platform/oserror.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sys/random.h>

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

void wipeMemory(void* data, std::size_t size) {
    explicit_bzero(data, size);
}

SystemRandom::~SystemRandom() {
    wipeMemory(block.data(), block.size());
}

void SystemRandom::fillSlowly(std::span<std::byte> out) {
    if (out.size() >= BlockSize) { // large requests skip the block
        readKernelRandom(out);
        return;
    }
    while (!out.empty()) {
        if (used == block.size()) {
            readKernelRandom(block);
            used = 0;
        }
        const std::size_t n = std::min(out.size(), block.size() - used);
        std::memcpy(out.data(), block.data() + used, n);
        used += n;
        out = out.subspan(n);
    }
}
