/*
 * Compares sha1 with known digests for inputs from empty to a million bytes, written as upper-case
 * hex.
 */
#include "platform/sha1.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace {
std::string hex(const Sha1Digest& digest) {
    static constexpr char Digits[] = "0123456789ABCDEF";
    std::string text;
    for (const unsigned char byte : digest) {
        // The high half comes first: 0xA9 gives "A9".
        text += Digits[byte >> 4];
        text += Digits[byte & 15];
    }
    return text;
}

std::string digestOf(std::string_view text) {
    // The length is passed explicitly, so no terminating zero is hashed and the empty text gives
    // an empty span.
    return hex(sha1(std::as_bytes(std::span(text.data(), text.size()))));
}
} // namespace

TEST(Sha1, GivesTheStandardDigests) {
    const struct {
        std::string text;
        const char* digest;
    } cases[] = {
        {"", "DA39A3EE5E6B4B0D3255BFEF95601890AFD80709"},
        {"abc", "A9993E364706816ABA3E25717850C26C9CD0D89D"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "84983E441C3BD26EBAAE4AA1F95129E5E54670F1"},
        {std::string(1000000, 'a'), "34AA973CD4C4DAA4F61EEB2BDBAD27316534016F"},
        {"password", "5B471832015FA1C0345C6DCA049587F81D97175B"},
    };
    // The trace shows 20 characters at most, which keeps the million-letter case readable.
    for (const auto& c : cases)
        EXPECT_EQ(digestOf(c.text), c.digest) << c.text.substr(0, 20);
}
