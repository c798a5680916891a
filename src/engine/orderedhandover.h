#pragma once

#include <algorithm>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

// Hands numbered items, made by several worker threads, to one consumer in the order of
// their numbers. Item i is made in slot i % slots of a ring, and that slot is free again
// only once the consumer has released item i - slots: a slot is never written while it is
// read, and at most `slots` items are made ahead of the consumer.
//
//   worker:   while (auto c = handover.claim()) { fill *c->slot; handover.publish(*c); }
//   consumer: for (i = 0; i < count; ++i) { Slot* s = handover.await(i); if (!s) break;
//                                           read *s; handover.release(i); }
//
// stop() and fail() wake every thread that waits; after them claim() and await() give
// nothing.
template <class Slot> class OrderedHandover {
public:
    struct Claim {
        std::uint64_t index;
        Slot* slot;
    };

    // Items 0 to count - 1, through slotCount slots (at least one).
    OrderedHandover(std::size_t slotCount, std::uint64_t count)
        : ring(std::max<std::size_t>(1, slotCount)), count(count) {}
    OrderedHandover(const OrderedHandover&) = delete;
    OrderedHandover& operator=(const OrderedHandover&) = delete;

    // Worker: takes the next item not yet taken and waits until its slot is free. Empty
    // once every item is taken, or when the hand-over stops.
    std::optional<Claim> claim() {
        std::unique_lock lock(mutex);
        if (stopped || next == count) return std::nullopt;
        const std::uint64_t index = next++;
        slotFree.wait(lock, [&] { return stopped || index < released + ring.size(); });
        if (stopped) return std::nullopt;
        return Claim{index, &ring[index % ring.size()].slot};
    }

    // Worker: the claimed item is whole in its slot.
    void publish(const Claim& claim) {
        std::lock_guard lock(mutex);
        Entry& entry = ring[claim.index % ring.size()];
        entry.index = claim.index;
        entry.published = true;
        itemReady.notify_all();
    }

    // Consumer: waits until item index is published and gives its slot, to read until
    // release(index). Items are awaited in order, from 0. Null when the hand-over stops.
    Slot* await(std::uint64_t index) {
        std::unique_lock lock(mutex);
        Entry& entry = ring[index % ring.size()];
        itemReady.wait(lock, [&] { return stopped || (entry.published && entry.index == index); });
        return stopped ? nullptr : &entry.slot;
    }

    // Consumer: done with item index; its slot goes to item index + slots.
    void release(std::uint64_t index) {
        std::lock_guard lock(mutex);
        ring[index % ring.size()].published = false;
        released = index + 1;
        slotFree.notify_all();
    }

    // Anyone: ends the hand-over and wakes every thread that waits.
    void stop() {
        std::lock_guard lock(mutex);
        stopLocked();
    }

    // Worker: records the first failure and stops.
    void fail(std::exception_ptr error) {
        std::lock_guard lock(mutex);
        if (!failure) failure = std::move(error);
        stopLocked();
    }

    // The first failure recorded by fail(), or null.
    std::exception_ptr error() const {
        std::lock_guard lock(mutex);
        return failure;
    }

private:
    struct Entry {
        Slot slot;
        std::uint64_t index = 0;
        bool published = false;
    };

    void stopLocked() {
        stopped = true;
        slotFree.notify_all();
        itemReady.notify_all();
    }

    mutable std::mutex mutex;
    std::condition_variable slotFree;  // workers wait here for their slot
    std::condition_variable itemReady; // the consumer waits here for its item
    std::vector<Entry> ring;
    const std::uint64_t count;
    std::uint64_t next = 0;     // the next item a worker takes
    std::uint64_t released = 0; // items the consumer is done with
    bool stopped = false;
    std::exception_ptr failure;
};

// Starts a thread that runs work; replaceable, so that a failure to start one can be tried.
using ThreadStarter = std::function<std::thread(std::function<void()>)>;
inline std::thread startThread(std::function<void()> work) {
    return std::thread(std::move(work));
}

// The worker threads of one hand-over, each running work. The hand-over is stopped before
// the threads are joined, both when they are let go and when starting one of them fails
// (that failure then propagates): no worker is left waiting for a slot that no consumer
// will free.
class HandoverWorkers {
public:
    template <class Slot>
    HandoverWorkers(OrderedHandover<Slot>& handover, unsigned count, const std::function<void()>& work,
                    const ThreadStarter& start = startThread)
        : stop([&handover] { handover.stop(); }) {
        threads.reserve(count);
        try {
            for (unsigned i = 0; i < count; ++i)
                threads.push_back(start(work));
        } catch (...) {
            stopAndJoin();
            throw;
        }
    }
    HandoverWorkers(const HandoverWorkers&) = delete;
    HandoverWorkers& operator=(const HandoverWorkers&) = delete;
    ~HandoverWorkers() { stopAndJoin(); }

private:
    void stopAndJoin() {
        stop();
        for (std::thread& thread : threads)
            if (thread.joinable()) thread.join();
    }

    std::function<void()> stop;
    std::vector<std::thread> threads;
};
