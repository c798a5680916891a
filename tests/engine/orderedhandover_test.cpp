#include "engine/orderedhandover.h"
#include "support/threadtools.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <ostream>
#include <random>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

using namespace std::chrono_literals;

namespace {
// Longer than any healthy run here takes, under ThreadSanitizer too.
constexpr auto Limit = 10s;

constexpr std::size_t ChunkWords = 1024;

// A chunk as the workers make it: its index in the first word, then words that depend on
// the index and the place, so that a chunk mixed from two is seen.
struct Stamped {
    std::array<std::uint64_t, ChunkWords> words{};
};

std::uint64_t pattern(std::uint64_t index, std::size_t place) {
    std::uint64_t z = index * ChunkWords + place + 0x9E3779B97F4A7C15; // splitmix64
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EB;
    return z ^ (z >> 31);
}

// What is wrong with a chunk that should be item index; empty when it is whole.
std::string fault(const Stamped& chunk, std::uint64_t index) {
    if (chunk.words[0] != index)
        return "item " + std::to_string(index) + " came as item " + std::to_string(chunk.words[0]);
    for (std::size_t place = 1; place < ChunkWords; ++place)
        if (chunk.words[place] != pattern(index, place))
            return "item " + std::to_string(index) + " is torn at word " + std::to_string(place);
    return {};
}

// Often nothing, else a yield or a sleep of up to 100 µs: shuffles the threads' order.
void jitter(std::mt19937& random) {
    const unsigned roll = random() % 8;
    if (roll < 4) return;
    if (roll < 6)
        std::this_thread::yield();
    else
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 100));
}

struct Case {
    std::size_t slots;
    unsigned workers;
    std::uint64_t items;
    bool pauses; // random pauses in the workers and the consumer
};

std::string caseName(const testing::TestParamInfo<Case>& info) {
    const Case& c = info.param;
    return "Slots" + std::to_string(c.slots) + "Workers" + std::to_string(c.workers) + "Items" +
           std::to_string(c.items) + (c.pauses ? "WithPauses" : "");
}

class OrderedHandoverRun : public testing::TestWithParam<Case> {};
} // namespace

TEST_P(OrderedHandoverRun, TheConsumerSeesEveryItemOnceInOrderAndWhole) {
    const Case c = GetParam();
    OrderedHandover<Stamped> handover(c.slots, c.items);
    std::vector<std::atomic<int>> claims(c.items);
    std::atomic<unsigned> seeds{1};
    const std::function<void()> work = [&] {
        std::mt19937 random(seeds++);
        while (const auto claim = handover.claim()) {
            if (claim->index < c.items) ++claims[claim->index];
            if (c.pauses) jitter(random);
            std::uint64_t* words = claim->slot->words.data();
            words[0] = claim->index;
            for (std::size_t place = 1; place < ChunkWords; ++place) {
                words[place] = pattern(claim->index, place);
                if (c.pauses && place == ChunkWords / 2) jitter(random);
            }
            handover.publish(*claim);
        }
    };

    std::string problem;
    const Watchdog watchdog(Limit, [&] { handover.stop(); });
    {
        const HandoverWorkers workers(handover, c.workers, work);
        std::mt19937 random(0);
        for (std::uint64_t i = 0; i < c.items && problem.empty(); ++i) {
            const Stamped* chunk = handover.await(i);
            if (!chunk) {
                problem = "the hand-over stopped while the consumer waited for item " + std::to_string(i);
                break;
            }
            problem = fault(*chunk, i);
            // The slot is read for a while: a worker that writes into it meanwhile is seen.
            if (c.pauses) jitter(random);
            if (problem.empty()) problem = fault(*chunk, i);
            handover.release(i);
        }
    }
    EXPECT_FALSE(watchdog.fired()) << "the hand-over stalled and was stopped by the watchdog";
    EXPECT_EQ(problem, "");
    std::uint64_t claimedOnce = 0;
    for (const std::atomic<int>& n : claims)
        claimedOnce += n == 1;
    EXPECT_EQ(claimedOnce, c.items) << "items not claimed exactly once";
}

INSTANTIATE_TEST_SUITE_P(Shapes, OrderedHandoverRun,
                         testing::Values(Case{1, 1, 300, true}, Case{1, 4, 1000, true},
                                         Case{2, 3, 2000, true}, Case{3, 8, 2000, true},
                                         Case{8, 4, 2000, true}, Case{4, 8, 20000, false}),
                         caseName);

namespace {
enum class Ending { Stop, Fail };
void PrintTo(Ending ending, std::ostream* out) {
    *out << (ending == Ending::Stop ? "stop" : "fail");
}
class OrderedHandoverEnding : public testing::TestWithParam<Ending> {};
} // namespace

TEST_P(OrderedHandoverEnding, WakesTheWorkersWaitingForASlotAndTheConsumer) {
    OrderedHandover<Stamped> handover(1, 100);
    // Item 0 is taken and never published: the consumer waits for it, and the workers that
    // take items 1 and 2 wait for the one slot.
    const auto first = handover.claim();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->index, 0u);
    std::atomic<int> woken{0};
    const auto consume = [&] { woken += handover.await(0) == nullptr; };
    const auto work = [&] { woken += !handover.claim(); };
    {
        const Watchdog watchdog(Limit, [&] { handover.stop(); });
        std::vector<std::jthread> threads;
        threads.emplace_back(consume);
        threads.emplace_back(work);
        threads.emplace_back(work);
        std::this_thread::sleep_for(100ms); // lets them reach their waits; the outcome is the same if not
        if (GetParam() == Ending::Stop)
            handover.stop();
        else
            handover.fail(std::make_exception_ptr(std::runtime_error("the source failed")));
        threads.clear(); // joins
        EXPECT_FALSE(watchdog.fired()) << "a thread was not woken";
    }
    EXPECT_EQ(woken, 3);
    EXPECT_FALSE(handover.claim());
    EXPECT_EQ(handover.await(0), nullptr);
}

INSTANTIATE_TEST_SUITE_P(StopOrFail, OrderedHandoverEnding, testing::Values(Ending::Stop, Ending::Fail),
                         testing::PrintToStringParamName());

TEST(OrderedHandover, KeepsTheFirstFailure) {
    OrderedHandover<Stamped> handover(2, 10);
    EXPECT_EQ(handover.error(), nullptr);
    handover.fail(std::make_exception_ptr(std::runtime_error("first")));
    handover.fail(std::make_exception_ptr(std::runtime_error("second")));
    try {
        std::rethrow_exception(handover.error());
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "first");
    }
}

namespace {
// Which start of three fails.
class HandoverWorkersStart : public testing::TestWithParam<unsigned> {};
} // namespace

TEST_P(HandoverWorkersStart, AFailedStartStopsAndJoinsTheStartedWorkersThenPropagates) {
    const unsigned failing = GetParam();
    // No consumer: a started worker soon waits for the one slot, and only a stop frees it.
    OrderedHandover<Stamped> handover(1, 1000);
    std::atomic<unsigned> returned{0};
    const std::function<void()> work = [&] {
        while (const auto claim = handover.claim())
            handover.publish(*claim);
        ++returned;
    };
    unsigned starts = 0;
    const ThreadStarter start = startFailingAt(failing, starts);
    {
        const Watchdog watchdog(Limit, [&] { handover.stop(); });
        EXPECT_THROW({ const HandoverWorkers workers(handover, 3, work, start); }, std::system_error);
        EXPECT_FALSE(watchdog.fired()) << "the started workers were left waiting";
    }
    EXPECT_EQ(starts, failing);
    EXPECT_EQ(returned, failing - 1) << "every started worker has returned before the failure propagates";
    EXPECT_FALSE(handover.claim());
}

INSTANTIATE_TEST_SUITE_P(FirstSecondThird, HandoverWorkersStart, testing::Values(1u, 2u, 3u));
