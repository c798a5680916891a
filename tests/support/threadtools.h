#pragma once

#include "engine/orderedhandover.h"

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <system_error>
#include <thread>

// Guards a stretch of a test that waits for other threads. If the stretch has not ended
// (the watchdog destroyed) within limit, rescue is called to make the waits return and
// fired() turns true, which the test reports as a failure. If the stretch still has not
// ended a few seconds later, nothing can wake it: the program aborts, so that the test
// fails instead of hanging.
class Watchdog {
public:
    explicit Watchdog(std::chrono::milliseconds limit, std::function<void()> rescue = {})
        : thread([this, limit, rescue = std::move(rescue)] {
              std::unique_lock lock(mutex);
              if (changed.wait_for(lock, limit, [&] { return ended; })) return;
              timedOut = true;
              lock.unlock();
              if (rescue) rescue();
              lock.lock();
              if (changed.wait_for(lock, std::chrono::seconds(5), [&] { return ended; })) return;
              std::fputs("Watchdog: the threads under test hang and cannot be woken\n", stderr);
              std::abort();
          }) {}
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;
    ~Watchdog() {
        {
            std::lock_guard lock(mutex);
            ended = true;
        }
        changed.notify_all();
        thread.join();
    }

    bool fired() const {
        std::lock_guard lock(mutex);
        return timedOut;
    }

private:
    mutable std::mutex mutex;
    std::condition_variable changed;
    bool ended = false;
    bool timedOut = false;
    std::thread thread; // last: starts once the members above exist
};

// A thread starter whose start number failing (from 1) throws what std::thread throws when
// the system has no thread to give; the others start threads. starts counts the calls.
inline ThreadStarter startFailingAt(unsigned failing, unsigned& starts) {
    return [failing, &starts](std::function<void()> work) {
        if (++starts == failing)
            throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again),
                                    "cannot start a thread");
        return std::thread(std::move(work));
    };
}
