/*
 * Tests the font search on a small folder tree made in the temp directory. Find is given folders
 * for the named face and roots for the wider search, and SWISH_FONT is set and cleared around the
 * calls.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "platform/desktop/FontLocator.h"

namespace swish {
namespace {

TEST(FontLocatorTest, FindsDejaVuThenAnyTtfThenNothing) {
    // A font set in the caller's environment could otherwise answer instead of the test's folders.
    unsetenv("SWISH_FONT");
    namespace fs = std::filesystem;
    // The process id keeps test runs going on at the same time out of each other's folders.
    fs::path dir = fs::temp_directory_path() / ("swish-fonts-" + std::to_string(::getpid()));
    fs::create_directories(dir / "dejavu");
    fs::create_directories(dir / "other" / "deep");
    std::ofstream(dir / "other" / "deep" / "Some.ttf") << "x";
    std::ofstream(dir / "dejavu" / "DejaVuSans-Bold.ttf") << "x";

    EXPECT_EQ(FontLocator::Find(true, {(dir / "dejavu").string()}, {}), (dir / "dejavu" / "DejaVuSans-Bold.ttf").string());
    // No regular face there: any .ttf under the roots.
    EXPECT_EQ(FontLocator::Find(false, {(dir / "dejavu").string()}, {(dir / "other").string()}),
              (dir / "other" / "deep" / "Some.ttf").string());
    EXPECT_EQ(FontLocator::Find(false, {"/nonexistent"}, {"/nonexistent"}), "");
    setenv("SWISH_FONT", (dir / "other" / "deep" / "Some.ttf").c_str(), 1);
    // Both lists are empty, so the path can only come from SWISH_FONT.
    EXPECT_EQ(FontLocator::Find(false, {}, {}), (dir / "other" / "deep" / "Some.ttf").string());
    unsetenv("SWISH_FONT");
    fs::remove_all(dir);
    EXPECT_NE(std::string(FontLocator::MissingHint()).find("fonts-dejavu-core"), std::string::npos);
}

}  // namespace
}  // namespace swish
