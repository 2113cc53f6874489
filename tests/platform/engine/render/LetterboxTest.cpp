/*
 * Checks Letterbox::Fit, which turns a view size in CSS pixels and a device pixel ratio into the
 * column shown in that view and the size of its pixel buffer.
 */
#include <gtest/gtest.h>

#include "platform/engine/render/Letterbox.h"

namespace swish {
namespace {

TEST(LetterboxTest, PortraitFillsAndLandscapeShowsACentredPortraitColumn) {
    struct Case {
        const char* what;
        float w, h, dpr;
        float cssW, cssLeft;
        int px, py;
    } cases[] = {
        {"9:19.5 phone at 3x fills the screen", 360, 780, 3, 360, 0, 1080, 2340},
        {"9:16 phone at 2x", 412, 732.44f, 2, 412, 0, 824, 1465},
        {"portrait tablet fills too", 768, 1024, 2, 768, 0, 1536, 2048},
        {"square counts as portrait", 500, 500, 1, 500, 0, 500, 500},
        {"landscape desktop: 9:16 column", 1280, 720, 1, 405, 437.5f, 405, 720},
        {"turned phone", 780, 360, 3, 202.5f, 288.75f, 608, 1080},
        {"no ratio given: 1", 300, 600, 0, 300, 0, 300, 600},
    };
    // In 1280 by 720 the column is 720 * 9 / 16 = 405 wide, which leaves (1280 - 405) / 2 = 437.5
    // to its left. Buffer sizes are rounded: the turned phone's 202.5 * 3 = 607.5 becomes 608.
    for (const auto& c : cases) {
        Letterbox b = Letterbox::Fit(c.w, c.h, c.dpr);
        EXPECT_FLOAT_EQ(b.cssWidth, c.cssW) << c.what;
        EXPECT_FLOAT_EQ(b.cssHeight, c.h) << c.what;
        EXPECT_FLOAT_EQ(b.cssLeft, c.cssLeft) << c.what;
        EXPECT_EQ(b.pixelWidth, c.px) << c.what;
        EXPECT_EQ(b.pixelHeight, c.py) << c.what;
    }
}

TEST(LetterboxTest, AnEmptyViewKeepsAOnePixelBuffer) {
    for (auto [w, h] : {std::pair{0.f, 800.f}, {400.f, 0.f}, {-5.f, -5.f}}) {
        Letterbox b = Letterbox::Fit(w, h, 2);
        EXPECT_EQ(b.pixelWidth, 1);
        EXPECT_EQ(b.pixelHeight, 1);
    }
}

}  // namespace
}  // namespace swish
