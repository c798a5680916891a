#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

// Tests of what a post does while the lookup of its host name hangs. The system's
// resolver asks the name servers of /etc/resolv.conf on port 53 only, so such a test
// runs a second time in a child process with namespaces of its own (user, mount and
// network: `unshare -rmn`), where the loopback device is up, a resolv.conf of the
// test's own names 127.0.0.1 alone, and the test may listen on port 53 there. Nothing
// leaves the machine: the child has no network but its loopback device.

namespace blackhole {

// A host name that only the name server could answer.
inline constexpr char Host[] = "service.quillon.example";

// True in the child process.
bool inside();

struct ChildRun {
    bool skipped = false; // namespaces are not allowed here; message says why
    bool passed = false;
    std::string message;
};
// Runs the test named "Suite.Name" of this test program in the child and waits for
// it: at most timeoutSeconds, then it is killed and the run fails.
ChildRun runInChild(const std::string& test, int timeoutSeconds = 90);

// A name server on 127.0.0.1:53 that reads every question and never answers.
class NameServer {
public:
    NameServer(); // throws when it cannot listen
    ~NameServer();
    NameServer(const NameServer&) = delete;
    NameServer& operator=(const NameServer&) = delete;

    // Waits until a question has come; false after timeoutMs.
    bool waitForQuestion(int timeoutMs = 5000) const;

private:
    struct State;
    std::unique_ptr<State> state;
};

} // namespace blackhole

// The first statement of such a test: outside the child it runs the test in the child
// and ends with the child's result (a skip where namespaces are not allowed); inside
// the child the test goes on.
#define RUN_WITH_A_SILENT_NAME_SERVER()                                                                      \
    do {                                                                                                     \
        if (!blackhole::inside()) {                                                                          \
            const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();       \
            const blackhole::ChildRun run =                                                                  \
                blackhole::runInChild(std::string(info->test_suite_name()) + '.' + info->name());            \
            if (run.skipped) GTEST_SKIP() << run.message;                                                    \
            ASSERT_TRUE(run.passed) << run.message;                                                          \
            return;                                                                                          \
        }                                                                                                    \
    } while (false)
