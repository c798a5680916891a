#include "platform/securerandom.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <csignal>
#include <functional>
#include <poll.h>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

TEST(SystemRandom, FillsSmallAndLargeRequestsAcrossBlockBoundaries) {
    SystemRandom random;
    // Sizes that end inside a block, on its boundary and past it, and one read directly.
    constexpr std::size_t block = SystemRandom::BlockSize;
    for (const std::size_t size :
         {std::size_t(1), std::size_t(7), block - 1, block, block + 1000, std::size_t(1) << 20}) {
        std::vector<std::byte> a(size, std::byte{0}), b(size, std::byte{0});
        random.fill(a);
        random.fill(b);
        if (size >= 16) {
            EXPECT_NE(a, b) << size;
            // Every byte value turns up in a megabyte.
            if (size == (std::size_t(1) << 20)) {
                std::vector<bool> seen(256);
                for (const std::byte x : a)
                    seen[std::to_integer<int>(x)] = true;
                EXPECT_TRUE(std::all_of(seen.begin(), seen.end(), [](bool s) { return s; }));
            }
        }
    }
}

namespace {
// A generator that counts its calls, fills with the call's number and fails on the
// calls named in failOn.
struct ScriptedGenerator {
    static inline int calls = 0;
    static inline std::vector<int> failOn;
    static void generate(std::span<std::byte> out) {
        ++calls;
        if (std::find(failOn.begin(), failOn.end(), calls) != failOn.end())
            throw std::runtime_error("The secure random source failed: scripted");
        std::fill(out.begin(), out.end(), std::byte(calls));
    }
};
} // namespace

TEST(SystemRandom, AFailingGeneratorRaisesAndLeavesNoBytesToHandOut) {
    ScriptedGenerator::calls = 0;
    ScriptedGenerator::failOn = {2, 3};
    SystemRandom random(&ScriptedGenerator::generate);
    std::vector<std::byte> bytes(SystemRandom::BlockSize - 4);
    random.fill(bytes); // the first block, nearly used up
    EXPECT_EQ(bytes.front(), std::byte(1));

    // The refill fails: the error comes through, every time the generator fails.
    std::array<std::byte, 8> word{};
    EXPECT_THROW(random.fill(word), std::runtime_error);
    EXPECT_THROW(random.fill(word), std::runtime_error);
    // A large request goes to the generator as it is.
    std::vector<std::byte> large(SystemRandom::BlockSize, std::byte{0});
    random.fill(large);
    EXPECT_EQ(ScriptedGenerator::calls, 4);
    EXPECT_EQ(large.back(), std::byte(4));
    // No byte of the failed blocks is handed out: the next small request refills.
    random.fill(word);
    EXPECT_EQ(ScriptedGenerator::calls, 5);
    EXPECT_EQ(word, (std::array<std::byte, 8>{std::byte(5), std::byte(5), std::byte(5), std::byte(5),
                                              std::byte(5), std::byte(5), std::byte(5), std::byte(5)}));
}

namespace {
constexpr std::size_t Drawn = 64;

// Bytes that a forked child draws with draw, read back through a pipe; empty when the
// child does not answer within seconds.
std::vector<std::byte> drawnInChild(const std::function<void(std::span<std::byte>)>& draw) {
    int ends[2];
    if (::pipe(ends) != 0) throw std::runtime_error("no pipe");
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(ends[0]);
        std::array<std::byte, Drawn> bytes{};
        draw(bytes);
        const bool written = ::write(ends[1], bytes.data(), bytes.size()) == ssize_t(bytes.size());
        ::_exit(written ? 0 : 1);
    }
    ::close(ends[1]);
    std::vector<std::byte> bytes(Drawn);
    std::size_t got = 0;
    pollfd wait{ends[0], POLLIN, 0};
    while (got < Drawn && ::poll(&wait, 1, 10000) == 1) {
        const ssize_t n = ::read(ends[0], bytes.data() + got, Drawn - got);
        if (n <= 0) break;
        got += std::size_t(n);
    }
    ::close(ends[0]);
    if (got < Drawn) ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (got < Drawn) bytes.clear();
    return bytes;
}
} // namespace

TEST(SystemRandom, AForkedChildDrawsOtherBytesThanItsParent) {
    // A source that has bytes in hand when the process forks, and one made in the child
    // (which leans on the generator's own care for a fork).
    const struct {
        const char* name;
        bool madeBefore;
    } cases[] = {{"used before the fork", true}, {"made after the fork", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SystemRandom random;
        std::array<std::byte, 8> first{};
        random.fill(first); // the generator has started, and the block holds bytes
        const auto draw = [&](std::span<std::byte> out) {
            if (c.madeBefore)
                random.fill(out);
            else
                SystemRandom().fill(out);
        };
        const std::vector<std::byte> child = drawnInChild(draw);
        ASSERT_EQ(child.size(), Drawn) << "the child did not answer";
        std::vector<std::byte> parent(Drawn);
        draw(parent);
        EXPECT_NE(child, parent);
    }
}

namespace {
// Fills every block with 0xA5.
void patterned(std::span<std::byte> out) {
    std::fill(out.begin(), out.end(), std::byte{0xA5});
}
} // namespace

// What was handed out is wiped from the block on request; the bytes still to come are
// kept and handed out as before.
TEST(SystemRandom, ForgettingWipesTheUsedBytesAndKeepsTheOthers) {
    SystemRandom random(patterned);
    std::array<std::byte, 10> out{};
    random.fill(out);
    const std::span<const std::byte> held = random.heldBytes();
    EXPECT_EQ(held[0], std::byte{0xA5}) << "used bytes stay until forgotten";
    random.forgetUsed();
    EXPECT_TRUE(std::all_of(held.begin(), held.begin() + 10, [](std::byte b) { return b == std::byte{0}; }));
    EXPECT_TRUE(std::all_of(held.begin() + 10, held.end(), [](std::byte b) { return b == std::byte{0xA5}; }));
    random.fill(out);
    EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](std::byte b) { return b == std::byte{0xA5}; }))
        << "the next bytes are the unused ones";
    random.forgetUsed();
    EXPECT_TRUE(std::all_of(held.begin(), held.begin() + 20, [](std::byte b) { return b == std::byte{0}; }));
}
