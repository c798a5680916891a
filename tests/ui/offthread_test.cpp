/*
 * Checks that OffThread runs a callable on another thread and hands its result to a second
 * callable through the event loop of the thread that started it. The tests run on the
 * application's thread and keep its events going with qWaitFor, without which no result would
 * arrive. Besides the plain run they cover a stop that drops the result, a request that keeps it,
 * destruction during the work, and work that throws.
 */
#include "support/modal.h"
#include "ui/offthread.h"

#include <QCoreApplication>
#include <QTest>
#include <QThread>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>

using namespace std::chrono_literals;

namespace {
// Work that waits until it is asked to stop (ten seconds at the most), then says
// whether it was asked.
bool waitForStop(std::stop_token stop, std::atomic<bool>& running) {
    // Lets the test hold back its stop until the work has really begun.
    running = true;
    // The bound makes a stop that never arrives end as a failed check and not as a hang.
    for (int i = 0; i < 10'000 && !stop.stop_requested(); ++i)
        std::this_thread::sleep_for(1ms);
    return stop.stop_requested();
}
} // namespace

TEST(OffThread, RunsTheWorkOnAThreadAndHandsTheResultToItsOwnThread) {
    OffThread worker;
    QThread* workThread = nullptr;
    std::optional<std::string> result;
    QThread* doneThread = nullptr;
    worker.start(
        [&](std::stop_token) {
            workThread = QThread::currentThread();
            return std::string("made");
        },
        [&](const std::string& made) {
            result = made;
            doneThread = QThread::currentThread();
        });
    EXPECT_TRUE(worker.busy());
    // No events have been handled since start(), so even finished work cannot have delivered yet.
    EXPECT_FALSE(result) << "handed back by the event loop only";
    ASSERT_TRUE(QTest::qWaitFor([&] { return !worker.busy(); }, 5000));
    EXPECT_EQ(result, "made");
    EXPECT_NE(workThread, QCoreApplication::instance()->thread());
    EXPECT_EQ(doneThread, QCoreApplication::instance()->thread());
}

TEST(OffThread, AStopReachesTheWorkAndEitherDropsOrHandsBackItsResult) {
    const struct {
        const char* name;
        bool wait; // stop() waits and drops the result; requestStop() goes on
    } cases[] = {{"stop", true}, {"requestStop", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OffThread worker;
        std::atomic<bool> running{false};
        std::atomic<bool> asked{false};
        std::optional<bool> stopped;
        // Assigning to the atomic yields a plain bool, so one expression both records the answer
        // and returns it as the result.
        worker.start([&](std::stop_token stop) { return asked = waitForStop(stop, running); },
                     [&](bool result) { stopped = result; });
        ASSERT_TRUE(QTest::qWaitFor([&] { return running.load(); }, 5000));
        if (c.wait) {
            worker.stop();
            // Checked with no event loop in between: stop() itself must have waited for the work
            // to end.
            EXPECT_TRUE(asked);
            EXPECT_FALSE(worker.busy());
            QTest::qWait(50); // a result on its way would be handed back by now
            EXPECT_FALSE(stopped);
        } else {
            worker.requestStop();
            ASSERT_TRUE(QTest::qWaitFor([&] { return !worker.busy(); }, 5000));
            // The work ran to its end after the request, and its result, true, was still handed
            // over.
            EXPECT_EQ(stopped, true);
        }
    }
}

TEST(OffThread, GoingStopsTheWorkAndWaitsForIt) {
    // The flags stand outside the inner block because the work writes to them while the worker is
    // being destroyed.
    std::atomic<bool> running{false};
    std::atomic<bool> ended{false};
    bool handed = false;
    {
        OffThread worker;
        worker.start([&](std::stop_token stop) { ended = waitForStop(stop, running); },
                     [&] { handed = true; });
        ASSERT_TRUE(QTest::qWaitFor([&] { return running.load(); }, 5000));
    }
    EXPECT_TRUE(ended) << "ended, asked to stop";
    QTest::qWait(50);
    EXPECT_FALSE(handed);
}

TEST(OffThread, AFailureOfTheWorkReachesTheErrorBox) {
    OffThread worker;
    bool handed = false;
    const auto box = answerMessageBox([&] {
        // The return type is spelled out because a body that only throws would give void, and the
        // second callable expects an int.
        worker.start([](std::stop_token) -> int { throw std::runtime_error("Cannot write the list"); },
                     [&](int) { handed = true; });
        EXPECT_TRUE(QTest::qWaitFor([&] { return !worker.busy(); }, 5000));
    });
    ASSERT_TRUE(box);
    // The full stop is not in the exception's text; it is added on the way to the box.
    EXPECT_EQ(box->text, "Cannot write the list.");
    EXPECT_EQ(box->icon, QMessageBox::Critical);
    EXPECT_FALSE(handed);
}
