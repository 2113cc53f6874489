/*
 * Forks a fixed number of worker processes and keeps them running from one poll loop. Run opens a
 * pipe for ready bytes and a signalfd for signals, spawns a worker per slot, then sleeps until
 * either has data or a restart is due. The slots carry the state: Spawn records pid and start
 * time, and reaping clears the pid and sets restartAt, which leads back to Spawn. On a stop,
 * StopAll ends and reaps the workers before Run closes its descriptors.
 */
#include "WorkerSupervisor.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/signalfd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>

namespace swish::server {

namespace {
using Clock = std::chrono::steady_clock;
// A worker that lived this long was healthy: its next failure restarts it at once.
constexpr auto kHealthy = std::chrono::seconds(10);
constexpr auto kFirstPause = std::chrono::milliseconds(100);
}  // namespace

// A count below 1 becomes 1. slots_ is sized from count_, so count_ must stay declared before it.
WorkerSupervisor::WorkerSupervisor(int count, Worker worker)
    : count_(std::max(count, 1)), worker_(std::move(worker)), slots_(static_cast<std::size_t>(count_)) {}

bool WorkerSupervisor::Spawn(int index) {
    Slot& s = slots_[static_cast<std::size_t>(index)];
    const pid_t pid = ::fork();
    if (pid < 0) return false;
    if (pid == 0) {
        // The worker: gone with its supervisor, and no part of its signals.
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        // The supervisor may die between fork and prctl, and then no death signal would come; a
        // changed parent pid reveals that.
        if (::getppid() != self_) ::_exit(1);
        ::close(readyRead_);
        ::close(signalFd_);
        // Run blocked SIGCHLD and the child inherits that mask. SIGTERM and SIGINT stay blocked.
        sigset_t child;
        sigemptyset(&child);
        sigaddset(&child, SIGCHLD);
        ::pthread_sigmask(SIG_UNBLOCK, &child, nullptr);
        const int status = worker_(index + 1, readyWrite_);
        // _exit does not flush stdio, so buffered output would be lost without this.
        std::fflush(nullptr);
        ::_exit(status);
    }
    s.pid = pid;
    s.started = Clock::now();
    s.ready = false;
    return true;
}

int WorkerSupervisor::Run(const std::function<void()>& ready) {
    self_ = ::getpid();
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return 1;
    readyRead_ = fds[0];
    readyWrite_ = fds[1];
    // The worker's number comes over the pipe as one byte.
    ::fcntl(readyRead_, F_SETFL, O_NONBLOCK);
    // Blocked signals stay pending for the signalfd instead of taking their default action. This
    // comes before the first fork so that an early exit is noticed too.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGCHLD);
    sigaddset(&signals, SIGTERM);
    sigaddset(&signals, SIGINT);
    ::pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    const int signalFd = ::signalfd(-1, &signals, SFD_CLOEXEC | SFD_NONBLOCK);
    if (signalFd < 0) return 1;
    signalFd_ = signalFd;

    int status = 0;
    bool serving = false;  // every worker of the first start is ready
    // A failed fork skips the loop below, and StopAll then ends the workers that did start.
    for (int i = 0; i < count_; ++i)
        if (!Spawn(i)) status = 1;
    bool stop = status != 0;
    while (!stop) {
        // Wake for a signal, a ready worker, or the next pending restart.
        int timeout = -1;
        const auto now = Clock::now();
        for (const Slot& s : slots_)
            if (s.pid < 0) {
                // The cast drops fractions, so 1 is added to avoid waking just before restartAt:
                // 99.6 ms left gives a wait of 100. The lower bound of 0 matters because poll
                // takes a negative timeout as no limit.
                const long long wait = std::max<long long>(
                    0, std::chrono::duration_cast<std::chrono::milliseconds>(s.restartAt - now).count() + 1);
                timeout = static_cast<int>(timeout < 0 ? wait : std::min<long long>(timeout, wait));
            }
        pollfd p[2] = {{signalFd, POLLIN, 0}, {readyRead_, POLLIN, 0}};
        if (::poll(p, 2, timeout) < 0 && errno != EINTR) break;

        unsigned char byte;
        // Read before the reaping below, so a worker whose byte is already in the pipe counts as
        // ready even if it has since ended.
        while (::read(readyRead_, &byte, 1) == 1)
            if (byte >= 1 && byte <= slots_.size()) slots_[byte - 1u].ready = true;
        if (!serving && std::all_of(slots_.begin(), slots_.end(), [](const Slot& s) { return s.ready; })) {
            serving = true;
            ready();
        }

        signalfd_siginfo info;
        while (::read(signalFd, &info, sizeof info) == sizeof info)
            if (info.ssi_signo != SIGCHLD) stop = true;
        pid_t pid;
        int how = 0;
        // Several exits can merge into one SIGCHLD, so this repeats until no ended child is left.
        while ((pid = ::waitpid(-1, &how, WNOHANG)) > 0) {
            for (Slot& s : slots_) {
                if (s.pid != pid) continue;
                s.pid = -1;
                if (!serving && !stop) {
                    std::fprintf(stderr, "swish-server: a worker ended before it served; stopping\n");
                    status = 1;
                    stop = true;
                }
                // Back at once after a long life; after a quick death, a
                // pause that doubles each time, so a broken database is
                // not hammered.
                const auto lived = Clock::now() - s.started;
                // With the default maxPause, quick deaths in a row wait 100, 200, 400, 800, 1600,
                // 3200, then 5000 ms. A long life resets the pause to 0, so the next quick death
                // starts again at 100.
                s.pause = lived >= kHealthy ? std::chrono::milliseconds(0)
                                            : std::min(maxPause, std::max(kFirstPause, s.pause * 2));
                s.restartAt = Clock::now() + s.pause;
                if (!stop)
                    std::fprintf(stderr, "swish-server: worker %d (pid %d) ended (%s %d); restarting\n",
                                 static_cast<int>(&s - slots_.data()) + 1, static_cast<int>(pid),
                                 WIFSIGNALED(how) ? "signal" : "status",
                                 WIFSIGNALED(how) ? WTERMSIG(how) : WEXITSTATUS(how));
            }
        }
        // Leaves before the restarts, so no worker is forked once a stop is under way.
        if (stop) break;
        for (std::size_t i = 0; i < slots_.size(); ++i)
            if (slots_[i].pid < 0 && Clock::now() >= slots_[i].restartAt) Spawn(static_cast<int>(i));
    }
    StopAll(signalFd);
    ::close(signalFd);
    ::close(readyRead_);
    ::close(readyWrite_);
    return status;
}

void WorkerSupervisor::StopAll(int signalFd) {
    // The pid check is essential: kill with -1 would signal every process this one may signal.
    for (const Slot& s : slots_)
        if (s.pid > 0) ::kill(s.pid, SIGTERM);
    const auto deadline = Clock::now() + stopGrace;
    bool killed = false;
    for (;;) {
        pid_t pid;
        while ((pid = ::waitpid(-1, nullptr, WNOHANG)) > 0)
            for (Slot& s : slots_)
                if (s.pid == pid) s.pid = -1;
        if (std::none_of(slots_.begin(), slots_.end(), [](const Slot& s) { return s.pid > 0; })) return;
        if (!killed && Clock::now() >= deadline) {
            for (const Slot& s : slots_)
                if (s.pid > 0) ::kill(s.pid, SIGKILL);
            killed = true;
        }
        // A SIGCHLD ends the wait early, and the 100 ms limit gets the deadline checked when no
        // signal comes. The signalfd is drained afterwards, or the next poll would return at once.
        pollfd p{signalFd, POLLIN, 0};
        ::poll(&p, 1, 100);
        signalfd_siginfo info;
        while (::read(signalFd, &info, sizeof info) == sizeof info) {
        }
    }
}

}  // namespace swish::server
