// One breach list searched from several threads at once, as the window's lookups and a
// newly opened list may be.

#include "engine/breachlist.h"
#include "support/breachfile.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

// Eight threads search one const BreachList for listed and absent passwords, and a shared atomic
// counts every wrong answer. The jthreads join as the inner block closes, so the total is read
// only after the last lookup.
TEST(BreachListThreads, LookupsFromSeveralThreadsAtOnceEachFindTheirOwnCount) {
    const QTemporaryDir folder;
    const QString path = folder.filePath("breaches.txt");
    std::vector<BreachMember> members;
    for (int i = 0; i < 16; ++i)
        members.push_back({QStringLiteral("member%1").arg(i), std::uint64_t(1000 + i)});
    writeBreachList(path, members, 200'000);
    const BreachList list(path);
    std::atomic<int> wrong = 0;
    {
        std::vector<std::jthread> threads;
        for (int t = 0; t < 8; ++t)
            threads.emplace_back([&, t] {
                for (int round = 0; round < 200; ++round) {
                    // Seven shares no factor with 16, so in one round the eight threads ask for
                    // different members: 0, 7, 14, 5, 12, 3, 10 and 1 in round 0.
                    const int i = (t * 7 + round) % 16;
                    if (list.count(members[std::size_t(i)].password) != members[std::size_t(i)].count)
                        ++wrong;
                    if (list.count(QStringLiteral("absent%1").arg(round)) != 0) ++wrong;
                }
            });
    }
    EXPECT_EQ(wrong, 0);
}
