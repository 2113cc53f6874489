#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/SwishProcess.h"

namespace {

namespace fs = std::filesystem;
using swish::testing::SwishRun;

SwishRun Swish(const std::string& args) { return swish::testing::RunSwish(args); }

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
