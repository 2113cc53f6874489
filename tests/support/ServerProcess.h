#pragma once
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

extern char** environ;

namespace swish::testing {

// swish-server as a child process, as a game or a script starts it.
class ServerProcess {
public:
    // `fileSizeLimit` (bytes, 0: none) is the child's RLIMIT_FSIZE; `extra`
    // are more options (e.g. --database).
    ServerProcess(const std::string& binary, const std::string& dataDir, rlim_t fileSizeLimit = 0,
                  const std::vector<std::string>& extra = {}) {
        int fds[2];
        EXPECT_EQ(pipe(fds), 0);
        std::string log = dataDir + "/access.log";
        std::vector<const char*> argv = {binary.c_str(), "--data-dir", dataDir.c_str(), "--port", "0", "--threads",
                                         "4", "--access-log", log.c_str()};
        for (const std::string& e : extra) argv.push_back(e.c_str());
        argv.push_back(nullptr);
        pid_ = fork();
        if (pid_ == 0) {
            // Only async-signal-safe calls between fork and exec.
            dup2(fds[1], 1);
            close(fds[0]);
            close(fds[1]);
            if (fileSizeLimit > 0) {
                rlimit lim{fileSizeLimit, fileSizeLimit};
                setrlimit(RLIMIT_FSIZE, &lim);
            }
            execve(binary.c_str(), const_cast<char**>(argv.data()), environ);
            _exit(127);
        }
        EXPECT_GT(pid_, 0);
        close(fds[1]);
        out_ = fds[0];
        // The listening line carries the port.
        std::string line;
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (line.find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline) {
            pollfd pfd{out_, POLLIN, 0};
            if (poll(&pfd, 1, 100) <= 0) continue;
            char buf[256];
            ssize_t n = read(out_, buf, sizeof buf);
            if (n <= 0) break;
            line.append(buf, static_cast<std::size_t>(n));
        }
        const std::string prefix = "swish-server listening on http://127.0.0.1:";
        EXPECT_EQ(line.rfind(prefix, 0), 0u) << line;
        if (line.rfind(prefix, 0) == 0) port_ = std::stoi(line.substr(prefix.size()));
        EXPECT_NE(line.find("/quimbastage\n"), std::string::npos) << line;
    }
    ~ServerProcess() {
        if (pid_ > 0) Signal(SIGKILL);
        close(out_);
    }
    int Port() const { return port_; }
    bool Running() const { return pid_ > 0 && waitpid(pid_, nullptr, WNOHANG) == 0; }
    // Sends the signal and waits for the process to end; its exit status.
    int Signal(int sig) {
        kill(pid_, sig);
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
        return status;
    }

private:
    pid_t pid_ = -1;
    int out_ = -1;
    int port_ = 0;
};

}  // namespace swish::testing
