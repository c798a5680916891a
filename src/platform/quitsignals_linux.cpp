#include "platform/quitsignals.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {
int wakeUp[2] = {-1, -1}; // written by the handler, read by the event loop
constexpr int Signals[] = {SIGTERM, SIGINT, SIGHUP};

void handle(int number) {
    const char byte = static_cast<char>(number);
    [[maybe_unused]] const ssize_t written = write(wakeUp[1], &byte, 1);
}
} // namespace

void quitOnTerminationSignals(std::function<void()> quit) {
    if (wakeUp[0] >= 0 || pipe2(wakeUp, O_CLOEXEC | O_NONBLOCK) != 0) return;
    auto* notifier = new QSocketNotifier(wakeUp[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [quit = std::move(quit)] {
        char bytes[16];
        while (read(wakeUp[0], bytes, sizeof bytes) > 0) {
        }
        quit();
    });
    struct sigaction action = {};
    action.sa_handler = handle;
    sigemptyset(&action.sa_mask);
    // The next one is not caught: a program that does not quit can still be ended.
    action.sa_flags = SA_RESTART | SA_RESETHAND;
    for (const int number : Signals)
        sigaction(number, &action, nullptr);
}
