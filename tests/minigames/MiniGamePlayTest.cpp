// The records and the daily rule of a mini-game play against the scripted
// game server: the free first play of the server day and the ad after it
// (seen at once, in the same run), the count-down to the next server
// midnight, the local row and the uploaded attempt, and the prize booked once.
#include <gtest/gtest.h>

#include <string>

#include "data/DBController.h"
#include "data/DataChallenge.h"
#include "data/DataClock.h"
#include "data/DataPlayer.h"
#include "menus/ButtonMiniGame.h"
#include "minigames/MiniGamePlay.h"
#include "online/OnlineFixture.h"
#include "online/ProfileController.h"
#include "online/TimeManager.h"

namespace swish {
namespace {

// Runs mini-game plays against scripted server answers and a server clock the tests set by hand,
// then reads the outcome from the gate, the local tables, the player's balances and the captured
// requests. A play goes through Begin, which logs it and uses up the day's free turn, and then
// End, which stores the result and books the prize. Online has to run before a test that needs the
// login or the uploads; the offline test leaves it out on purpose.
class MiniGameRecords : public OnlineFixture {
protected:
    void SetUp() override {
        OnlineFixture::SetUp();
        StartGame();
    }
    // Logged in; the user query says the mini games were never played.
    void Online() {
        AnswerLogin(77, 5, kToken);
        server->routes["/queryuser"] = [](const ScriptedRequest&) {
            return ScriptedTransport::Json(
                "{\"ret\":0,\"user\":{\"uid\":77,\"mini_time_drop\":\"1970-01-01 00:00:00\","
                "\"mini_time_pinball\":\"1970-01-01 00:00:00\",\"mini_fail_days_roulette\":3}}");
        };
        server->routes["/snapshot"] = [](const ScriptedRequest&) { return ScriptedTransport::Json("{\"ret\":0}"); };
        server->routes["/report_level"] = [](const ScriptedRequest&) {
            return ScriptedTransport::Json("{\"id_in_server\":501}");
        };
        server->routes["/report_booking"] = [](const ScriptedRequest&) {
            return ScriptedTransport::Json("{\"id_in_server\":601}");
        };
        // Waits for the scripted user answer to be taken in, so that a test does not start a play
        // while the login is still under way.
        ASSERT_TRUE(RunUntil([] { return ProfileController::instance->isUserInited(); }, 1200));
    }
    // The parse result is dereferenced directly, so t must be a full date and time such as
    // "2026-03-01 12:00:00".
    static void ServerTime(const std::string& t) { TimeManager::instance->SetServerTime(*DateTime::ParseExact(t)); }
    static std::string One(const std::string& sql) {
        // "(none)" tells a missing row from a column holding 0 or an empty text. With several rows
        // the last one wins, because the callback overwrites out.
        std::string out = "(none)";
        DBController::Query(sql, {}, [&](const DbRow& r) { out = r.Text(0); });
        return out;
    }
    // Leaves prizeType at its default, which the booking test sees paid out as coins.
    static MiniGamePlay::Result Coins(int32_t score, int32_t prize) {
        MiniGamePlay::Result r;
        r.score = score;
        r.stage = 3;
        r.prize = prize;
        return r;
    }
};

TEST_F(MiniGameRecords, TheFirstPlayOfTheServerDayIsFreeAndTheNextNeedsAnAdAtOnce) {
    Online();
    ServerTime("2026-03-01 22:30:00");
    for (MiniGameMode mode : {MiniGameMode::DROP, MiniGameMode::PINBALL, MiniGameMode::ROULETTE}) {
        SCOPED_TRACE(static_cast<int>(mode));
        EXPECT_EQ(MiniGamePlay::Gate(mode), MiniGameCouldStatus::OK);
        MiniGamePlay play(mode);
        ASSERT_TRUE(play.Begin(0));
        EXPECT_FALSE(play.Begin(0)) << "one play at a time";
        // Without a new user query: the local row and the play time count now.
        EXPECT_EQ(MiniGamePlay::Gate(mode), MiniGameCouldStatus::AD);
        EXPECT_TRUE(play.End(Coins(10, 10)));
    }
    EXPECT_EQ(DataPlayer::getInstance().getMiniGamePlayTime(9805).ToString(), "2026-03-01 22:30:00");
    // The button counts down to the next server midnight...
    EXPECT_EQ(ButtonMiniGame::getCdTime(MiniGameMode::DROP).TotalSeconds(), 90 * 60);
    // From 22:30:00 to midnight is 90 minutes, or 5400 seconds, written as 01:30:00.
    EXPECT_EQ(ButtonMiniGame::FormatCd(ButtonMiniGame::getCdTime(MiniGameMode::PINBALL)), "01:30:00");
    // ...after which the play is free again.
    ServerTime("2026-03-02 00:00:05");
    // Only 1 hour, 30 minutes and 5 seconds have passed since the play, so the change of calendar
    // day frees it, not 24 hours gone by.
    EXPECT_EQ(MiniGamePlay::Gate(MiniGameMode::DROP), MiniGameCouldStatus::OK);
    EXPECT_EQ(MiniGamePlay::Gate(MiniGameMode::ROULETTE), MiniGameCouldStatus::OK);
    // A free game counts down from nothing: the result is 0, not the 23:59:55 left until the next
    // midnight.
    EXPECT_EQ(ButtonMiniGame::getCdTime(MiniGameMode::DROP).TotalSeconds(), 0);
}

TEST_F(MiniGameRecords, OfflineTheLuckyShotIsOnceADayByTheDeviceClock) {
    ASSERT_FALSE(TimeManager::instance->isDateTimeInited());
    EXPECT_EQ(MiniGamePlay::Gate(MiniGameMode::ROULETTE), MiniGameCouldStatus::OK);
    MiniGamePlay play(MiniGameMode::ROULETTE);
    ASSERT_TRUE(play.Begin(0));
    // End has not been called, so starting a play is enough to use up the day's turn.
    EXPECT_EQ(MiniGamePlay::Gate(MiniGameMode::ROULETTE), MiniGameCouldStatus::AD);
    // The server-bound games wait for the server instead.
    EXPECT_EQ(MiniGamePlay::Gate(MiniGameMode::DROP), MiniGameCouldStatus::NET);
    DataClock::SetLocalClock([] { return *DateTime::ParseExact("2026-03-02 09:00:00"); });
    EXPECT_EQ(MiniGamePlay::Gate(MiniGameMode::ROULETTE), MiniGameCouldStatus::OK);
    // The clock is set through a static call and would outlast this test, so the fixed time is
    // taken out again.
    DataClock::SetLocalClock(nullptr);
}

TEST_F(MiniGameRecords, APlayIsLoggedOnThisDeviceAndItsAttemptReachesTheServer) {
    Online();
    ServerTime("2026-03-01 12:00:00");
    // Today's challenge to play pinball twice.
    ASSERT_EQ(DataChallenge::getInstance().Insert(ChallengeType::MINI, 9806, 2, 5), 1);
    MiniGamePlay play(MiniGameMode::PINBALL);
    ASSERT_TRUE(play.Begin(0));
    // The id goes into the queries below, so the test stops here if no row was made.
    ASSERT_GT(play.miniGameId(), 0);
    EXPECT_EQ(DataChallenge::getInstance().items.back().progress, 1) << "a started play counts for the challenge";
    const std::string row = " FROM t_mini_game WHERE id=" + std::to_string(play.miniGameId());
    // The row starts with upload at 0 and shows 1 once End has stored the result.
    EXPECT_EQ(One("SELECT upload" + row), "0");
    EXPECT_EQ(One("SELECT start_time" + row), "2026-03-01 12:00:00");
    MiniGamePlay::Result r = Coins(240, 120);
    r.goals = 2;
    r.note = "basket 2";
    ASSERT_TRUE(play.End(r));
    // Joining the columns checks them in one query: score 240, stage 3 from Coins, goal 2, the
    // note, then upload 1.
    EXPECT_EQ(One("SELECT score || ' ' || stage || ' ' || goal || ' ' || note || ' ' || upload" + row),
              "240 3 2 basket 2 1");
    // The report goes out some frames after End, and front() needs at least one captured request.
    ASSERT_TRUE(RunUntil([this] { return !server->To("/report_level").empty(); }, 600));
    const ScriptedRequest sent = server->To("/report_level").front();
    EXPECT_EQ(sent.Param("level"), "9806");
    EXPECT_EQ(sent.Param("pass"), "1");
    EXPECT_EQ(sent.Param("score"), "240");
    EXPECT_EQ(sent.Param("starttime"), "2026-03-01 12:00:00");
}

TEST_F(MiniGameRecords, ThePrizeIsBookedOnceWithTheGamesReason) {
    Online();
    // Balances are compared as differences, so the test does not depend on what the player starts
    // with.
    const int64_t coins = DataPlayer::getInstance().NumCoin();
    const int64_t gems = DataPlayer::getInstance().NumGem();
    MiniGamePlay drop(MiniGameMode::DROP);
    EXPECT_FALSE(drop.End(Coins(50, 50))) << "no play, no prize";
    ASSERT_TRUE(drop.Begin(0));
    EXPECT_TRUE(drop.End(Coins(80, 80)));
    EXPECT_FALSE(drop.End(Coins(80, 80)));
    MiniGamePlay lucky(MiniGameMode::ROULETTE);
    ASSERT_TRUE(lucky.Begin(0));
    MiniGamePlay::Result made;
    made.score = 1;
    made.prizeType = MoneyType::GEM;
    made.prize = 25;
    EXPECT_TRUE(lucky.End(made));
    // Of the three End calls on drop only the middle one pays: 80, not 50 + 80 + 80 = 210.
    EXPECT_EQ(DataPlayer::getInstance().NumCoin(), coins + 80);
    EXPECT_EQ(DataPlayer::getInstance().NumGem(), gems + 25);
    // Sorting by id in the inner query puts the bookings in the order they were made, and a prize
    // booked twice would show as a third entry. The event filter keeps other bookings out of the
    // text.
    EXPECT_EQ(One("SELECT group_concat(event || ':' || type || ':' || delta || ':' || note, ' ') FROM "
                  "(SELECT * FROM t_booking WHERE event IN (3, 61) ORDER BY id)"),
              "3:2:80:dropball 61:1:25:luckyshot");
}

}  // namespace
}  // namespace swish
