// The random sources alone: draws BYTES bytes from the kernel's generator or from
// OpenSSL's private generator, on THREADS threads at once (each its share), in blocks of
// the size that SystemRandom asks for, and throws them away. Timed from outside, it gives
// the rate that the source allows.
// Usage: quillon-randomsource kernel|openssl THREADS BYTES
#include "platform/securerandom.h"

#include <QtGlobal>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <thread>
#include <vector>

int main(int argc, char** argv) {
    const RandomGenerator generator = argc == 4 && std::strcmp(argv[1], "kernel") == 0    ? readKernelRandom
                                      : argc == 4 && std::strcmp(argv[1], "openssl") == 0 ? drawSecureRandom
                                                                                          : nullptr;
    const long threads = argc == 4 ? std::atol(argv[2]) : 0;
    const qint64 bytes = argc == 4 ? qint64(std::atoll(argv[3])) : 0;
    if (!generator || threads < 1 || bytes < 1) {
        std::fprintf(stderr, "usage: quillon-randomsource kernel|openssl THREADS BYTES\n");
        return 2;
    }
    const auto draw = [&](qint64 share) {
        try {
            std::vector<std::byte> block(SystemRandom::BlockSize);
            for (qint64 left = share; left > 0; left -= qint64(block.size()))
                generator(std::span(block).first(std::size_t(std::min<qint64>(left, block.size()))));
        } catch (const std::exception& e) {
            std::fprintf(stderr, "quillon-randomsource: %s\n", e.what());
            std::exit(1);
        }
    };
    std::vector<std::thread> running;
    for (long i = 0; i < threads; ++i)
        running.emplace_back(draw, bytes / threads + (i < bytes % threads ? 1 : 0));
    for (std::thread& thread : running)
        thread.join();
    return 0;
}
