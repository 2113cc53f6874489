// --first-frame-stamp, which the start-up figures time real processes by.
#include <cstdlib>
#include <string>

#include "app/SwishProcess.h"

namespace {

using FirstFrameStampTest = swish::testing::SwishProcessTest;

// The run stops right after the arcade scene's first frame (the second frame
// of the process, as the in-process start-up figure counts it) and prints
// the monotonic clock of that moment, headless and in a window.
TEST_F(FirstFrameStampTest, RunStopsAfterTheScenesFirstFrameAndPrintsTheClock) {
    std::vector<std::string> modes = {"--headless"};
    const char* display = std::getenv("DISPLAY");
    if (display && *display) modes.push_back("--window 270x480");
    for (const std::string& mode : modes) {
        SCOPED_TRACE(mode);
        auto r = swish::testing::RunSwish(mode + " --scene gameArcade --first-frame-stamp --summary --data-dir " + dir, false);
        ASSERT_EQ(r.code, 0) << r.out;
        size_t at = r.out.find("first_frame_ns ");
        ASSERT_NE(at, std::string::npos) << r.out;
        EXPECT_GT(std::atoll(r.out.c_str() + at + 15), 0);
        auto summary = swish::testing::LastJson(r.out);
        EXPECT_EQ(summary.value("frames", -1), 2);
        EXPECT_EQ(summary.value("scene", ""), "gameArcade");
    }
}

}  // namespace
