#pragma once
#include <sys/types.h>

#include <chrono>
#include <functional>
#include <vector>

namespace swish::server {

// Keeps `count` worker processes running: forks them, restarts one that
// dies, and on SIGTERM or SIGINT passes the signal on and waits for every
// one. Each worker ends with its parent too (it gets SIGTERM), so none is
// left behind when the supervisor is killed. Must run before the process
// starts any thread, with SIGTERM and SIGINT blocked (the workers inherit
// the mask and take them as the server does).
class WorkerSupervisor {
public:
    // Runs in the worker process: serves until told to stop and returns its
    // exit status. It writes one byte to `readyFd` once it serves.
    using Worker = std::function<int(int index, int readyFd)>;

    WorkerSupervisor(int count, Worker worker);

    // In the supervisor: calls `ready` once every worker of the first start
    // serves, then supervises until stopped; 0 when stopped by a signal, 1
    // when a worker of the first start ended before it served (then the
    // others are stopped: a setting that cannot serve is not retried).
    // A worker restarted later that fails again is retried after a pause
    // that grows to `maxPause`. Never returns in a worker.
    int Run(const std::function<void()>& ready);

    // Longest wait for the workers to end after SIGTERM before SIGKILL.
    std::chrono::seconds stopGrace{30};
    std::chrono::milliseconds maxPause{5000};

private:
    struct Slot {
        pid_t pid = -1;
        std::chrono::steady_clock::time_point started, restartAt;
        std::chrono::milliseconds pause{0};
        bool ready = false;
    };
    bool Spawn(int index);
    void StopAll(int signalFd);

    int count_;
    Worker worker_;
    std::vector<Slot> slots_;
    int readyRead_ = -1, readyWrite_ = -1, signalFd_ = -1;
    pid_t self_ = 0;
};

}  // namespace swish::server
