#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

struct SwishRun {
    int code = -1;
    std::string out;
};

SwishRun Swish(const std::string& args) {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec).parent_path().parent_path() / "bin" / "swish";
    SwishRun r;
    FILE* p = popen(("'" + exe.string() + "' " + args + " 2>&1").c_str(), "r");
    if (!p) return r;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
    const int status = pclose(p);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

TEST(SaveCommandLineTest, AnUnreadableSaveStopsTheGameUntilItIsMovedAside) {
    const fs::path dir = fs::temp_directory_path() / ("swish-save-cli-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string junk = "my shopping list, not a save\n";
    std::ofstream(dir / "quimba") << junk;
    const std::string common = "--headless --frames 5 --clock \"2026-03-01 12:00:00\" --data-dir '" + dir.string() + "'";

    SwishRun refused = Swish(common);
    EXPECT_EQ(refused.code, 3) << refused.out;
    EXPECT_NE(refused.out.find("is not a database"), std::string::npos) << refused.out;
    EXPECT_NE(refused.out.find("--move-bad-save"), std::string::npos);
    EXPECT_EQ(Read(dir / "quimba"), junk);

    SwishRun fresh = Swish(common + " --move-bad-save");
    EXPECT_EQ(fresh.code, 0) << fresh.out;
    EXPECT_EQ(Read(dir / "quimba.bad-20260301-120000"), junk);
    EXPECT_EQ(Read(dir / "quimba").rfind("SQLite format 3", 0), 0u);
    fs::remove_all(dir);
}

}  // namespace
