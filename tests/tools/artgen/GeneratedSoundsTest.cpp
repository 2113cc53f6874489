// Every sound the generator writes, read back from its WAV and measured as
// the mixer will hear it.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <unistd.h>

#include "Asset.h"
#include "SoundMeter.h"

namespace artgen {
namespace {

namespace fs = std::filesystem;

class GeneratedSounds : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir_ = fs::temp_directory_path() / ("swish-sounds-" + std::to_string(::getpid()));
        for (const Asset& a : SoundAssets()) {
            fs::path file = dir_ / a.path;
            fs::create_directories(file.parent_path());
            ASSERT_TRUE(a.make(file.string())) << a.path;
            std::vector<float> x;
            int rate = 0;
            ASSERT_TRUE(SoundMeter::ReadWav(file.string(), x, rate)) << a.path;
            std::string name = a.path.substr(std::string("Sounds/").size());
            name.resize(name.size() - 4);
            figures_[name] = SoundMeter::Measure(x, rate);
        }
    }
    static void TearDownTestSuite() {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    static const SoundMeter::Figures& Of(const std::string& name) {
        auto it = figures_.find(name);
        EXPECT_NE(it, figures_.end()) << name << " is not generated";
        static SoundMeter::Figures none;
        return it == figures_.end() ? none : it->second;
    }
    static inline fs::path dir_;
    static inline std::map<std::string, SoundMeter::Figures> figures_;
};

TEST_F(GeneratedSounds, NoneClipsAndEachStartsAndEndsInSilence) {
    ASSERT_GT(figures_.size(), 40u);
    for (const auto& [name, f] : figures_) {
        SCOPED_TRACE(name);
        EXPECT_LE(f.peakDb, -1.0);
        // A step from or to silence is heard as a click: the first and last
        // samples sit at zero and the outer quarter millisecond moves little.
        EXPECT_LE(f.edgeStep, 0.02);
        // A short fade, not a hard start: the first half millisecond stays
        // well under the sound's peak, and the last 5 ms are all but silent.
        EXPECT_LE(f.headPeak, 0.1);
        EXPECT_LE(f.tailPeak, 0.01);
    }
}

TEST_F(GeneratedSounds, TheSwishOfTheNetLeadsTheShortSoundsOfPlay) {
    // By loudness over 400 ms: a peak alone would rank a thin tick over a full
    // thud. A clear lead of a decibel and a half over each.
    const char* under[] = {"impact_ring_1", "impact_ring_2", "impact_sheet", "impact_floor_1", "impact_floor_2",
                           "impact_pole",   "impact_obstacle", "woof_1",     "woof_2",         "button",
                           "goal",          "goal_clear",    "goal_clear_special", "countdown", "tictac",
                           "star1",         "cheer",         "cheer_big"};
    for (const char* net : {"swish", "impact_net"})
        for (const char* other : under)
            EXPECT_GE(Of(net).loudnessLufs, Of(other).loudnessLufs + 1.5) << net << " over " << other;
    // The music sits under every effect played over it.
    for (const char* other : {"impact_ring_1", "goal_clear", "cheer"})
        EXPECT_LT(Of("music_game").loudnessLufs, Of(other).loudnessLufs) << other;
    // The net is bright noise, the ball on wood a low thud.
    EXPECT_GT(Of("swish").centroidHz, 5000);
    EXPECT_LT(Of("impact_floor_1").centroidHz, 400);
}

TEST_F(GeneratedSounds, TheBigCheerIsLouderThanTheFirstOne) {
    EXPECT_GE(Of("cheer_big").loudnessLufs, Of("cheer").loudnessLufs + 0.5);
    EXPECT_GT(Of("cheer_big").seconds, Of("cheer").seconds);
}

}  // namespace
}  // namespace artgen
