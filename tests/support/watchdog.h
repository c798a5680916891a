#pragma once

#include <QFile>
#include <QString>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <thread>
#include <unistd.h>

// Ends a test that waits for what never comes within seconds, instead of letting it
// hang: after unblockAfter, a writer that writes nothing opens fifo (if given), so that
// a read waiting in its open or its read returns; if the guarded code has still not
// finished after abortAfter, the test program stops with a message naming what hung.
class Watchdog {
public:
    explicit Watchdog(std::string what, QString fifo = {},
                      std::chrono::milliseconds unblockAfter = std::chrono::seconds(4),
                      std::chrono::milliseconds abortAfter = std::chrono::seconds(10))
        : thread([this, what = std::move(what), fifo = std::move(fifo), unblockAfter, abortAfter] {
              const auto start = std::chrono::steady_clock::now();
              bool unblocked = fifo.isEmpty();
              while (!done) {
                  const auto waited = std::chrono::steady_clock::now() - start;
                  if (!unblocked && waited >= unblockAfter) {
                      unblocked = true;
                      const int fd = ::open(QFile::encodeName(fifo).constData(), O_WRONLY | O_NONBLOCK);
                      if (fd >= 0) ::close(fd);
                  }
                  if (waited >= abortAfter) {
                      std::fprintf(stderr, "Watchdog: %s did not finish in time\n", what.c_str());
                      std::fflush(stderr);
                      std::_Exit(3);
                  }
                  std::this_thread::sleep_for(std::chrono::milliseconds(20));
              }
          }) {}
    ~Watchdog() { done = true; }
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

private:
    std::atomic<bool> done = false;
    std::jthread thread; // last: started once done exists, joined first
};
