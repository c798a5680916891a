#pragma once

#include <cstddef>
#include <cstring>
#include <span>

// Where password randomness comes from. Tests put a scripted source in its place.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    // Fills out with random bytes, or throws; never returns partial data.
    virtual void fill(std::span<std::byte> out) = 0;
    // Wipes what it still holds of the bytes it has handed out, from which the passwords
    // drawn from them could be told again; the bytes to come stay.
    virtual void forgetUsed() {}
};

// A generator of secure random bytes: fills out completely, or throws.
using RandomGenerator = void (*)(std::span<std::byte> out);

// OpenSSL's private generator (RAND_priv_bytes): an AES-256 CTR-DRBG (NIST SP 800-90A),
// one instance per thread, seeded and reseeded from the kernel's generator and reseeded
// in a forked child. Every password's randomness comes from here. A failure throws with
// OpenSSL's reason; there is no weaker fallback.
void drawSecureRandom(std::span<std::byte> out);

// The kernel's generator (getrandom), or OsError. The benchmarks compare with it.
void readKernelRandom(std::span<std::byte> out);

// The program's secure random source: bytes of a generator (drawSecureRandom unless
// told otherwise), handed out from a block of BlockSize. The block lives in memory that
// a forked child sees empty and the process's core dump leaves out, so that a child
// never hands out the bytes its parent does. A failure of the generator propagates and
// leaves the block empty.
class SystemRandom final : public RandomSource {
public:
    // OpenSSL's generator gives about a tenth more bytes a second in calls of 64 KiB (the
    // most one of its calls makes) than in calls of 16 KiB.
    static constexpr std::size_t BlockSize = 65536;

    explicit SystemRandom(RandomGenerator generator = drawSecureRandom);
    SystemRandom(const SystemRandom&) = delete;
    SystemRandom& operator=(const SystemRandom&) = delete;
    ~SystemRandom() override;

    // The common case, a few bytes out of the current block, stays inline.
    void fill(std::span<std::byte> out) override {
        if (out.size() <= block->left) {
            std::memcpy(out.data(), block->bytes + BlockSize - block->left, out.size());
            block->left -= out.size();
            return;
        }
        fillSlowly(out);
    }
    void forgetUsed() override;
    // The block of bytes it holds, the used ones first; for tests.
    std::span<const std::byte> heldBytes() const { return block->bytes; }

private:
    struct Block {
        std::size_t left; // unused bytes at the end of bytes; 0 in a forked child
        std::byte bytes[BlockSize];
    };

    void fillSlowly(std::span<std::byte> out);

    RandomGenerator generator;
    Block* block;
};
