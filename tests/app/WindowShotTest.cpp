// --fixed-dt and --screenshot-at: a windowed run repeats frame for frame
// and saves the chosen frames; bad values are refused.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "app/SwishProcess.h"

namespace {

namespace fs = std::filesystem;
using swish::testing::RunSwish;

// Fixture alias that gives these tests their own suite name; each test still gets a fresh
// temporary dir, removed in TearDown.
class WindowShotTest : public swish::testing::SwishProcessTest {};

// Reads the file in binary so PNG bytes compare exactly. A file that cannot be opened gives an
// empty string, which is why the test asserts that both sides exist before it compares them.
std::string Bytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST_F(WindowShotTest, BadValuesAreRefusedWithExitCode2) {
    struct Case {
        std::string args, message;
    };
    // The frame list is refused both for a frame number of 0 and for the empty entry between two
    // commas; the later rows drop the directory or ask for shots in a headless run.
    const Case cases[] = {
        {"--fixed-dt 0", "--fixed-dt: wants seconds"},
        {"--fixed-dt fast", "--fixed-dt: wants seconds"},
        {"--screenshot-at 0,60 " + dir, "--screenshot-at: wants frame numbers"},
        {"--screenshot-at 60,,90 " + dir, "--screenshot-at: wants frame numbers"},
        {"--screenshot-at 60", "--screenshot-at needs 2 values"},
        {"--headless --frames 5 --screenshot-at 2 " + dir, "--screenshot-at needs the desktop renderer"},
    };
    for (const Case& c : cases) {
        auto r = RunSwish("--data-dir " + dir + " " + c.args);
        EXPECT_EQ(r.code, 2) << c.args;
        EXPECT_NE(r.out.find(c.message), std::string::npos) << c.args << "\n" << r.out;
    }
}

TEST_F(WindowShotTest, TwoWindowedRunsWithAFixedFrameTimeSaveTheSameChosenFrames) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "needs a display (run under xvfb-run)";
    fs::path shots[2];
    for (int run = 0; run < 2; ++run) {
        // Each run has its own data and shot directories, so the second run cannot start from what
        // the first one saved or overwrite its pictures.
        fs::path data = fs::path(dir) / ("data" + std::to_string(run));
        shots[run] = fs::path(dir) / ("shots" + std::to_string(run));
        // Window size, scene, seed, frame time and clock are all pinned, since a difference in any
        // of them could change the pixels. 160 frames run past the last chosen frame, 150; at
        // 0.0166667 s a frame, the shots fall near 1.5 s and 2.5 s.
        auto r = RunSwish("--window 270x480 --scene gameArcade --seed 4 --fixed-dt 0.0166667 --frames 160 "
                          "--clock \"2026-12-01 12:00:00\" --data-dir " + data.string() +
                          " --screenshot-at 90,150 " + shots[run].string());
        ASSERT_EQ(r.code, 0) << r.out;
    }
    for (const char* f : {"frame_00090.png", "frame_00150.png"}) {
        ASSERT_TRUE(fs::exists(shots[0] / f)) << f;
        EXPECT_EQ(Bytes(shots[0] / f), Bytes(shots[1] / f)) << f << " differs between the runs";
    }
    // Two frames of the count-down, not one frame twice.
    EXPECT_NE(Bytes(shots[0] / "frame_00090.png"), Bytes(shots[0] / "frame_00150.png"));
    // Counts the directory's entries: exactly the two chosen frames and no others.
    EXPECT_EQ(std::distance(fs::directory_iterator(shots[0]), fs::directory_iterator()), 2);
}

}  // namespace
