#pragma once

#include <array>
#include <cstddef>
#include <cstring>
#include <span>

// Where password randomness comes from. Tests put a scripted source in its place.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    // Fills out with random bytes, or throws; never returns partial data.
    virtual void fill(std::span<std::byte> out) = 0;
};

// The kernel's cryptographically secure generator, read in blocks. A failure
// raises OsError; there is no weaker fallback.
class SystemRandom final : public RandomSource {
public:
    // Reads of 16 KiB get about a fifth more bytes per second from the kernel than
    // reads of 4 KiB; larger ones gain little.
    static constexpr std::size_t BlockSize = 16384;

    SystemRandom() = default;
    SystemRandom(const SystemRandom&) = delete;
    SystemRandom& operator=(const SystemRandom&) = delete;
    ~SystemRandom() override;

    // The common case, a few bytes out of the current block, stays inline.
    void fill(std::span<std::byte> out) override {
        if (out.size() <= block.size() - used) {
            std::memcpy(out.data(), block.data() + used, out.size());
            used += out.size();
            return;
        }
        fillSlowly(out);
    }

private:
    void fillSlowly(std::span<std::byte> out);

    std::array<std::byte, BlockSize> block{};
    std::size_t used = BlockSize;
};

// Reads exactly out.size() bytes from the kernel generator, or throws OsError.
void readKernelRandom(std::span<std::byte> out);

// Overwrites memory that held secrets in a way the compiler keeps.
void wipeMemory(void* data, std::size_t size);
