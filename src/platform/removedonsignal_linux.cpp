#include "platform/removedonsignal.h"

#include <array>
#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <unistd.h>
#include <utility>

namespace {

constexpr int Slots = 64;

enum SlotState : int { Free, Taken, Marked };

// A path the handler may read at any moment: it is complete once the state says Marked.
struct Slot {
    std::atomic<int> state{Free};
    char path[PATH_MAX] = {};
};

std::array<Slot, Slots> slots;
static_assert(std::atomic<int>::is_always_lock_free, "the signal handler reads the slots");

constexpr std::array Signals{SIGINT, SIGTERM, SIGHUP};

void onSignal(int signal) {
    const int saved = errno;
    for (Slot& slot : slots)
        if (slot.state.load(std::memory_order_acquire) == Marked) ::unlink(slot.path);
    // The signal is blocked while this runs: raised again, it ends the program as it
    // would have without this handler once the handler returns.
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    ::sigemptyset(&fallback.sa_mask);
    ::sigaction(signal, &fallback, nullptr);
    ::raise(signal);
    errno = saved;
}

// Sets the handler for each signal whose action is the default now.
void setHandlers() {
    for (const int signal : Signals) {
        struct sigaction current {};
        if (::sigaction(signal, nullptr, &current) != 0) continue;
        if ((current.sa_flags & SA_SIGINFO) || current.sa_handler != SIG_DFL)
            continue; // ours, or not ours to change
        struct sigaction mine {};
        mine.sa_handler = onSignal;
        ::sigemptyset(&mine.sa_mask);
        for (const int other : Signals)
            ::sigaddset(&mine.sa_mask, other); // one removal at a time
        mine.sa_flags = SA_RESTART;
        ::sigaction(signal, &mine, nullptr);
    }
}

} // namespace

RemovedOnSignal::RemovedOnSignal(const std::string& path) {
    setHandlers();
    if (path.size() >= PATH_MAX) return;
    for (int i = 0; i < Slots; ++i) {
        int expected = Free;
        if (!slots[i].state.compare_exchange_strong(expected, Taken, std::memory_order_acquire)) continue;
        std::memcpy(slots[i].path, path.c_str(), path.size() + 1);
        slots[i].state.store(Marked, std::memory_order_release);
        slot = i;
        return;
    }
}

RemovedOnSignal::~RemovedOnSignal() {
    if (slot >= 0) slots[slot].state.store(Free, std::memory_order_release);
}

RemovedOnSignal::RemovedOnSignal(RemovedOnSignal&& other) noexcept : slot(std::exchange(other.slot, -1)) {}

RemovedOnSignal& RemovedOnSignal::operator=(RemovedOnSignal&& other) noexcept {
    if (this != &other) {
        if (slot >= 0) slots[slot].state.store(Free, std::memory_order_release);
        slot = std::exchange(other.slot, -1);
    }
    return *this;
}
