#include "platform/process.h"

#include "support/procfacts.h"

#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <thread>

namespace {

// In a child process, so that this one keeps its settings. Exits 0 only when the
// process is no longer dumpable, may write no core and ignores SIGXFSZ.
[[noreturn]] void protectAndCheck() {
    procfacts::allowCoreDumps();
    protectProcess();
    rlimit core{1, 1};
    getrlimit(RLIMIT_CORE, &core);
    const bool ignored = std::signal(SIGXFSZ, SIG_DFL) == SIG_IGN;
    std::_Exit(::prctl(PR_GET_DUMPABLE) == 0 && core.rlim_cur == 0 && core.rlim_max == 0 && ignored ? 0 : 1);
}

TEST(ProcessDeathTest, ProtectedProcessIsNotDumpableAndIgnoresTheFileSizeSignal) {
    EXPECT_EXIT(protectAndCheck(), ::testing::ExitedWithCode(0), "");
}

TEST(Process, QuillonProtectsItselfAtStart) {
    const QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("HOME", home.path());
    env.insert("XDG_CONFIG_HOME", home.filePath("config"));
    QProcess quillon;
    quillon.setProcessEnvironment(env);
    quillon.setChildProcessModifier(procfacts::allowCoreDumps);
    quillon.start(QUILLON_EXE, {});
    ASSERT_TRUE(quillon.waitForStarted(10'000));
    // Both change within the program's first steps; give up after a few seconds.
    const qint64 pid = quillon.processId();
    bool protectedNow = false;
    for (int tries = 0; tries < 100 && !protectedNow && quillon.state() == QProcess::Running; ++tries) {
        protectedNow = procfacts::coreSizeIsZero(pid) && procfacts::ignoresSignal(pid, SIGXFSZ);
        if (!protectedNow) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    EXPECT_TRUE(protectedNow);
    EXPECT_EQ(quillon.state(), QProcess::Running) << quillon.readAll().toStdString();
    quillon.kill();
    quillon.waitForFinished();
}

} // namespace
