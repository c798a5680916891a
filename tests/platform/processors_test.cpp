#include "platform/processors.h"

#include <gtest/gtest.h>

#include <sched.h>

#include <thread>
#include <vector>

TEST(UsableProcessors, AControlGroupQuotaLowersTheAffinityRoundingUp) {
    struct Case {
        unsigned allowed;
        QStringList cpuMax;
        unsigned expected;
    };
    const std::vector<Case> cases = {
        {8, {}, 8},
        {8, {"max 100000\n"}, 8},
        {8, {"100000 100000\n"}, 1},
        {8, {"150000 100000\n"}, 2},                 // one and a half processors keep two threads busy
        {8, {"50000 100000\n"}, 1},                  // less than one: still one
        {2, {"400000 100000\n"}, 2},                 // the affinity is the lower bound
        {8, {"", "max 100000", "300000 100000"}, 3}, // a group above ours limits too
        {8, {"200000 100000", "600000 100000"}, 2},  // the lowest limit holds
        {8, {"garbage", "max", "0 100000", "100000 0", "-1 100000"}, 8}, // unreadable: no limit
        {0, {}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cpuMax.join(u'|').toStdString());
        EXPECT_EQ(usableProcessorsFrom(c.allowed, c.cpuMax), c.expected);
    }
}

TEST(UsableProcessors, FollowTheAffinityOfTheCallingThread) {
    cpu_set_t all;
    ASSERT_EQ(sched_getaffinity(0, sizeof all, &all), 0);
    const int allowed = CPU_COUNT(&all);
    EXPECT_LE(usableProcessors(), unsigned(allowed));
    EXPECT_GE(usableProcessors(), 1u);

    // On a thread of its own, so that this thread keeps its processors.
    std::vector<int> cpus;
    for (int cpu = 0; cpu < CPU_SETSIZE && int(cpus.size()) < 2; ++cpu)
        if (CPU_ISSET(cpu, &all)) cpus.push_back(cpu);
    for (std::size_t count = 1; count <= cpus.size(); ++count) {
        unsigned seen = 0;
        std::thread([&] {
            cpu_set_t some;
            CPU_ZERO(&some);
            for (std::size_t i = 0; i < count; ++i)
                CPU_SET(cpus[i], &some);
            if (sched_setaffinity(0, sizeof some, &some) == 0) seen = usableProcessors();
        }).join();
        // A control group may allow fewer than the affinity, never more.
        EXPECT_GE(seen, 1u) << count;
        EXPECT_LE(seen, count);
        if (usableProcessors() >= count) {
            EXPECT_EQ(seen, count);
        }
    }
}
