#include "platform/wipe.h"

#include <QByteArray>
#include <QString>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {
// A buffer that held secrets up to its capacity and then shrank: the bytes past its size
// are still there until they are wiped.
template <class Buffer> Buffer shrunkAfterSecrets() {
    Buffer buffer;
    buffer.reserve(100);
    buffer.resize(buffer.capacity());
    std::fill(buffer.begin(), buffer.end(), 'x');
    buffer.resize(3);
    return buffer;
}

template <class Buffer> void expectWipedWhole(const Buffer& buffer) {
    EXPECT_GE(buffer.size(), 100);
    EXPECT_EQ(buffer.size(), buffer.capacity());
    EXPECT_TRUE(std::all_of(buffer.begin(), buffer.end(), [](auto c) { return c == 0; }));
}
} // namespace

TEST(Wipe, ReachesTheWholeCapacityOfAVectorAndAByteArray) {
    auto units = shrunkAfterSecrets<std::vector<char16_t>>();
    wipeCapacity(units);
    expectWipedWhole(units);

    auto bytes = shrunkAfterSecrets<QByteArray>();
    wipeCapacity(bytes);
    expectWipedWhole(bytes);
}

TEST(Wipe, LeavesABufferWithoutStorageAsItIs) {
    std::vector<char> none;
    wipeCapacity(none);
    EXPECT_EQ(none.size(), 0u);
    QByteArray empty;
    wipeCapacity(empty);
    EXPECT_TRUE(empty.isNull());
}

// A text is wiped in every copy that shares its characters; a text built into the
// program (read-only) and an empty one are left alone.
TEST(Wipe, ReachesEveryCopyOfATextAndLeavesBuiltInTextAlone) {
    const QString password = QString::fromLatin1("Xq7#pass").repeated(2);
    const QString shared = password; // shares its characters, as a field and the clipboard do
    const QString ownCopy(password.constData(), password.size());
    wipeText(password);
    EXPECT_TRUE(std::all_of(shared.begin(), shared.end(), [](QChar c) { return c.isNull(); }));
    EXPECT_EQ(shared.size(), 16);
    EXPECT_EQ(ownCopy, "Xq7#passXq7#pass") << "a copy of its own is not the same text";

    const QString builtIn = QStringLiteral("built in");
    wipeText(builtIn);
    EXPECT_EQ(builtIn, "built in");
    wipeText(QString());
}
