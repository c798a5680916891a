#include "platform/securerandom.h"

#include <gtest/gtest.h>

#include <algorithm>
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
