#include "platform/process.h"

#include <csignal>
#include <sys/prctl.h>
#include <sys/resource.h>

void protectProcess() {
    // Each step is a best effort: none of them can fail for a process guarding itself.
    ::prctl(PR_SET_DUMPABLE, 0, 0, 0, 0);
    const rlimit noCore{0, 0};
    ::setrlimit(RLIMIT_CORE, &noCore);
    std::signal(SIGXFSZ, SIG_IGN);
}
