/*
 * Checks small services that keep their state in the data directory or answer through a callback.
 * They are reached through shared instances, and Restart starts the engine again on the same
 * directory, which separates what was saved from what was only in memory. Some tests read or
 * damage the files directly, so file names and line format are part of what is checked.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/ui/Button.h"
#include "platform/services/AnalyticsDependencyCheck.h"
#include "platform/services/AnalyticsSink.h"
#include "platform/services/Browser.h"
#include "platform/services/GameSDKManager.h"
#include "platform/services/LocalNotifications.h"
#include "platform/services/RatePopup.h"
#include "support/EngineFixture.h"
#include "support/ScopedTimeZone.h"

namespace swish {
namespace {

using SmallServicesTest = EngineFixture;

// Expects one JSON document per line. A line that does not parse throws and fails the test, while
// a file that cannot be opened gives an empty list, so callers check the size first.
std::vector<nlohmann::json> ReadLines(const std::string& path) {
    std::vector<nlohmann::json> out;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
    return out;
}

TEST_F(SmallServicesTest, AnalyticsLinesAreWrittenAtOnceAndKeptAcrossRuns) {
    // The line break in the value has to be written as an escape. A raw one would split the record
    // in two and make ReadLines throw.
    AnalyticsSink::getInstance().LogEvent("first", AnalyticsParams{{"name", "a \"quoted\"\nline"}, {"cnt", int64_t{3}}});
    // Read while the sink still has the file open: already flushed.
    auto lines = ReadLines(AnalyticsSink::getInstance().filePath());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["name"], "first");
    EXPECT_EQ(lines[0]["values"]["name"], "a \"quoted\"\nline");
    EXPECT_EQ(lines[0]["values"]["cnt"], 3);

    Restart();  // the game starts again on the same data directory
    AnalyticsSink::getInstance().LogEvent("second");
    lines = ReadLines(DataPath(AnalyticsSink::kFileName));
    // Two lines mean that the second run appended to the file instead of starting it anew.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1]["name"], "second");
    // An event without parameters still has values, as an empty object and not as null.
    EXPECT_TRUE(lines[1]["values"].is_object() && lines[1]["values"].empty());
}

TEST_F(SmallServicesTest, AnalyticsTimesAreTheDeviceClockInTheLocalZone) {
    StopEngine();
    // POSIX zone texts have the sign reversed, so this is nine hours ahead of UTC. A time written
    // in UTC would read 03:00 instead of 12:00.
    ScopedTimeZone zone("JST-9");
    StartEngine();  // device clock 2026-03-01 12:00:00, read in this zone
    AnalyticsSink::getInstance().LogEvent("first");
    auto lines = ReadLines(DataPath(AnalyticsSink::kFileName));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["time"], "2026-03-01 12:00:00");
    StopEngine();  // before the zone goes back
}

TEST_F(SmallServicesTest, UnwritableAnalyticsFileIsReportedOnceAndNeverFailsTheCaller) {
    std::filesystem::create_directories(DataPath(AnalyticsSink::kFileName));  // a directory in its place
    AnalyticsSink::getInstance().LogEvent("a");
    AnalyticsSink::getInstance().LogEvent("b");
    // Events that could not be written are not counted.
    EXPECT_EQ(AnalyticsSink::getInstance().eventCount(), 0);
    int reports = 0;
    for (const auto& l : Log::Captured()) reports += l.find("AnalyticsSink.LogEvent cannot write") != std::string::npos;
    EXPECT_EQ(reports, 1);
}

TEST_F(SmallServicesTest, DependencyCheckAnswersAvailable) {
    int answers = 0;
    AnalyticsDependencyCheck::CheckAndFixDependenciesAsync([&answers](auto status) {
        ++answers;
        EXPECT_EQ(status, AnalyticsDependencyCheck::DependencyStatus::Available);
    });
    // The answer has already come when the call returns, despite Async in its name; no frame runs
    // before this check.
    EXPECT_EQ(answers, 1);
}

TEST_F(SmallServicesTest, NotificationsSurviveARestart) {
    auto& n = LocalNotifications::getInstance();
    // Refused with -1 and not stored: after the restart just the two later ones are found.
    EXPECT_EQ(n.Schedule("t", "x", "2026-12-24 20:00:00", "channel_id"), -1);  // no channel yet
    n.RegisterChannel({"channel_id", "Default Channel", 3, "Generic notifications"});
    EXPECT_GT(n.Schedule("Lucky Shot Time", "Come to try your luck", "2026-12-24 20:00:00", "channel_id"), 0);
    EXPECT_GT(n.Schedule("Time For Lucky Shot", "Shoot", "2026-12-25 20:00:00", "channel_id"), 0);

    Restart();
    // Stands in for the player opening the game from this notification. The saved entry is found
    // by its title, which is why the fire time below is that of the second one.
    LocalNotifications::SetLaunchNotification("Time For Lucky Shot");
    auto& again = LocalNotifications::getInstance();
    EXPECT_TRUE(again.hasChannel("channel_id"));
    ASSERT_EQ(again.scheduled().size(), 2u);
    EXPECT_EQ(again.scheduled()[0].fireTime, "2026-12-24 20:00:00");
    auto opened = again.GetLastRespondedNotification();
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->title, "Time For Lucky Shot");
    EXPECT_EQ(opened->fireTime, "2026-12-25 20:00:00");
    LocalNotifications::ClearLaunchNotification();
    EXPECT_FALSE(again.GetLastRespondedNotification());
    again.CancelAll();
    EXPECT_TRUE(again.scheduled().empty());
}

TEST_F(SmallServicesTest, DamagedNotificationFileIsMovedAside) {
    // Written before getInstance, so that the service meets the damaged file when it first reads
    // its data.
    WriteFile(DataPath(LocalNotifications::kFileName), "{not json");
    auto& n = LocalNotifications::getInstance();
    EXPECT_TRUE(n.scheduled().empty());
    EXPECT_TRUE(std::filesystem::exists(DataPath("notifications.json.damaged")));
}

TEST_F(SmallServicesTest, BridgeLogsRequestsAndExitGameQuits) {
    GameSDKManager& bridge = GameSDKManager::Get();
    bridge.CallNative("googleShare");
    EXPECT_FALSE(engine().quitRequested());
    bridge.CallNative("exitGame");
    // This only asks for the end: the test runs on and can still read the exit code and the log.
    EXPECT_TRUE(engine().quitRequested());
    EXPECT_EQ(engine().exitCode(), 0);
    EXPECT_TRUE(Log::Contains("GameSDKManager.CallNative googleShare"));
    EXPECT_FALSE(bridge.isFacebookLogin);
    EXPECT_TRUE(bridge.facebookRankList.empty());
}

TEST_F(SmallServicesTest, RatePopupAnswersOnce) {
    RatePopup& popup = RatePopup::Get();
    std::vector<std::pair<int, int>> answers;
    popup.Show([&answers](RatePopup::Answer a, int star) { answers.emplace_back(static_cast<int>(a), star); });
    EXPECT_TRUE(popup.isShowing());
    ASSERT_TRUE(popup.panel() && popup.panel()->activeSelf());
    auto press = [&popup](const char* path) {
        GameObject* go = popup.panel()->FindChild(path);
        return go && go->GetComponent<Button>()->Click();
    };
    EXPECT_TRUE(press("Box/Star3"));
    EXPECT_EQ(popup.stars(), 3);
    EXPECT_TRUE(press("Box/Rate"));
    popup.PressNever();  // already closed
    EXPECT_FALSE(popup.isShowing());
    EXPECT_FALSE(popup.panel()->activeSelf());
    // A single answer, carrying the star chosen before Rate was pressed. PressNever on the closed
    // popup must not add a second one.
    EXPECT_EQ(answers, (std::vector<std::pair<int, int>>{{0, 3}}));
}

TEST_F(SmallServicesTest, BrowserOpensWebAddressesOnly) {
    EXPECT_TRUE(Browser::OpenURL(Browser::publisherPageUrl));
    EXPECT_EQ(Browser::lastOpened(), Browser::publisherPageUrl);
    // Neither this nor the next text has a web scheme, and a refusal leaves lastOpened as it was.
    EXPECT_FALSE(Browser::OpenURL("file:///etc/passwd"));
    EXPECT_FALSE(Browser::OpenURL("--help"));
    EXPECT_EQ(Browser::lastOpened(), Browser::publisherPageUrl);
}

}  // namespace
}  // namespace swish
