#pragma once

#include <functional>

// Makes the signals that ask a program to end (SIGTERM, as a session that ends sends;
// SIGINT; SIGHUP) call quit from the event loop instead of ending the process at once,
// so that it quits as when the user closes it (its copies on the clipboard cleared).
// A second such signal ends the process as the signal would. Call once, from the
// thread of the event loop, after the application object exists.
void quitOnTerminationSignals(std::function<void()> quit);
