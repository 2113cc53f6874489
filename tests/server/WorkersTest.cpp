/*
 * Runs the swish-server binary as a child process and judges its supervisor and workers from
 * outside: by stdout, HTTP answers, signals and /proc. Spawned owns the child and its stdout pipe.
 * A test first reads the port from the listening line, then lists the workers with Children, since
 * they are expected to be up by then. After signalling, it polls with Within or reaps with Wait,
 * because processes end and restart in their own time. The fixture gives each test its own
 * database and directory; the start-failure test needs neither and stands alone.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "PgCluster.h"

extern char** environ;

namespace swish::server::test {

namespace {

using Clock = std::chrono::steady_clock;

// swish-server with its own arguments, stdout read by the test.
class Spawned {
public:
    explicit Spawned(std::vector<std::string> args) {
        int fds[2];
        EXPECT_EQ(pipe(fds), 0);
        // The program path must go in before argv is built: argv holds pointers into the strings
        // of args, and an insert moves them. The list ends with a null pointer, as execve
        // requires.
        args.insert(args.begin(), SWISH_SERVER_BIN);
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        pid_ = fork();
        if (pid_ == 0) {
            dup2(fds[1], 1);
            close(fds[0]);
            close(fds[1]);
            execve(argv[0], argv.data(), environ);
            _exit(127);
        }
        // The parent's copy of the write end is closed so that the pipe can reach end of file once
        // the server's processes are gone.
        close(fds[1]);
        out_ = fds[0];
        // Non-blocking, so the read loop in Out stops when the pipe is empty instead of hanging.
        fcntl(out_, F_SETFL, O_NONBLOCK);
    }
    ~Spawned() {
        // Wait sets pid_ to -1 once it has reaped the child. Without this check, kill(-1, SIGKILL)
        // would signal every process the user may signal.
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        close(out_);
    }
    pid_t Pid() const { return pid_; }
    // Everything written on stdout so far, waiting up to `wait` for a new line.
    const std::string& Out(std::chrono::seconds wait = std::chrono::seconds(0)) {
        const auto deadline = Clock::now() + wait;
        // Only lines that arrive after this count end the wait. With a wait of zero the loop still
        // polls once, for up to 50 ms.
        const std::size_t lines = std::count(out_text_.begin(), out_text_.end(), '\n');
        do {
            pollfd p{out_, POLLIN, 0};
            if (poll(&p, 1, 50) > 0) {
                char buf[256];
                ssize_t n;
                while ((n = read(out_, buf, sizeof buf)) > 0) out_text_.append(buf, static_cast<std::size_t>(n));
            }
        } while (static_cast<std::size_t>(std::count(out_text_.begin(), out_text_.end(), '\n')) == lines &&
                 Clock::now() < deadline);
        return out_text_;
    }
    // The port of the listening line, or 0.
    int Port(std::chrono::seconds wait = std::chrono::seconds(30)) {
        const std::string prefix = "swish-server listening on http://127.0.0.1:";
        const std::string& out = Out(wait);
        // rfind with position 0 is a starts-with test, so the listening line must be the first
        // output. stoi stops at the first non-digit: "40123/quimbastage" gives 40123.
        return out.rfind(prefix, 0) == 0 ? std::stoi(out.substr(prefix.size())) : 0;
    }
    // The exit status once it ends within `wait`, or -1.
    int Wait(std::chrono::seconds wait) {
        const auto deadline = Clock::now() + wait;
        while (Clock::now() < deadline) {
            int status = 0;
            // The result is the raw wait status, to be decoded with WIFEXITED and WEXITSTATUS. A
            // timeout's -1 does not pass WIFEXITED, so it cannot be taken for a normal exit.
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = -1;
                return status;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return -1;
    }

private:
    pid_t pid_ = -1;
    int out_ = -1;
    std::string out_text_;
};

// Linux lists here the children started by the process's main thread. If the process is gone the
// file does not open and the result is empty.
std::vector<pid_t> Children(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/children");
    std::vector<pid_t> found;
    for (pid_t p; in >> p;) found.push_back(p);
    return found;
}

// Gone, or a zombie nobody reaps (the machine's init may not).
bool Gone(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The state letter follows the command name in parentheses, as in "812 (name) Z 1". The name
    // may itself contain ')', so the last one is used.
    const std::size_t paren = stat.rfind(')');
    return stat.empty() || (paren != std::string::npos && stat.compare(paren + 1, 3, " Z ") == 0);
}

template <typename F>
bool Within(std::chrono::seconds limit, F done) {
    const auto deadline = Clock::now() + limit;
    while (!done()) {
        if (Clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

int TimeStatus(int port) {
    // A kept-alive connection would stay with one worker; a new one lets the kernel choose again.
    // No answer at all counts as status 0.
    httplib::Client cli("127.0.0.1", port);  // a new connection each time
    auto r = cli.Get("/quimbastage/time?uid=0");
    return r ? r->status : 0;
}

}  // namespace

class WorkersTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why;
        cluster_ = PgCluster::Get(why);
        // The skip leaves SetUp here, but TearDown still runs, hence its checks for a null
        // cluster_ and an empty dir_.
        if (!cluster_) GTEST_SKIP() << why;
        conninfo_ = cluster_->NewDatabase();
        char tmpl[] = "/tmp/swish-workers.XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir_ = tmpl;
    }
    void TearDown() override {
        if (cluster_) cluster_->DropDatabase(conninfo_);
        if (!dir_.empty()) std::filesystem::remove_all(dir_);
    }
    std::vector<std::string> Args(int workers) {
        // Port 0 lets the kernel pick a free port, which the test then learns from Port().
        return {"--workers",  std::to_string(workers), "--database", conninfo_, "--port", "0", "--threads", "2",
                "--data-dir", dir_, "--access-log", dir_ + "/access.log"};
    }
    PgCluster* cluster_ = nullptr;
    std::string conninfo_, dir_;
};

TEST_F(WorkersTest, WorkersShareThePortComeBackWhenKilledAndEndWithTheirSupervisor) {
    Spawned server(Args(3));
    const int port = server.Port();
    ASSERT_GT(port, 0) << server.Out();
    std::vector<pid_t> workers = Children(server.Pid());
    ASSERT_EQ(workers.size(), 3u);
    for (int i = 0; i < 60; ++i) ASSERT_EQ(TimeStatus(port), 200) << i;

    // A worker killed: the port goes on answering, and a new one takes its place.
    ASSERT_EQ(kill(workers[0], SIGKILL), 0);
    ASSERT_TRUE(Within(std::chrono::seconds(10), [&] {
        std::vector<pid_t> now = Children(server.Pid());
        // Both conditions are needed: right after the kill the dead worker may still be listed,
        // and three entries alone would pass at once.
        return now.size() == 3 && std::find(now.begin(), now.end(), workers[0]) == now.end();
    })) << "the killed worker was not replaced";
    ASSERT_TRUE(Within(std::chrono::seconds(10), [&] { return TimeStatus(port) == 200; }));
    for (int i = 0; i < 30; ++i) EXPECT_EQ(TimeStatus(port), 200) << i;
    // Listed again so that the shutdown check below covers the replacement, not the killed worker.
    workers = Children(server.Pid());
    EXPECT_EQ(server.Out(), "swish-server listening on http://127.0.0.1:" + std::to_string(port) + "/quimbastage\n")
        << "one listening line, not one a worker";

    ASSERT_EQ(kill(server.Pid(), SIGTERM), 0);
    const int status = server.Wait(std::chrono::seconds(30));
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    // Checked without polling: the supervisor may exit only after its workers have ended.
    for (pid_t w : workers) EXPECT_TRUE(Gone(w)) << w;
    EXPECT_NE(server.Out().find("swish-server stopped\n"), std::string::npos);
    // The kernel spread the connections: more than one worker logged answers.
    int logging = 0;
    for (int w = 1; w <= 3; ++w) {
        std::ifstream log(dir_ + "/access.log.w" + std::to_string(w));
        std::string line;
        // A log counts only if it holds at least one line, so an empty file does not. Two of three
        // is enough, as the kernel promises no even spread.
        if (std::getline(log, line)) ++logging;
    }
    EXPECT_GE(logging, 2);
}

TEST_F(WorkersTest, ASupervisorKilledTakesItsWorkersWithIt) {
    Spawned server(Args(2));
    ASSERT_GT(server.Port(), 0) << server.Out();
    const std::vector<pid_t> workers = Children(server.Pid());
    ASSERT_EQ(workers.size(), 2u);
    // SIGKILL cannot be caught, so the supervisor gets no chance to stop its workers; they must
    // end by themselves.
    ASSERT_EQ(kill(server.Pid(), SIGKILL), 0);
    server.Wait(std::chrono::seconds(10));
    EXPECT_TRUE(Within(std::chrono::seconds(20), [&] { return Gone(workers[0]) && Gone(workers[1]); }))
        << "orphaned workers";
}

TEST(WorkersStartTest, WorkersThatCannotServeEndTheSupervisorInsteadOfRestartingForever) {
    char tmpl[] = "/tmp/swish-workers.XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    const std::string dir = tmpl;
    {
        Spawned server({"--workers", "2", "--database", "host=" + dir + "/no-socket-here dbname=none", "--port", "0",
                        "--data-dir", dir});
        const int status = server.Wait(std::chrono::seconds(60));
        // Status 1 is the server's own exit; 127 would mean that execve failed in the child.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
        EXPECT_EQ(server.Out(), "") << "never said it listens";
    }
    std::filesystem::remove_all(dir);
}

}  // namespace swish::server::test
