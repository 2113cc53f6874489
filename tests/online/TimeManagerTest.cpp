/*
 * Runs the game's clock against a scripted server on simulated time. AnswerTime sets what the time
 * route returns, StartGame or RestartGame sets the request chain going, and the tests then compare
 * the logged request times and the clock's estimate. A route must be in place before the start,
 * because the first request goes out at once.
 */
#include "online/OnlineFixture.h"
#include "online/TimeManager.h"

namespace swish {
namespace {

using Json = ScriptedTransport;

class ClockTest : public OnlineFixture {
protected:
    static TimeManager& clock() { return *TimeManager::instance; }
    void AnswerTime(const std::string& body, long status = 200) {
        server->routes["/time"] = [body, status](const ScriptedRequest&) { return Json::Json(body, status); };
    }
};

TEST_F(ClockTest, TheEstimateKeepsPaceWithRealTimeAt60FramesPerSecond) {
    AnswerTime("{\"time\":\"2024-05-01 12:00:00\"}");
    StartGame();
    RunFrame();  // answered
    ASSERT_TRUE(clock().isDateTimeInited());
    ASSERT_EQ(clock().getDateTime().ToString(), "2024-05-01 12:00:00");
    // The extra 0.05 s keeps the reading off a second boundary, so 10.05 s after 12:00:00 reads as
    // 12:00:10.
    RunSeconds(10.05);
    EXPECT_EQ(clock().getDateTime().ToString(), "2024-05-01 12:00:10");
    // And at a frame rate the step cannot follow frame by frame.
    engine().SetFrameTime(1.0 / 144.0);
    // In all 30.05 s have passed since the answer, which gives 12:00:30 only if no time is lost at
    // the shorter frame.
    RunSeconds(20);
    EXPECT_EQ(clock().getDateTime().ToString(), "2024-05-01 12:00:30");
}

TEST_F(ClockTest, FailuresAskAgainIn15SecondsAndAnyAnswerIn100) {
    struct Case {
        const char* name;
        long status;
        const char* body;  // nullptr: the connection is lost
        double nextIn;
    } cases[] = {
        {"lost connection", 0, nullptr, 15},
        {"server error", 500, "{\"time\":\"2024-05-01 12:00:00\"}", 15},
        {"not found", 404, "", 15},
        {"no time member", 200, "{\"ret\":0}", 100},
        {"time in another form", 200, "{\"time\":\"05/01/2024 12:00\"}", 100},
        {"not JSON", 200, "hello", 100},
    };
    StartGame();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The status 0 of the first case is never sent: having no route stands for the lost
        // connection.
        if (c.body) AnswerTime(c.body, c.status);
        else server->routes.erase("/time");
        RestartGame();
        // Five seconds past the due time fits the second request but not a third: 20 s for the 15
        // s cases, 105 s for the 100 s ones.
        RunSeconds(c.nextIn + 5);
        const auto asked = server->To("/time");
        ASSERT_EQ(asked.size(), 2u);
        EXPECT_NEAR(asked[1].realTime - asked[0].realTime, c.nextIn, 0.1);
        EXPECT_FALSE(clock().isDateTimeInited());
        EXPECT_EQ(clock().getDateTime().ToString(), "1970-01-01 00:00:00");
        if (c.status >= 400) {
            EXPECT_TRUE(LogContains("RequestTime Web Error: HTTP " + std::to_string(c.status)));
        }
    }
}

TEST_F(ClockTest, OneTimeChainRunsBesideASingleOpeningTimeRequest) {
    AnswerTime("{\"time\":\"2024-05-01 12:00:00\"}");
    server->routes["/serveropentime"] = [](const ScriptedRequest&) {
        return Json::Json("{\"time\":\"2023-01-15 08:00:00\"}");
    };
    StartGame();
    RunSeconds(305);
    const auto asked = server->To("/time");
    ASSERT_EQ(asked.size(), 4u);  // at 0, 100, 200 and 300 s
    for (size_t i = 1; i < asked.size(); ++i) EXPECT_NEAR(asked[i].realTime - asked[i - 1].realTime, 100.0, 0.1);
    const auto open = server->To("/serveropentime");
    ASSERT_EQ(open.size(), 1u);
    EXPECT_NEAR(open[0].realTime - asked[0].realTime, 1.0, 0.1);
    EXPECT_EQ(open[0].Param("uid"), "0");
    EXPECT_EQ(clock().ServerOpenTime().ToString(), "2023-01-15 08:00:00");

    // A text that does not parse leaves the estimate as it was.
    AnswerTime("{\"time\":\"soon\"}");
    RunSeconds(100);
    EXPECT_EQ(server->To("/time").size(), 5u);
    const DateTime now = clock().getDateTime();
    // The last good answer came at 300 s and 405 s have now run, so the estimate is 12:00:00 plus
    // 105 s, or 12:01:45. One second less is accepted for frame rounding.
    EXPECT_GE(now, *DateTime::FromParts(2024, 5, 1, 12, 1, 44));
    EXPECT_LE(now, *DateTime::FromParts(2024, 5, 1, 12, 1, 45));
}

}  // namespace
}  // namespace swish
