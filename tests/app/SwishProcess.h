#pragma once
// Runs the built `swish` executable for the command-line tests.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

namespace swish::testing {

// The executable sits in <build>/bin beside the tests' <build>/tests.
inline std::filesystem::path SwishPath() {
    std::error_code ec;
    return std::filesystem::read_symlink("/proc/self/exe", ec).parent_path().parent_path() / "bin" / "swish";
}

struct SwishRun {
    int code = -1;    // 124: stopped by the time limit
    std::string out;  // stdout, and stderr too unless dropped
};

// A run that does not end is stopped after timeoutSeconds.
inline SwishRun RunSwish(const std::string& args, bool withStderr = true, int timeoutSeconds = 240) {
    std::string cmd = "timeout " + std::to_string(timeoutSeconds) + " '" + SwishPath().string() + "' " + args +
                      (withStderr ? " 2>&1" : " 2>/dev/null");
    SwishRun r;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf;
    size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) r.out.append(buf.data(), n);
    int status = pclose(p);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

// The last line of the output that is a JSON object (the summary line);
// null when none. Whole lines: a summary may hold objects of its own.
inline nlohmann::json LastJson(const std::string& out) {
    size_t end = out.size();
    while (end > 0) {
        size_t start = out.rfind('\n', end - 1);
        start = start == std::string::npos ? 0 : start + 1;
        if (start < end && out[start] == '{') {
            auto j = nlohmann::json::parse(out.substr(start, end - start), nullptr, false);
            if (!j.is_discarded()) return j;
        }
        if (start == 0) break;
        end = start - 1;
    }
    return {};
}

// A temporary directory per test; skips when the executable is not built.
class SwishProcessTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(SwishPath())) GTEST_SKIP() << "build the swish target first: " << SwishPath();
        char tmpl[] = "/tmp/swish-cli-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
    }
    void TearDown() override {
        std::error_code ec;
        if (!dir.empty()) std::filesystem::remove_all(dir, ec);
    }
    std::string dir;
};

}  // namespace swish::testing
