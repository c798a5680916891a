#pragma once

#include <string>

// A named file that is removed when SIGINT, SIGTERM or SIGHUP ends the program while this
// guard lives: the temporary file of a write not yet committed, which holds what the user
// asked to save (passwords, perhaps) under a hidden name. Each new guard sets the handler
// of those of the three signals whose action is the default at that moment: a signal the
// program ignores (under nohup, say) stays ignored, a handler of someone else's stays. After the
// removal the signal ends the program as it would have. A SIGKILL, or a crash, leaves the
// file where it is.
class RemovedOnSignal {
public:
    RemovedOnSignal() = default;
    // Marks path for removal. Up to a few dozen files at once are marked; beyond that a
    // file is simply not removed on a signal.
    explicit RemovedOnSignal(const std::string& path);
    // Forgets the path; the file itself is left as it is.
    ~RemovedOnSignal();
    RemovedOnSignal(RemovedOnSignal&& other) noexcept;
    RemovedOnSignal& operator=(RemovedOnSignal&& other) noexcept;
    RemovedOnSignal(const RemovedOnSignal&) = delete;
    RemovedOnSignal& operator=(const RemovedOnSignal&) = delete;

private:
    int slot = -1;
};
