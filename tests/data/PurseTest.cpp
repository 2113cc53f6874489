/*
 * Checks that a change of coins, gems, experience or item counts leaves memory, the save, the
 * t_booking ledger and the change events in agreement. A test makes changes through DataPlayer or
 * DataItems, then compares the getters with raw rows and with the PurseEvents counters. Amounts
 * build on a new game's 100 coins and 0 gems. Where a restart follows, the last checks read what
 * was really saved.
 */
#include "DataFixture.h"
#include "data/DataBooking.h"
#include "data/DataItems.h"
#include "data/DataPlayer.h"

namespace swish {

using PurseTest = DataFixture;

TEST_F(PurseTest, SpendingBeyondTheBalanceIsRefusedAndBooksNothing) {
    DataPlayer& p = DataPlayer::getInstance();
    PurseEvents events;
    EXPECT_FALSE(p.AddCoin(-150, BookingEventType::BALL_UNLOCK));
    EXPECT_EQ(p.NumCoin(), 100);
    EXPECT_EQ(Count("t_booking"), 0);
    EXPECT_EQ(events.coin, 0);

    // Spending exactly the balance is the lowest allowed case: 100 - 100 leaves 0.
    EXPECT_TRUE(p.AddCoin(-100, BookingEventType::BALL_UNLOCK));
    EXPECT_EQ(p.NumCoin(), 0);
    EXPECT_EQ(events.coin, 1);
    EXPECT_EQ(events.gem, 0);
    EXPECT_EQ(One("SELECT val FROM t_player WHERE name='coin'"), "0");
    // With no account set, uid and device are 0. The time column keeps its 1970 default, while
    // time_local takes the fixture's clock.
    EXPECT_EQ(Rows("SELECT event, type, delta, result, note, checksum, uid, device, time, time_local, version FROM "
                   "t_booking"),
              (std::vector<std::vector<std::string>>{{"41", "2", "-100", "0", "", DataBooking::Checksum(41, MoneyType::COIN, -100, 0),
                                                      "0", "0", "1970-01-01 00:00:00", "2026-03-01 12:00:00",
                                                      SWISH_VERSION}}));
}

TEST_F(PurseTest, GemsAreBookedWithReasonNoteAndChecksum) {
    DataPlayer& p = DataPlayer::getInstance();
    PurseEvents events;
    ASSERT_TRUE(p.AddGem(110, BookingEventType::CHALLENGE_CLAIM, "3_7_1"));
    ASSERT_TRUE(p.AddGem(-20, BookingEventType::REVIVE_LEVEL, "4_1"));
    EXPECT_EQ(p.NumGem(), 90);
    EXPECT_EQ(events.gem, 2);
    EXPECT_EQ(events.coin, 0);
    EXPECT_EQ(One("SELECT val FROM t_player WHERE name='gem'"), "90");
    // The result column is the running balance after the entry: 0 + 110 = 110, then 110 - 20 = 90.
    EXPECT_EQ(Rows("SELECT event, type, delta, result, note FROM t_booking ORDER BY id"),
              (std::vector<std::vector<std::string>>{{"52", "1", "110", "110", "3_7_1"}, {"72", "1", "-20", "90", "4_1"}}));
    EXPECT_EQ(One("SELECT checksum FROM t_booking ORDER BY id LIMIT 1"), DataBooking::Checksum(52, MoneyType::GEM, 110, 110));
}

TEST_F(PurseTest, ChecksumIsUpperCaseSha1OfTheEntryText) {
    struct Case {
        int event;
        MoneyType type;
        int64_t delta, result;
        const char* text;
        const char* sha1;
    };
    // The text is event, type name, delta and result joined by underscores, with minus signs kept.
    // The hashes are written out, not computed, so a change of separator, name or letter case
    // shows up.
    const Case cases[] = {
        {52, MoneyType::GEM, 10, 110, "52_GEM_10_110", "1414EA6DD25841E480F2594A6CDF5EF81BB30364"},
        {76, MoneyType::GEM, -30, 170, "76_GEM_-30_170", "6D582AD1286D41412F2D5BF26DDA45638856D4A6"},
        {2, MoneyType::COIN, -100, 0, "2_COIN_-100_0", "EE17065BF1A71BB2E459A31011A07D6E43735B45"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DataBooking::ChecksumText(c.event, c.type, c.delta, c.result), c.text);
        EXPECT_EQ(DataBooking::Checksum(c.event, c.type, c.delta, c.result), c.sha1);
    }
    EXPECT_EQ(DataBooking::ChecksumText(21, MoneyType::ITEM, -1, -1), "21_ITEM_-1_-1");
}

TEST_F(PurseTest, BalancesNeverPassThe32BitLimit) {
    DataPlayer& p = DataPlayer::getInstance();
    // The new game's 100 coins bring this to exactly 2147483647, the largest signed 32-bit value,
    // which is still accepted.
    ASSERT_TRUE(p.AddCoin(2147483647 - 100, BookingEventType::SHOP_REWARDED_AD));
    EXPECT_EQ(p.NumCoin(), 2147483647);
    PurseEvents events;
    EXPECT_FALSE(p.AddCoin(1, BookingEventType::SHOP_REWARDED_AD));
    // The low 32 bits of this amount are all zero, so cutting it to 32 bits before the check would
    // turn it into a harmless looking 0.
    EXPECT_FALSE(p.AddGem(int64_t(1) << 40, BookingEventType::SHOP_REWARDED_AD));
    EXPECT_FALSE(p.AddExp(int64_t(3000000000)));
    EXPECT_EQ(p.NumCoin(), 2147483647);
    EXPECT_EQ(p.NumGem(), 0);
    EXPECT_EQ(events.coin + events.gem, 0);
    EXPECT_EQ(Count("t_booking"), 1);

    RestartGame();
    EXPECT_EQ(DataPlayer::getInstance().NumCoin(), 2147483647);
}

TEST_F(PurseTest, AFailedWriteLeavesMemoryAndFileAgreeing) {
    DataPlayer& p = DataPlayer::getInstance();
    ASSERT_TRUE(p.AddCoin(5, BookingEventType::SINGLE_ARCADE));
    // The file may not grow any more: the next ledger row cannot be written.
    const std::string pages = One("PRAGMA page_count");
    ASSERT_EQ(One("PRAGMA max_page_count=" + pages), pages);
    DBController::Exec("PRAGMA wal_checkpoint(TRUNCATE)");
    // A note this long takes most of a default 4096-byte page, so the free room is used up after a
    // few bookings.
    std::string filler(3000, 'x');
    PurseEvents events;
    int refused = 0;
    // The loop ends at the first refusal; the bound of 50 makes the test fail instead of running
    // on if the cap has no effect.
    for (int i = 0; i < 50 && refused == 0; ++i)
        if (!p.AddCoin(1, BookingEventType::SINGLE_ARCADE, filler)) ++refused;
    ASSERT_EQ(refused, 1) << "the save never filled up";
    EXPECT_NE(DBController::LastError().find("full"), std::string::npos) << DBController::LastError();
    EXPECT_TRUE(LogContains("DataPlayer.AddCoin not saved"));
    const int64_t coins = p.NumCoin();
    // The counter was created after the first 105 coins were in place. Two saved additions, for
    // example, would give 107 coins and 2 events.
    EXPECT_EQ(events.coin, coins - 105);  // one post per saved change only
    // With the save gone every change is refused and memory stays.
    DBController::Close();
    EXPECT_FALSE(p.AddExp(10));
    EXPECT_FALSE(p.AddGem(1, BookingEventType::SINGLE_ARCADE));
    EXPECT_EQ(p.Exp(), 0);
    EXPECT_EQ(p.NumGem(), 0);

    RestartGame();
    EXPECT_EQ(DataPlayer::getInstance().NumCoin(), coins);
    // The newest ledger row must carry the same balance as the player row, so the refused addition
    // left no trace in either table.
    EXPECT_EQ(One("SELECT result FROM t_booking ORDER BY id DESC LIMIT 1"), std::to_string(coins));
}

TEST_F(PurseTest, ExperienceSetsTheLevelAndNeverGoesNegative) {
    DataPlayer& p = DataPlayer::getInstance();
    // The deltas add up, and the cases sit just below and exactly on a threshold: level 2 starts
    // at 100 and level 3 at 400.
    const std::pair<int64_t, int> cases[] = {{99, 1}, {1, 2}, {299, 2}, {1, 3}};  // exp 99, 100, 399, 400
    for (auto [delta, level] : cases) {
        ASSERT_TRUE(p.AddExp(delta));
        EXPECT_EQ(p.Level(), level) << "exp " << p.Exp();
    }
    // 400 - 401 would be -1, so the whole change is refused, not cut to 0.
    EXPECT_FALSE(p.AddExp(-401));
    EXPECT_EQ(p.Exp(), 400);
    EXPECT_EQ(Count("t_booking"), 0);
    EXPECT_EQ(One("SELECT val FROM t_player WHERE name='exp'"), "400");
}

TEST_F(PurseTest, BestScoresAndChallengeDate) {
    DataPlayer& p = DataPlayer::getInstance();
    ASSERT_TRUE(p.UpdateBestArcade(30));
    // True does not mean a new record: an equal or lower score also returns true and leaves the
    // best at 30.
    EXPECT_TRUE(p.UpdateBestArcade(30));
    EXPECT_TRUE(p.UpdateBestArcade(12));
    EXPECT_EQ(p.getBestArcade(), 30);
    EXPECT_EQ(One("SELECT val FROM t_player WHERE name='best_arcade'"), "30");

    // The time of day is dropped on storing, so 17:20:11 comes back as midnight.
    ASSERT_TRUE(p.ChallengeDate(*DateTime::FromParts(2024, 3, 5, 17, 20, 11)));
    EXPECT_EQ(One("SELECT str FROM t_player WHERE name='challenge_date'"), "2024-03-05 00:00:00");
    EXPECT_EQ(p.ChallengeDate().ToString(), "2024-03-05 00:00:00");
}

TEST_F(PurseTest, TextIsStoredExactlyAsGiven) {
    DataPlayer& p = DataPlayer::getInstance();
    // The quote would end an SQL string literal if the text were pasted into a statement, so both
    // the name and the note must reach the save as plain values.
    const std::string tricky = "o'brien'); DROP TABLE t_player; --";
    ASSERT_TRUE(p.Uname(tricky));
    ASSERT_TRUE(p.AddGem(1, BookingEventType::LEVEL_TRY, tricky));
    RestartGame();
    EXPECT_EQ(DataPlayer::getInstance().Uname(), tricky);
    EXPECT_EQ(One("SELECT note FROM t_booking"), tricky);
}

TEST_F(PurseTest, ItemCountsStopAtZeroWhileTheLedgerBooksTheDelta) {
    DataItems& items = DataItems::getInstance();
    // The count stops at 0, but the ledger row gets the uncut result 0 - 1 = -1.
    ASSERT_TRUE(items.Add(1, -1, BookingEventType::LEVEL_TRY));
    EXPECT_EQ(items.getNum(1), 0);
    ASSERT_TRUE(items.Add(2, 1, BookingEventType::BOOSTER_AD));
    // SetNum writes no ledger row, which is why three rows are expected below and the last result
    // is 6 - 1 = 5.
    ASSERT_TRUE(items.SetNum(2, 6, true));
    ASSERT_TRUE(items.Add(2, -1, BookingEventType::LEVEL_TRY));
    EXPECT_EQ(items.getNum(2), 5);
    EXPECT_EQ(Rows("SELECT type, delta, result FROM t_booking ORDER BY id"),
              (std::vector<std::vector<std::string>>{{"99", "-1", "-1"}, {"99", "1", "1"}, {"99", "-1", "5"}}));
    RestartGame();
    EXPECT_EQ(DataItems::getInstance().getNum(1), 0);
    EXPECT_EQ(DataItems::getInstance().getNum(2), 5);
    EXPECT_EQ(DataItems::getInstance().getItem(3), nullptr);
}

}  // namespace swish
