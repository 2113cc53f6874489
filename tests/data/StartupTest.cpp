/*
 * Checks what a start of the game makes of the save: a new one gets its tables and default rows,
 * an existing one keeps its values, a damaged one is repaired or read with fallbacks, and one with
 * older tables gains the new columns. The fixture has already booted once when a test body begins.
 * The later tests then change the save through the records or by SQL, call RestartGame on the same
 * directory, and compare both the loaded records and the rows in the file.
 */
#include <regex>

#include "DataFixture.h"
#include "data/DataAchieve.h"
#include "data/DataBooking.h"
#include "data/DataChallenge.h"
#include "data/DataDress.h"
#include "data/DataLevels.h"
#include "data/DataPlayer.h"
#include "data/DataSession.h"

namespace swish {

using StartupTest = DataFixture;

// Expected values come from a fresh boot with the small test catalogue and the two machines
// registered by the fixture. A new table, player key or default row has to be added here at its
// place in the order.
TEST_F(StartupTest, FirstStartCreatesEveryTableAndDefaultRowInOrder) {
    // Tables in the order they were created.
    std::vector<std::string> tables;
    // The rowid of sqlite_master follows the order of creation in a new file. The name filter
    // keeps out SQLite's own tables, whose names begin with sqlite_.
    for (auto& r : Rows("SELECT name FROM sqlite_master WHERE type='table' AND name LIKE 't_%' ORDER BY rowid"))
        tables.push_back(r[0]);
    EXPECT_EQ(tables, (std::vector<std::string>{"t_player", "t_best_score", "t_achieve", "t_daily_challenge",
                                                "t_dress", "t_dress_level", "t_machine_dress", "t_pole_dress_use",
                                                "t_dress_use", "t_level", "t_item", "t_booking", "t_level_try",
                                                "t_mini_game"}));
    EXPECT_TRUE(LogContains("DBControlle.initTables"));

    std::vector<std::string> keys;
    for (auto& r : Rows("SELECT name FROM t_player ORDER BY rowid")) keys.push_back(r[0]);
    EXPECT_EQ(keys, (std::vector<std::string>{"gem", "coin", "best_arcade", "best_time", "best_dunk", "uid", "uname",
                                              "avatar", "exp", "device_id", "create_time", "challenge_date",
                                              "challenge_gift_time", "gesture_hints"}));
    DataPlayer& p = DataPlayer::getInstance();
    EXPECT_EQ(p.NumGem(), 0);
    EXPECT_EQ(p.NumCoin(), 100);
    EXPECT_EQ(p.Avatar(), 1);
    EXPECT_EQ(p.Level(), 1);
    // The name differs from one new save to the next, so only its form is checked: a "u" and 5 to
    // 8 digits. The next line makes sure that the name in memory is the one stored.
    EXPECT_TRUE(std::regex_match(p.Uname(), std::regex("u[0-9]{5,8}"))) << p.Uname();
    EXPECT_EQ(One("SELECT str FROM t_player WHERE name='uname'"), p.Uname());
    EXPECT_EQ(One("SELECT str FROM t_player WHERE name='challenge_date'"), "1970-01-01 00:00:00");
    EXPECT_EQ(p.CreateTime().ToString(), "2026-03-01 12:00:00");

    EXPECT_EQ(Rows("SELECT type, ids FROM t_dress ORDER BY rowid"),
              (std::vector<std::vector<std::string>>{
                  {"1", "1"}, {"2", "1"}, {"3", "1"}, {"6", "1"}, {"11", "1"}, {"12", "1"}}));
    // The same ownership as the rows above, this time from the loaded record, so file and memory
    // are compared separately.
    EXPECT_EQ(DataDress::getInstance().ToJsonStr(), R"({"1":[1],"2":[1],"3":[1],"6":[1],"11":[1],"12":[1]})");
    // Each machine gets five rows: types 0 and 1 start with id 1, and type 3 has one row for each
    // type_2 from 0 to 2, starting with id 0.
    EXPECT_EQ(Rows("SELECT machine, type, type_2, ids FROM t_machine_dress ORDER BY rowid"),
              (std::vector<std::vector<std::string>>{{"1", "0", "0", "1"},
                                                     {"1", "1", "0", "1"},
                                                     {"1", "3", "0", "0"},
                                                     {"1", "3", "1", "0"},
                                                     {"1", "3", "2", "0"},
                                                     {"2", "0", "0", "1"},
                                                     {"2", "1", "0", "1"},
                                                     {"2", "3", "0", "0"},
                                                     {"2", "3", "1", "0"},
                                                     {"2", "3", "2", "0"}}));
    EXPECT_EQ(Rows("SELECT id, progress, claim_idx FROM t_achieve ORDER BY id"),
              (std::vector<std::vector<std::string>>{
                  {"11", "0", "0"}, {"12", "0", "0"}, {"21", "0", "0"}, {"101", "0", "0"}}));
    EXPECT_EQ(DataLevels::getInstance().getMaxOpenLevel(), 1);
    EXPECT_EQ(DataSession::lastPlayedLevel, 1);
    // SQLite keeps WAL mode in the file, but synchronous belongs to the connection and has to be
    // set at each open. Both are read through the game's own connection. In WAL mode, FULL syncs
    // the log at each commit, so that a committed change outlives a power loss.
    EXPECT_EQ(One("PRAGMA journal_mode"), "wal");
    EXPECT_EQ(One("PRAGMA synchronous"), "2");  // FULL
}

TEST_F(StartupTest, SecondStartKeepsEveryValueAndInsertsNothing) {
    DataPlayer& p = DataPlayer::getInstance();
    // Remembered because the name is not predictable: a restart that made a new one would show up
    // only in this comparison.
    const std::string name = p.Uname();
    ASSERT_TRUE(p.AddGem(25, BookingEventType::SHOP_REWARDED_AD));
    ASSERT_TRUE(p.AddCoin(-40, BookingEventType::BALL_UNLOCK));
    ASSERT_TRUE(p.AddExp(150));
    ASSERT_TRUE(p.Uid(1234));
    ASSERT_TRUE(p.DeviceId(55));
    ASSERT_TRUE(p.Avatar(2));
    ASSERT_TRUE(p.ChallengeGiftTime(*DateTime::FromParts(2026, 2, 28, 9, 30, 0)));
    ASSERT_TRUE(DataDress::getInstance().UnlockBall(3));
    ASSERT_TRUE(DataLevels::getInstance().Pass(1, 120, 2));
    ASSERT_EQ(DataChallenge::getInstance().Insert(ChallengeType::LEVEL, 0, 1, 5), 1);
    // Row counts of the tables that get default rows, taken after the changes and again after the
    // restart. A start that inserted its defaults twice would raise them. UNION ALL is needed
    // because plain UNION would merge equal counts into one row.
    const auto before = Rows("SELECT COUNT(*) FROM t_player UNION ALL SELECT COUNT(*) FROM t_dress UNION ALL SELECT "
                             "COUNT(*) FROM t_machine_dress UNION ALL SELECT COUNT(*) FROM t_achieve");

    RestartGame();
    DataPlayer& q = DataPlayer::getInstance();
    EXPECT_EQ(q.NumGem(), 25);
    // 100 coins at the start minus the 40 spent.
    EXPECT_EQ(q.NumCoin(), 60);
    EXPECT_EQ(q.Exp(), 150);
    // The level is not set anywhere in this test; it follows from the 150 experience points.
    EXPECT_EQ(q.Level(), 2);
    EXPECT_EQ(q.Uid(), 1234);
    EXPECT_EQ(q.DeviceId(), 55);
    EXPECT_EQ(q.Avatar(), 2);
    EXPECT_EQ(q.Uname(), name);
    EXPECT_EQ(q.ChallengeGiftTime().ToString(), "2026-02-28 09:30:00");
    EXPECT_TRUE(DataDress::getInstance().HasBall(3));
    EXPECT_EQ(DataLevels::getInstance().getItem(1)->score, 120);
    // Level 1 was passed before the restart, so the session now points at level 2 instead of 1.
    EXPECT_EQ(DataSession::lastPlayedLevel, 2);
    ASSERT_EQ(DataChallenge::getInstance().items.size(), 1u);
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM t_player UNION ALL SELECT COUNT(*) FROM t_dress UNION ALL SELECT COUNT(*) "
                   "FROM t_machine_dress UNION ALL SELECT COUNT(*) FROM t_achieve"),
              before);
}

TEST_F(StartupTest, MissingKeysAreAddedAndBadDatesFallBack) {
    // Two kinds of damage, absent keys and unreadable dates, next to a valid gem value that the
    // repair must leave alone.
    DBController::Exec("DELETE FROM t_player WHERE name IN ('avatar', 'exp')");
    DBController::Exec("UPDATE t_player SET str='not a date' WHERE name IN ('create_time', 'challenge_date', "
                       "'challenge_gift_time')");
    DBController::Exec("UPDATE t_player SET val=7 WHERE name='gem'");
    RestartGame();
    DataPlayer& p = DataPlayer::getInstance();
    EXPECT_EQ(p.NumGem(), 7);
    EXPECT_EQ(p.Avatar(), 1);
    // Twelve keys were left after the DELETE, and the start adds the two missing ones again with
    // their defaults.
    EXPECT_EQ(Count("t_player"), 14);  // an older save gains gesture_hints too
    EXPECT_EQ(p.CreateTime().ToString(), "2026-03-01 12:00:00");  // now, not written back
    EXPECT_EQ(One("SELECT str FROM t_player WHERE name='create_time'"), "not a date");
    // Unlike create_time, an unreadable challenge_date becomes the unset date and is also written
    // back to the file, as the next line shows.
    EXPECT_EQ(p.ChallengeDate(), DateTime::Unset());
    EXPECT_EQ(One("SELECT str FROM t_player WHERE name='challenge_date'"), "1970-01-01 00:00:00");
    EXPECT_EQ(p.ChallengeGiftTime(), DateTime::Unset());
}

TEST_F(StartupTest, OlderTablesGainTheirNewColumns) {
    // Restart alone, without Boot, so that the save can be given its old shape before the game
    // loads any records from it.
    Restart();
    // Tables as an earlier release left them, with a row each.
    {
        ASSERT_TRUE(DBController::Open(dataDir()));
        DBController::Exec("DROP TABLE t_booking");
        DBController::Exec("DROP TABLE t_daily_challenge");
        // The old ledger has no uid, device or time_local column. The row added below must survive
        // the upgrade with its result of 105.
        DBController::Exec(
            "CREATE TABLE t_booking (id INTEGER PRIMARY KEY AUTOINCREMENT, server_id INT DEFAULT 0, event INT, type INT, "
            "delta INT, result INT, note VARCHAR(128) DEFAULT '', time DATETIME DEFAULT '1970-01-01', version "
            "VARCHAR(16) NOT NULL, checksum VARCHAR(32))");
        DBController::Exec("INSERT INTO t_booking (event, type, delta, result, version, checksum) VALUES (1, 2, 5, 105, "
                           "'0.9', 'X')");
        // This older table has no condition column.
        DBController::Exec(
            "CREATE TABLE t_daily_challenge (id INTEGER PRIMARY KEY, type INT, cfg_id INT, target INT, progress INT "
            "DEFAULT 0, claim_idx INT DEFAULT 0, reward_gem INT)");
        DBController::Exec("INSERT INTO t_daily_challenge (type, cfg_id, target, reward_gem) VALUES (3, 7, 1, 10)");
        // SQLite stores user_version in the file for the application's use, and 0 is its value in
        // a file where it was never set. The older tables thus do not carry the number of a newer
        // layout.
        DBController::Exec("PRAGMA user_version=0");
    }
    RestartGame();
    // Columns added to an existing row read as their defaults. For time_local that is the bare
    // date "1970-01-01", with no time of day.
    EXPECT_EQ(Rows("SELECT uid, device, time_local, result FROM t_booking"),
              (std::vector<std::vector<std::string>>{{"0", "0", "1970-01-01", "105"}}));
    ASSERT_EQ(DataChallenge::getInstance().items.size(), 1u);
    // The added condition reads 0, while cfg_id keeps the 7 stored before the upgrade.
    EXPECT_EQ(DataChallenge::getInstance().items[0].condition, 0);
    EXPECT_EQ(DataChallenge::getInstance().items[0].cfgId, 7);

    // Running the migration again changes nothing.
    const auto columns = Rows("PRAGMA table_info(t_booking)");
    // A column that is already there counts as success, so the call returns true and the table
    // layout stays the same.
    EXPECT_TRUE(DBController::addColumnIfNotExists("t_booking", "uid", DataBooking::COL_TYPE_UID));
    EXPECT_EQ(Rows("PRAGMA table_info(t_booking)"), columns);
    EXPECT_TRUE(LogContains("t_booking column server_id"));
}

}  // namespace swish
