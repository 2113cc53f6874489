/*
 * Starts the server binary with its standard output on a pipe and reads the port it chose from the
 * line it prints. The constructor waits up to about 20 seconds for that line. Signal ends the
 * process and collects it, and the destructor kills it if that has not happened yet.
 */
#pragma once
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>

extern char** environ;

namespace swish::testing {

// swish-server as a child process, as a game or a script starts it.
class ServerProcess {
public:
    ServerProcess(const std::string& binary, const std::string& dataDir) {
        int fds[2];
        EXPECT_EQ(pipe(fds), 0);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        std::string log = dataDir + "/access.log";
        const char* argv[] = {binary.c_str(), "--data-dir", dataDir.c_str(), "--port", "0", "--threads", "4",
                              "--access-log", log.c_str(), nullptr};
        EXPECT_EQ(posix_spawn(&pid_, binary.c_str(), &actions, nullptr, const_cast<char**>(argv), environ), 0);
        posix_spawn_file_actions_destroy(&actions);
        // The parent's copy of the write end must go, or read would not report the end of output
        // when the child dies.
        close(fds[1]);
        out_ = fds[0];
        // The listening line carries the port.
        std::string line;
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (line.find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline) {
            // Waiting in slices of 100 ms keeps the deadline checked while the child is silent.
            pollfd pfd{out_, POLLIN, 0};
            if (poll(&pfd, 1, 100) <= 0) continue;
            char buf[256];
            ssize_t n = read(out_, buf, sizeof buf);
            if (n <= 0) break;
            line.append(buf, static_cast<std::size_t>(n));
        }
        const std::string prefix = "swish-server listening on http://127.0.0.1:";
        EXPECT_EQ(line.rfind(prefix, 0), 0u) << line;
        // stoi stops at the slash, so "8123/quimbastage" gives 8123. Without the prefix port_
        // stays 0.
        if (line.rfind(prefix, 0) == 0) port_ = std::stoi(line.substr(prefix.size()));
        EXPECT_NE(line.find("/quimbastage\n"), std::string::npos) << line;
    }
    ~ServerProcess() {
        if (pid_ > 0) Signal(SIGKILL);
        close(out_);
    }
    int Port() const { return port_; }
    // Sends the signal and waits for the process to end; its exit status.
    int Signal(int sig) {
        // Blocks until the process ends, so the signal must be one that ends it. The result is
        // waitpid's raw status, to be read with WIFEXITED and WEXITSTATUS.
        kill(pid_, sig);
        int status = 0;
        waitpid(pid_, &status, 0);
        // Tells the destructor that there is no process left to kill.
        pid_ = -1;
        return status;
    }

private:
    pid_t pid_ = -1;
    int out_ = -1;
    int port_ = 0;
};

}  // namespace swish::testing
