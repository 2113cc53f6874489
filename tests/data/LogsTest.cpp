/*
 * Follows three growing logs from insert to removal: level attempts, currency bookings and
 * mini-game plays. Attempts and plays start open and become ready for upload when they are
 * finished or when a newer one is added, while bookings wait for a user id. QueryOneForUpload
 * hands out one ready record, a server id marks it as uploaded, and DeleteUploaded may then remove
 * it. The tests call the data singletons in that order and read the tables with SQL to see what
 * was stored. They count on a device clock at 2026-03-01 12:00:00 and a purse of 100 coins.
 */
#include "DataFixture.h"
#include "data/DataBooking.h"
#include "data/DataClock.h"
#include "data/DataLevelsTry.h"
#include "data/DataMiniGame.h"
#include "data/DataPlayer.h"

namespace swish {

// The logs that grow: attempts, the ledger's upload side, mini-game plays.
class LogsTest : public DataFixture {
protected:
    // Result counters as text, keyed by name. "remain" is left out on purpose: one test adds it,
    // another checks that a missing counter is stored as 0.
    static std::map<std::string, std::string> Stats() {
        return {{"inter_ad", "2"}, {"revive_num", "1"}, {"revive_ad", "1"}, {"revive_gem", "0"},
                {"revive_cant", "0"}, {"shoot", "14"}, {"goal", "9"}};
    }
};

TEST_F(LogsTest, AnAttemptFromInsertToUpload) {
    // One minute behind the device clock, so that a mix-up of startTime (11:59:00) and
    // startTimeLocal (12:00:00) would show.
    DataClock::SetServerClock([] { return *DateTime::FromParts(2026, 3, 1, 11, 59, 0); });
    DataLevelsTry& tries = DataLevelsTry::getInstance();
    const int64_t id = tries.Insert(4);
    ASSERT_GT(id, 0);
    EXPECT_FALSE(tries.QueryOneForUpload().has_value());  // still running
    ASSERT_TRUE(tries.UpdateBoosters(id, {{1, 1}, {2, 3}}));
    auto stats = Stats();
    stats["remain"] = "7";
    // The result closes the attempt. Before this call QueryOneForUpload returned nothing, after it
    // the same row is offered with the boosters written earlier.
    ASSERT_TRUE(tries.UpdateResult(id, 3, 250, 12, 0, stats, ""));

    auto t = tries.QueryOneForUpload();
    ASSERT_TRUE(t.has_value());
    EXPECT_EQ(t->id, id);
    EXPECT_EQ(t->level, 4);
    EXPECT_EQ(t->pass, 3);
    EXPECT_EQ(t->score, 250);
    EXPECT_EQ(t->boosters, "1,2~3");
    EXPECT_EQ(t->interAd, 2);
    EXPECT_EQ(t->reviveNum, 1);
    EXPECT_EQ(t->reviveAd, 1);
    EXPECT_EQ(t->shoot, 14);
    EXPECT_EQ(t->goal, 9);
    EXPECT_EQ(t->remain, 7);
    EXPECT_EQ(t->gem, 12);
    EXPECT_EQ(t->startTimeLocal.ToString(), "2026-03-01 12:00:00");
    EXPECT_EQ(t->startTime.ToString(), "2026-03-01 11:59:00");
    EXPECT_EQ(t->endTime.ToString(), "2026-03-01 11:59:00");
    EXPECT_EQ(t->ver, SWISH_VERSION);
    EXPECT_EQ(t->replay, "");
    EXPECT_TRUE(t->shouldUpload);

    // A server id takes the attempt out of the upload queue, and only then does DeleteUploaded
    // remove it.
    ASSERT_TRUE(tries.UpdateServerId(id, 777));
    EXPECT_FALSE(tries.QueryOneForUpload().has_value());
    ASSERT_TRUE(tries.DeleteUploaded());
    EXPECT_EQ(Count("t_level_try"), 0);
}

// Inserting an attempt releases one still open, even for another level (2, then 9901). Without
// that, an attempt the player quit would never be offered, since no result is written for it.
TEST_F(LogsTest, AnAbandonedAttemptBecomesUploadableAtTheNextInsert) {
    DataLevelsTry& tries = DataLevelsTry::getInstance();
    const int64_t quit = tries.Insert(2);
    auto stats = Stats();  // no "remain": stored as 0
    const int64_t next = tries.Insert(9901);
    ASSERT_GT(next, quit);
    auto t = tries.QueryOneForUpload();
    ASSERT_TRUE(t.has_value());
    EXPECT_EQ(t->id, quit);
    EXPECT_EQ(t->pass, 0);
    // No result was written, so the end time keeps the unset date and pass stays 0.
    EXPECT_EQ(t->endTimeLocal.ToString(), "1970-01-01 00:00:00");
    ASSERT_TRUE(tries.UpdateResult(next, 1, 30, 0, 25, stats));
    EXPECT_EQ(One("SELECT remain FROM t_level_try WHERE id=?", {next}), "0");
    EXPECT_EQ(One("SELECT upload FROM t_level_try WHERE id=?", {next}), "1");
    // Only uploaded rows go.
    ASSERT_TRUE(tries.UpdateServerId(quit, 5));
    ASSERT_TRUE(tries.DeleteUploaded());
    // The second attempt is ready for upload too, but has no server id yet and must stay.
    EXPECT_EQ(Rows("SELECT id FROM t_level_try"), (std::vector<std::vector<std::string>>{{std::to_string(next)}}));
}

TEST_F(LogsTest, ANewPlayFindsTheOpenPlaysByAnIndexInAnOlderSaveToo) {
    // A save of an earlier release has the tables without their indexes.
    ASSERT_TRUE(DBController::Exec("DROP INDEX t_level_try_open"));
    ASSERT_TRUE(DBController::Exec("DROP INDEX t_mini_game_open"));
    // Running the table setup again on existing tables has to put back the two dropped indexes.
    ASSERT_TRUE(DBController::initTables());
    // The last column of EXPLAIN QUERY PLAN holds the readable step. SEARCH means an index is
    // used; a SCAN would read the whole log, which grows with each play. The expected text is
    // SQLite's own wording, so another SQLite release may word it differently.
    auto plan = [&](const std::string& sql) {
        std::string out;
        for (const auto& row : Rows("EXPLAIN QUERY PLAN " + sql)) out += row.back() + "\n";
        return out;
    };
    EXPECT_EQ(plan("UPDATE t_level_try SET upload=1 WHERE upload=0"),
              "SEARCH t_level_try USING INDEX t_level_try_open (upload=?)\n");
    // Only level is a search term here, although the statement also filters on upload.
    EXPECT_EQ(plan("UPDATE t_mini_game SET upload=1 WHERE level=9805 AND upload=0"),
              "SEARCH t_mini_game USING INDEX t_mini_game_open (level=?)\n");
}

// Boosters with count 0 are dropped, a count of 1 is written as the bare id, larger counts as
// id~count, in ascending id order. So {2:1, 1:0, 5:2} gives "2,5~2".
TEST_F(LogsTest, BoosterText) {
    const std::pair<std::map<int32_t, int32_t>, std::string> cases[] = {
        {{}, ""}, {{{1, 0}, {2, 0}}, ""}, {{{1, 1}, {2, 3}}, "1,2~3"}, {{{2, 1}, {1, 0}, {5, 2}}, "2,5~2"}};
    for (const auto& [map, text] : cases) EXPECT_EQ(DataLevelsTry::boosterToStr(map), text);
}

TEST_F(LogsTest, LedgerEntriesWaitForTheFirstLoginAndGoOutOldestFirst) {
    DataPlayer& p = DataPlayer::getInstance();
    ASSERT_TRUE(p.AddCoin(10, BookingEventType::SINGLE_ARCADE));
    ASSERT_TRUE(p.AddGem(5, BookingEventType::SHOP_REWARDED_AD));
    DataBooking& ledger = DataBooking::getInstance();
    EXPECT_FALSE(ledger.QueryOneForUpload().has_value());  // uid 0: not offered

    ASSERT_TRUE(p.Uid(1234));
    ASSERT_TRUE(p.DeviceId(55));
    // Entries booked before the login still have uid 0. This call stamps them with the ids, which
    // makes them available for upload.
    ASSERT_TRUE(ledger.UpdateUidAndDeviceId(1234, 55));
    auto first = ledger.QueryOneForUpload();
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->uid, 1234);
    EXPECT_EQ(first->deviceId, 55);
    EXPECT_EQ(first->eventType, BookingEventType::SINGLE_ARCADE);
    EXPECT_EQ(first->moneyType, MoneyType::COIN);
    EXPECT_EQ(first->delta, 10);
    // The result is the balance after the booking: 100 coins at the start plus 10.
    EXPECT_EQ(first->result, 110);
    EXPECT_EQ(first->checksum, DataBooking::Checksum(1, MoneyType::COIN, 10, 110));
    EXPECT_EQ(first->timeLocal.ToString(), "2026-03-01 12:00:00");
    // This test sets no server clock, so the server-side time stays unset while the local time
    // comes from the device clock.
    EXPECT_EQ(first->time.ToString(), "1970-01-01 00:00:00");
    // With a server id on the coin entry, the next oldest one, the gem booking, comes up.
    ASSERT_TRUE(ledger.UpdateServerId(first->id, 9000));
    EXPECT_EQ(ledger.QueryOneForUpload()->eventType, BookingEventType::SHOP_REWARDED_AD);

    // Bookings after the login carry the ids at once.
    ASSERT_TRUE(p.AddCoin(1, BookingEventType::SINGLE_TIME));
    EXPECT_EQ(One("SELECT uid || '/' || device FROM t_booking ORDER BY id DESC LIMIT 1"), "1234/55");
}

TEST_F(LogsTest, UploadedEntriesGoOnlyWhenBothClocksAreTwoDaysOld) {
    // now is 2026-03-01 12:00:00 on the device
    struct Row {
        const char* name;
        int serverId;
        const char* time;
        const char* timeLocal;
        bool kept;
    };
    // A row goes only if it has a server id and both times lie before the limit, 2026-02-27
    // 12:00:00. One recent clock is enough to keep it. An unset server time of 1970 counts as old,
    // so the device clock decides alone in the last case.
    const Row rows[] = {
        {"uploaded 1 day ago", 1, "2026-02-28 12:00:00", "2026-02-28 12:00:00", true},
        {"uploaded 3 days ago", 2, "2026-02-26 12:00:00", "2026-02-26 12:00:00", false},
        {"not uploaded, 3 days", 0, "2026-02-26 12:00:00", "2026-02-26 12:00:00", true},
        {"server clock recent", 3, "2026-03-01 10:00:00", "2026-02-20 10:00:00", true},
        {"device clock recent", 4, "2026-02-20 10:00:00", "2026-03-01 10:00:00", true},
        {"server clock unset", 5, "1970-01-01 00:00:00", "2026-02-20 10:00:00", false},
    };
    for (const Row& r : rows) {
        // Written by SQL so that each case can choose its own server id and times. The case name
        // goes into note, by which the row is found again after the cleanup.
        DBController::Exec("INSERT INTO t_booking (server_id, uid, event, type, delta, result, note, time, time_local, "
                           "version) VALUES (?, 1, 1, 2, 1, 1, ?, ?, ?, 'v')",
                           {r.serverId, r.name, r.time, r.timeLocal});
        // The same cases for mini-game plays, where the start times take the place of the booking
        // times.
        DBController::Exec("INSERT INTO t_mini_game (server_id, uid, level, note, start_time, start_time_local, version) "
                           "VALUES (?, 1, 9805, ?, ?, ?, 'v')",
                           {r.serverId, r.name, r.time, r.timeLocal});
    }
    ASSERT_TRUE(DataBooking::getInstance().DeleteUploaded());
    ASSERT_TRUE(DataMiniGame::getInstance().DeleteUploaded());
    for (const Row& r : rows) {
        EXPECT_EQ(One("SELECT COUNT(*) FROM t_booking WHERE note=?", {r.name}), r.kept ? "1" : "0") << r.name;
        EXPECT_EQ(One("SELECT COUNT(*) FROM t_mini_game WHERE note=?", {r.name}), r.kept ? "1" : "0") << r.name;
    }
}

TEST_F(LogsTest, MiniGamePlays) {
    DataMiniGame& mini = DataMiniGame::getInstance();
    EXPECT_TRUE(mini.queryLatestItems(9805, 1).empty());
    // Two plays of game 9805 with one of 9806 between them, to show that both the lookup and the
    // closing of older plays go by game.
    const int64_t a = mini.Add(9805, 3);
    const int64_t b = mini.Add(9806, 1);
    const int64_t c = mini.Add(9805, 2);
    ASSERT_TRUE(a > 0 && b > a && c > b);
    auto latest = mini.queryLatestItems(9805, 1);
    ASSERT_EQ(latest.size(), 1u);
    EXPECT_EQ(latest[0].id, c);
    EXPECT_EQ(latest[0].remain, 2);
    EXPECT_EQ(latest[0].startTime.ToString(), "1970-01-01 00:00:00");
    // Asking for more plays than exist returns those there are.
    EXPECT_EQ(mini.queryLatestItems(9805, 5).size(), 2u);
    // The earlier open play of the same game became uploadable, the other game's did not.
    EXPECT_EQ(Rows("SELECT id, upload FROM t_mini_game ORDER BY id"),
              (std::vector<std::vector<std::string>>{
                  {std::to_string(a), "1"}, {std::to_string(b), "0"}, {std::to_string(c), "0"}}));
    EXPECT_EQ(One("SELECT checksum FROM t_mini_game WHERE id=?", {a}),
              "30093B6AFF143EAF8863E8E60CD297F278CF9E83");  // 9805_2026-03-01 12:00:00_1970-01-01 00:00:00

    DataMiniGame::Counters counters;
    counters.boosters = {{1, 2}};
    counters.shoot = 8;
    ASSERT_TRUE(mini.Update(c, 4, 60, std::string("bonus"), std::nullopt, 1, counters));
    // Counters left at their defaults are written as 0, and the argument passed as nullopt adds no
    // column to the statement. The log text is compared whole, so a change in column order fails
    // here.
    EXPECT_TRUE(LogContains("DBController.updateValues UPDATE t_mini_game SET stage=4, score=60, boosters='1~2', "
                            "inter_ad=0, revive_num=0, revive_ad=0, revive_gem=0, revive_cant=0, shoot=8, goal=0, "
                            "remain=0, note='bonus', upload=1 WHERE id=" + std::to_string(c)));
    ASSERT_TRUE(mini.UpdateUpload(b, 2));
    // Play a is older and also waiting, with upload 1, yet b with upload 2 comes first. None of
    // the plays has a user id at this point.
    EXPECT_EQ(mini.QueryOneForUpload()->id, b);  // a second upload goes before owner checks
    ASSERT_TRUE(mini.UpdateUidAndDeviceId(7, 8));
    // All plays were just given uid 7, so nothing is left without an owner and the three rows
    // stay.
    ASSERT_TRUE(mini.DeleteNonUid());
    EXPECT_EQ(Count("t_mini_game"), 3);
}

}  // namespace swish
