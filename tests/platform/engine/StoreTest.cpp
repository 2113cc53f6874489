/*
 * Exercises what the engine keeps or simulates outside the scene: preferences on disk, the
 * device's id and clock, seeded random numbers, and text and picture lookup by path. The calls go
 * through static classes, so the engine started by the fixture is their shared state, and
 * Restart() shows what outlives it. Files meant to be read at start-up are planted between
 * StopEngine() and StartEngine().
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/engine/Device.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Random.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Time.h"
#include "support/EngineFixture.h"

namespace swish {
namespace {

class StoreTest : public EngineFixture {
protected:
    // rfind with position 0 can match only at the start of the name, which makes this a
    // starts-with test. Directory order is unspecified, so check that there is one entry before
    // indexing the result.
    std::vector<std::string> Aside() const {
        std::vector<std::string> out;
        for (auto& e : std::filesystem::directory_iterator(dataDir()))
            if (e.path().filename().string().rfind("prefs.json.damaged", 0) == 0) out.push_back(e.path().string());
        return out;
    }
};

TEST_F(StoreTest, PrefsSurviveARestart) {
    PlayerPrefs::SetInt("Audio", 0);
    PlayerPrefs::SetFloat("volume", 0.25f);
    // Quotes must be escaped in JSON, and \xC3\xA9 is one character in two UTF-8 bytes, so this
    // value shows up a save or load that alters either.
    PlayerPrefs::SetString("last_ui", "store \"tab\" \xC3\xA9");
    PlayerPrefs::SetInt("gone", 1);
    PlayerPrefs::DeleteKey("gone");
    Restart();
    EXPECT_TRUE(PlayerPrefs::HasKey("Audio"));
    EXPECT_EQ(PlayerPrefs::GetInt("Audio", 1), 0);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("volume"), 0.25f);
    EXPECT_EQ(PlayerPrefs::GetString("last_ui"), "store \"tab\" \xC3\xA9");
    EXPECT_FALSE(PlayerPrefs::HasKey("gone"));
    // A key read as another type gives the default, as the engine's store does.
    EXPECT_EQ(PlayerPrefs::GetInt("last_ui", 7), 7);
    EXPECT_FALSE(std::filesystem::exists(DataPath("prefs.json.tmp")));
}

TEST_F(StoreTest, PrefsAreOnDiskAtTheEndOfTheFrame) {
    PlayerPrefs::SetInt("Music", 1);
    RunFrame();
    EXPECT_NE(ReadFile(DataPath("prefs.json")).find("\"Music\""), std::string::npos)
        << "a crash after this frame keeps the change";
}

TEST_F(StoreTest, AFailingPrefsWriteIsReportedOnceAndRetried) {
    // A directory, with something in it, where the temporary file goes: the
    // write fails as on a full or read-only disk (also for root).
    const std::string tmp = DataPath("prefs.json.tmp");
    std::filesystem::create_directories(tmp + "/x");
    // The value flips between 0 and 1, so each frame has a new change to save and fails again; 30
    // failures in a row still give one log line.
    for (int i = 0; i < 30; ++i) {
        PlayerPrefs::SetInt("Audio", i % 2);
        RunFrame();
    }
    EXPECT_EQ(LogCount("PlayerPrefs.Save failed"), 1);
    std::filesystem::remove_all(tmp);  // room again: the next frame writes
    // Nothing is set before this frame: the change that failed to save must still be pending.
    RunFrame();
    EXPECT_NE(ReadFile(DataPath("prefs.json")).find("\"Audio\""), std::string::npos);
    std::filesystem::create_directories(tmp + "/x");
    // The loop ended on 29 % 2 = 1, so this stores the value already there; the second report
    // relies on a set causing a write even then.
    PlayerPrefs::SetInt("Audio", 1);
    RunFrame();
    EXPECT_EQ(LogCount("PlayerPrefs.Save failed"), 2);  // a new failure is news
}

TEST_F(StoreTest, DamagedPrefsFileIsReportedAndSetAside) {
    StopEngine();
    WriteFile(DataPath("prefs.json"), "{\"int\": {\"Audio\": 1, \"Mu");
    StartEngine();
    EXPECT_TRUE(LogContains("PlayerPrefs.Load damaged file"));
    auto aside = Aside();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadFile(aside[0]), "{\"int\": {\"Audio\": 1, \"Mu") << "the damaged text is kept as it was";
    EXPECT_FALSE(PlayerPrefs::HasKey("Audio"));
    PlayerPrefs::SetInt("Audio", 0);
    Restart();
    EXPECT_EQ(PlayerPrefs::GetInt("Audio", 5), 0);
}

TEST_F(StoreTest, PartlyDamagedPrefsKeepTheGoodEntries) {
    StopEngine();
    // Two entries don't fit the int section: a string, and a number above the 32-bit limit of
    // 2147483647.
    WriteFile(DataPath("prefs.json"), R"({"int": {"Audio": 1, "bad": "x", "huge": 99999999999}, "string": {"name": "ann"}})");
    StartEngine();
    EXPECT_EQ(PlayerPrefs::GetInt("Audio"), 1);
    EXPECT_EQ(PlayerPrefs::GetString("name"), "ann");
    EXPECT_FALSE(PlayerPrefs::HasKey("bad"));
    EXPECT_FALSE(PlayerPrefs::HasKey("huge"));
    EXPECT_EQ(Aside().size(), 1u);
    EXPECT_TRUE(LogContains("2 unreadable entries"));
    Restart();
    EXPECT_EQ(PlayerPrefs::GetInt("Audio"), 1) << "the good entries were written back";
}

TEST_F(StoreTest, DeviceIdIsMadeOnceAndKept) {
    std::string id = Device::deviceUniqueIdentifier();
    EXPECT_EQ(id.size(), 32u);
    Restart();
    EXPECT_EQ(Device::deviceUniqueIdentifier(), id);
    EXPECT_EQ(Device::persistentDataPath(), dataDir());
}

TEST_F(StoreTest, DeviceClockStartsAtTheSetMomentAndFollowsSimulatedTime) {
    EXPECT_EQ(Device::FormatDateTime(Device::wallClockSeconds()), "2026-03-01 12:00:00");
    Time::SetTimeScale(0);  // the wall clock runs on real time
    // At scale 0 game time stands still, yet these 90 s must take the clock from 12:00:00 to
    // 12:01:30.
    RunSeconds(90);
    EXPECT_EQ(Device::FormatDateTime(Device::wallClockSeconds()), "2026-03-01 12:01:30");
    EXPECT_NEAR(Device::monotonicSeconds(), 90.0, 1e-6);
    double t;
    // In turn: a day February lacks, a month without its leading zero, a T instead of the space,
    // no text, and no date at all.
    for (const char* bad : {"2026-02-30 10:00:00", "2026-3-01 10:00:00", "2026-03-01T10:00:00", "", "tomorrow"})
        EXPECT_FALSE(Device::ParseDateTime(bad, t)) << bad;
    ASSERT_TRUE(Device::ParseDateTime("1999-12-31 23:59:59", t));
    EXPECT_EQ(Device::FormatDateTime(t + 1), "2000-01-01 00:00:00");
    EXPECT_EQ(Device::screenWidth(), 1080);
    EXPECT_EQ(Device::screenHeight(), 1920);
}

TEST_F(StoreTest, RandomRepeatsForASeedAndStaysInRange) {
    std::vector<int> first;
    for (int i = 0; i < 50; ++i) first.push_back(Random::Range(0, 10));
    Restart();  // same seed
    std::vector<int> again;
    for (int i = 0; i < 50; ++i) again.push_back(Random::Range(0, 10));
    EXPECT_EQ(first, again);
    for (int v : first) {
        EXPECT_GE(v, 0);
        EXPECT_LT(v, 10);
    }
    // An empty range gives its lower bound; otherwise the int upper end is excluded, while the
    // float one below is allowed.
    EXPECT_EQ(Random::Range(5, 5), 5);
    for (int i = 0; i < 100; ++i) {
        float f = Random::Range(-1.5f, 2.5f);
        EXPECT_GE(f, -1.5f);
        EXPECT_LE(f, 2.5f);
    }
}

TEST_F(StoreTest, TextResourcesByPathStayInsideAssets) {
    std::filesystem::create_directories(DataPath("assets/Config"));
    WriteFile(DataPath("assets/Config/Demo.json"), "{\"a\": 1}");
    // This file really exists one level above the assets folder, so a failed lookup of ../secret
    // means the path was refused, not that nothing was there.
    WriteFile(DataPath("secret.json"), "no");
    StopEngine();
    EngineOptions o = MakeOptions();
    o.assetsDir = DataPath("assets");
    {
        Engine e(o);
        EXPECT_EQ(Resources::LoadText("Config/Demo").value_or(""), "{\"a\": 1}");
        EXPECT_TRUE(Resources::TextExists("Config/Demo"));
        EXPECT_FALSE(Resources::LoadText("Config/Missing").has_value());
        EXPECT_FALSE(Resources::LoadText("../secret").has_value());
        EXPECT_FALSE(Resources::TextExists("/etc/passwd"));
        EXPECT_FALSE(Resources::PictureExists("Sprites/none"));
        // Names without their folder are found under Sprites/, folder in lower case.
        std::filesystem::create_directories(DataPath("assets/Sprites/ball"));
        // Three letters are no picture, so PictureExists goes by the file's presence and doesn't
        // decode it.
        WriteFile(DataPath("assets/Sprites/ball/3.png"), "png");
        EXPECT_TRUE(Resources::PictureExists("ball/3"));
        EXPECT_TRUE(Resources::PictureExists("Ball/3"));
        EXPECT_TRUE(Resources::PictureExists("Sprites/ball/3"));
        EXPECT_FALSE(Resources::PictureExists("ball/4"));
        Resources::ReportMissingPicture("Sprites/none");
        Resources::ReportMissingPicture("Sprites/none");
        EXPECT_EQ(LogCount("Resources.LoadPicture missing Sprites/none"), 1);
    }
}

}  // namespace
}  // namespace swish
