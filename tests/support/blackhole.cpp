/*
 * Runs one test again in a child process with its own user, mount and network namespaces, and
 * gives it a name server there that receives questions but sends nothing back. The parent first
 * tries the namespace set-up alone, then starts its own program with a filter for that test. An
 * environment flag tells the child which side it is on. Inside the child, a reader thread counts
 * datagrams and wakes whoever waits for the first one.
 */
#include "support/blackhole.h"

#include <QFile>
#include <QTemporaryDir>

#include <arpa/inet.h>
#include <csignal>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

extern char** environ;

namespace blackhole {
namespace {

const char ChildFlag[] = "QUILLON_TEST_SILENT_NAME_SERVER";

// Brings the loopback device up and puts resolv.conf ($1) in place, then runs the rest
// of the arguments; 77 when that set-up fails.
const char SetUp[] =
    "ip link set lo up && mount --bind \"$1\" /etc/resolv.conf || exit 77; shift; exec \"$@\"";

// Runs arguments (the first found on PATH) with environment, waits at most timeout;
// the exit status, or -1 when it had to be killed or did not exit by itself.
int runProcess(const std::vector<std::string>& arguments, const std::vector<std::string>& environment,
               std::chrono::seconds timeout) {
    // Both arrays borrow the characters of the strings, and are filled before the fork so that the
    // child goes straight to exec.
    std::vector<char*> argv, envp;
    for (const std::string& a : arguments)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    for (const std::string& e : environment)
        envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    const pid_t pid = fork();
    if (pid < 0) throw std::runtime_error("fork failed");
    if (pid == 0) {
        execvpe(argv[0], argv.data(), envp.data());
        // Reached only when exec fails; _exit skips the exit handlers and stream buffers copied
        // from the parent.
        _exit(127);
    }
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    int status = 0;
    for (;;) {
        const pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid) break;
        if (done < 0) return -1;
        if (std::chrono::steady_clock::now() > deadline) {
            // unshare and the shell both replace themselves by exec, so this pid is by now the
            // test program itself. The waitpid after it reaps the killed child.
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace

bool inside() {
    return std::getenv(ChildFlag) != nullptr;
}

ChildRun runInChild(const std::string& test, int timeoutSeconds) {
    // Must outlive both runs below, since its removal takes the mounted resolv.conf with it.
    const QTemporaryDir folder;
    const std::string resolvConf = QFile::encodeName(folder.filePath("resolv.conf")).toStdString();
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // a child mounts it.
    std::ofstream(resolvConf) << "nameserver 127.0.0.1\n";

    std::vector<std::string> environment;
    for (char** e = environ; *e; ++e)
        environment.emplace_back(*e);
    // The same set-up with "true" in place of the test, so a refused namespace becomes a skip and
    // not a failure. The second "sh" is $0, which makes resolvConf $1; after the shift only the
    // command is left.
    const std::vector<std::string> setUpOnly{"unshare", "-rmn", "sh", "-c", SetUp, "sh", resolvConf, "true"};
    ChildRun run;
    const int probe = runProcess(setUpOnly, environment, std::chrono::seconds(10));
    if (probe != 0) {
        run.skipped = true;
        run.message = "no namespaces of its own for this test here (unshare -rmn, ip and mount exited " +
                      std::to_string(probe) + ")";
        return run;
    }
    // Without the flag the child would take itself for the parent and start a further child.
    environment.push_back(std::string(ChildFlag) + "=1");
    const std::vector<std::string> child{"unshare",
                                         "-rmn",
                                         "sh",
                                         "-c",
                                         SetUp,
                                         "sh",
                                         resolvConf,
                                         std::filesystem::read_symlink("/proc/self/exe").string(),
                                         "--gtest_filter=" + test};
    const int status = runProcess(child, environment, std::chrono::seconds(timeoutSeconds));
    run.passed = status == 0;
    run.message = status < 0 ? "the child process did not end within " + std::to_string(timeoutSeconds) + " s"
                             : "the child process exited " + std::to_string(status) + "; its output is above";
    return run;
}

struct NameServer::State {
    int socket = -1;
    std::atomic<bool> closing{false};
    std::thread reader;
    mutable std::mutex mutex;
    mutable std::condition_variable asked;
    int questions = 0;

    void read() {
        char question[1500];
        while (!closing) {
            pollfd waiting{socket, POLLIN, 0};
            // The 50 ms limit lets the loop notice closing even when no question comes.
            if (poll(&waiting, 1, 50) <= 0) continue;
            if (recv(socket, question, sizeof question, 0) < 0) continue;
            const std::lock_guard lock(mutex);
            ++questions;
            asked.notify_all();
        }
    }
};

NameServer::NameServer() : state(std::make_unique<State>()) {
    state->socket = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(53);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (state->socket < 0 ||
        bind(state->socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        // The destructor does not run when a constructor throws, so the socket is closed here.
        if (state->socket >= 0) close(state->socket);
        throw std::runtime_error("the silent name server cannot listen on 127.0.0.1:53");
    }
    // Started last, once the socket is bound; State stays at one heap address, so the raw pointer
    // holds until the join.
    state->reader = std::thread([s = state.get()] { s->read(); });
}

// The reader must have ended before the socket closes, or it could poll a descriptor number
// already reused.
NameServer::~NameServer() {
    state->closing = true;
    state->reader.join();
    close(state->socket);
}

bool NameServer::waitForQuestion(int timeoutMs) const {
    std::unique_lock lock(state->mutex);
    // The count is never reset, so a question that came before this call satisfies it at once.
    return state->asked.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                                 [&] { return state->questions > 0; });
}

} // namespace blackhole
