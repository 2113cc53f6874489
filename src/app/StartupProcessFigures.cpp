// `swish --bench` figures of a real start: a new swish process, from the
// moment it is started to the end of the arcade scene's first frame (shown,
// in a window), as it reports with --first-frame-stamp. Headless
// ("startup.process") and in a window ("startup.process.window", only when
// a display is there: run the bench under xvfb-run). Beside the in-process
// "startup.arcade" this shows what loading the program, its libraries and,
// in a window, the window and GL context add. The runs share one data
// folder, so all but the first are a returning player's start.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/AppCommands.h"
#include "app/AppRegistrations.h"
#include "app/BenchRunner.h"
#include "app/FirstFrameStamp.h"
#include "content/ArcadeScenes.h"

extern char** environ;

namespace swish {
namespace {

struct ProcessRig {
    std::string exe;
    std::string dir;
    std::vector<std::string> args;
    ~ProcessRig() {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    // One start; the time to its first frame (ns).
    double Start() const {
        int out[2];
        if (::pipe(out) != 0) throw std::runtime_error("no pipe for the child process");
        posix_spawn_file_actions_t fa;
        posix_spawn_file_actions_init(&fa);
        posix_spawn_file_actions_adddup2(&fa, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&fa, out[0]);
        posix_spawn_file_actions_addclose(&fa, out[1]);
        posix_spawn_file_actions_addopen(&fa, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        std::vector<char*> argv;
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        pid_t pid = 0;
        long long t0 = FirstFrameStamp::MonotonicNs();
        int err = posix_spawn(&pid, exe.c_str(), &fa, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&fa);
        ::close(out[1]);
        if (err != 0) {
            ::close(out[0]);
            throw std::runtime_error("cannot start " + exe);
        }
        std::string text;
        char buf[4096];
        ssize_t n;
        while ((n = ::read(out[0], buf, sizeof buf)) > 0) text.append(buf, static_cast<size_t>(n));
        ::close(out[0]);
        int status = 0;
        ::waitpid(pid, &status, 0);
        size_t at = text.rfind("first_frame_ns ");
        if (at == std::string::npos || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
            throw std::runtime_error("the child process showed no first frame");
        long long stamp = std::atoll(text.c_str() + at + 15);
        return static_cast<double>(stamp - t0);
    }
};

bool HasDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (w && *w);
}

AppCommands::BenchFigure Figure(bool window) {
    return [window](const AppOptions&) -> std::function<void()> {
        if (window && !HasDisplay()) {
            std::fprintf(stderr, "swish: startup.process.window needs a display (run the bench under xvfb-run)\n");
            return {};
        }
        auto rig = std::make_shared<ProcessRig>();
        std::error_code ec;
        rig->exe = std::filesystem::read_symlink("/proc/self/exe", ec).string();
        if (ec) return {};
        char tmpl[] = "/tmp/swish-startup-XXXXXX";
        if (!::mkdtemp(tmpl)) return {};
        rig->dir = tmpl;
        rig->args = {rig->exe, "--scene", ArcadeScenes::kArcade, "--first-frame-stamp", "--data-dir", rig->dir};
        if (window) rig->args.insert(rig->args.end(), {"--window", "540x960"});
        else rig->args.push_back("--headless");
        return [rig] { BenchRunner::SetSample(rig->Start()); };
    };
}

}  // namespace

void RegisterStartupProcessFigures() {
    AppCommands::AddBenchFigure("startup.process", Figure(false), 15, 21);
    AppCommands::AddBenchFigure("startup.process.window", Figure(true), 15, 21);
}

}  // namespace swish
