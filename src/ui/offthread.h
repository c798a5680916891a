#pragma once

#include "ui/dialogs.h"

#include <QObject>

#include <exception>
#include <functional>
#include <memory>
#include <stop_token>
#include <thread>
#include <type_traits>
#include <utility>

// Work off the window's thread, the one way the windows have it: start() runs work on
// a thread of its own and hands its result back to the thread this object lives on,
// the window's, where done takes it. One work at a time. A window keeps this object as
// a member: stop(), and going, ask the work to stop through its std::stop_token, wait
// for it and drop its result, so that nothing runs on once the window is gone.
// (The update check is the one thread that hands nothing back this way: the main window
// polls its outcome from TimerCheckerTimer, and joins it when the main window goes.)
class OffThread : public QObject {
public:
    OffThread() = default;
    OffThread(const OffThread&) = delete;
    OffThread& operator=(const OffThread&) = delete;
    ~OffThread() override { stop(); }

    // From start() until done has taken the result, or until stop().
    bool busy() const { return running; }

    // Runs work(std::stop_token) on a thread, then done(result) on this object's thread,
    // through the window's guard; an exception that leaves work reaches the guard in
    // place of the result. A work that still runs from before is waited for first.
    template <class Work, class Done> void start(Work work, Done done);
    // The same for work whose end nobody waits for.
    template <class Work> void start(Work work) {
        start(std::move(work), [] {});
    }

    // Asks the work to stop and goes on; done still takes what the work gives back.
    void requestStop() { thread.request_stop(); }
    // Asks the work to stop, waits for it and drops its result.
    void stop();

private:
    // Waits for the work from before; the number of the new run.
    quint64 begin();
    // Called on the work's thread: finish runs on this object's thread unless the run
    // was stopped meanwhile.
    void handBack(quint64 run, std::function<void()> finish);

    std::jthread thread;
    quint64 current = 0; // the run whose result is awaited
    bool running = false;
};

template <class Work, class Done> void OffThread::start(Work work, Done done) {
    using Result = std::invoke_result_t<Work&, std::stop_token>;
    const quint64 run = begin();
    thread = std::jthread(
        [this, run, work = std::move(work), done = std::move(done)](std::stop_token stop) mutable {
            std::function<void()> finish;
            try {
                if constexpr (std::is_void_v<Result>) {
                    work(stop);
                    finish = std::move(done);
                } else {
                    finish = [done = std::move(done),
                              result = std::make_shared<Result>(work(stop))]() mutable { done(*result); };
                }
            } catch (...) {
                finish = [error = std::current_exception()] { std::rethrow_exception(error); };
            }
            handBack(run, std::move(finish));
        });
    running = true; // only once the thread is there
}
