// The day's set: when it is made, what it holds for the player's progress,
// the results the modes report, the claims and the gift state.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "challenges/ChallengeFixture.h"
#include "data/DataPlayer.h"
#include "data/DbRow.h"

namespace swish {
namespace {

using T = ChallengeType;

// The checks at 0.8 s and at 1.2 s of engine time bracket the one-second delay. The stored date is
// the day's midnight although the device clock reads 12:00, so later comparisons go by day and not
// by hour.
TEST_F(ChallengeFixture, FirstStartMakesTheSetOneSecondInAndAnnouncesIt) {
    EventCount posted(NotificationCenter::CLAIM_CHALLENGE);
    MakeController();
    RunSeconds(0.8);
    EXPECT_TRUE(Items().empty());
    EXPECT_EQ(posted.n, 0);
    RunSeconds(0.4);
    ASSERT_EQ(Items().size(), 10u);
    EXPECT_EQ(posted.n, 1);
    EXPECT_EQ(DataPlayer::getInstance().ChallengeDate(), *DateTime::Parse("2026-03-01 00:00:00"));
    EXPECT_TRUE(LogContains("ChallengeController.Gen"));
    RunSeconds(3);
    EXPECT_EQ(posted.n, 1) << "the same day makes no second set";
}

// CheckNewDay returns true only when it made a set. The steps go from one second before midnight
// to one second after it, then back to an earlier date, with the count of Gen log lines showing
// whether a set was made.
TEST_F(ChallengeFixture, ANewSetComesOnTheFirstCheckOfALaterLocalDayOnly) {
    ChallengeController* cc = MakeController();
    auto gens = [this] { return LogCount("ChallengeController.Gen"); };
    ASSERT_TRUE(cc->CheckNewDay());
    ChallengeController::ReportMiniGamePlay(9811);  // progress that a new set would wipe
    SetClock("2026-03-01 23:59:59");
    EXPECT_FALSE(cc->CheckNewDay());
    EXPECT_EQ(gens(), 1);
    // Row index 2 is the mini-game row for 9811, so its progress tells whether the old set was
    // kept (1) or replaced (0).
    EXPECT_EQ(Items()[2].progress, 1);
    SetClock("2026-03-02 00:00:01");
    EXPECT_TRUE(cc->CheckNewDay());
    EXPECT_EQ(gens(), 2);
    ASSERT_EQ(Items().size(), 10u);
    EXPECT_EQ(Items()[2].progress, 0);
    // The clock set back: nothing until the stored day has passed.
    SetClock("2026-02-20 09:00:00");
    // The stored date stays at March 2 as well, so a clock turned back neither earns a new set nor
    // moves the day backwards.
    EXPECT_FALSE(cc->CheckNewDay());
    EXPECT_EQ(gens(), 2);
    EXPECT_EQ(DataPlayer::getInstance().ChallengeDate(), *DateTime::Parse("2026-03-02 00:00:00"));
}

// A new player has no single mode open, one after 3 levels, both after 6:
// the two score rows always name both modes, and every row is one this
// game can finish, with the rewards of its place.
TEST_F(ChallengeFixture, TheSetNamesBothModesAndOnlyFinishableRowsAtAnyProgress) {
    ChallengeController* cc = MakeController();
    for (int passed : {0, 3, 6}) {
        SCOPED_TRACE("passed " + std::to_string(passed));
        // Levels are passed cumulatively: the fixture's save is not reset between rounds, so the
        // counts must be tried in rising order.
        PassLevels(passed);
        for (int day = 1; day <= 4; ++day) {
            now = DateTime::FromParts(2026, 4, day, 9).value();
            // Gen is called directly, without CheckNewDay, so every round gets a fresh draw; the
            // four dates give the random parts several chances to break a rule.
            cc->Gen();
            ASSERT_EQ(Items().size(), 10u);
            const auto& it = Items();
            // The mode drawn for the first row decides the rest: rows 5 and 8 repeat it, rows 6
            // and 7 take the other one.
            const int m = it[0].cfgId;
            EXPECT_TRUE(m == 9901 || m == 9902) << m;
            EXPECT_EQ(it[0].type, T::SINGLE);
            EXPECT_EQ(it[0].target, 1000);
            EXPECT_EQ(it[5].type, T::COMBO);
            EXPECT_EQ(it[5].cfgId, m == 9901 ? 9902 : 9901) << "row 6 takes the other mode";
            EXPECT_GE(it[5].target, 3);
            EXPECT_LE(it[5].target, 5);
            EXPECT_EQ(it[5].rewardGem, 2 * it[5].target);
            const std::vector<std::pair<T, int>> kinds = {
                {T::SINGLE, m},    {T::LEVEL, passed + 1}, {T::MINI, 9811},          {T::MINI, 9805},
                {T::COMBO, m},     {T::COMBO, it[5].cfgId},     {T::SINGLE, it[5].cfgId}, {T::COMBO, m},
                {T::MINI, 9904},   {T::MINI, 9806}};
            // The level row pays its level number held between 5 and 10: with 0 passed, level 1
            // pays 5; with 3, level 4 pays 5; with 6, level 7 pays 7. Row 4 pays 5 for a target of
            // 2 and 8 otherwise, and row 6 pays twice its target.
            const int rewards[] = {5, std::max(5, std::min(passed + 1, 10)), 4, it[3].target == 2 ? 5 : 8, 4, it[5].rewardGem, 6, 8, 6, 5};
            for (size_t i = 0; i < 10; ++i) {
                SCOPED_TRACE("row " + std::to_string(i + 1));
                EXPECT_EQ(it[i].type, kinds[i].first);
                EXPECT_EQ(it[i].cfgId, kinds[i].second);
                EXPECT_EQ(it[i].rewardGem, rewards[i]);
                EXPECT_EQ(it[i].condition, 0);
                EXPECT_GT(it[i].target, 0);
                EXPECT_EQ(it[i].progress, 0);
            }
        }
    }
}

TEST_F(ChallengeFixture, TheLevelRowAsksForTheHighestOpenLevelAndPaysByIt) {
    ChallengeController* cc = MakeController();
    ASSERT_EQ(BSKGameConfig::NumLevels(), 60);
    struct Case {
        int passed, level, gems;
    };
    // With 2 passed, level 3 is the highest open and the lower bound lifts its pay to 5; with 7,
    // level 8 pays its own number; with 13, level 14 is capped at 10 gems.
    for (const Case& c : {Case{2, 3, 5}, Case{7, 8, 8}, Case{13, 14, 10}}) {
        PassLevels(c.passed);
        cc->Gen();
        EXPECT_EQ(Items()[1].cfgId, c.level);
        EXPECT_EQ(Items()[1].rewardGem, c.gems) << "level " << c.level;
    }
    // Every level passed: a level from 10 to 60, drawn anew each day.
    PassLevels(60);
    ASSERT_EQ(DataLevels::getInstance().getMaxOpenLevel(), 60);
    std::set<int> seen;
    for (int day = 0; day < 40; ++day) {
        now = DateTime::FromParts(2026, 5, 1).value().AddDays(day);
        cc->Gen();
        const DataChallengeItem& row = Items()[1];
        EXPECT_GE(row.cfgId, 10);
        EXPECT_LE(row.cfgId, 60);
        EXPECT_EQ(row.rewardGem, 10);
        seen.insert(row.cfgId);
    }
    // Forty draws must give at least six different levels; a row stuck on the highest open level
    // would give just one.
    EXPECT_GT(seen.size(), 5u);
}

TEST_F(ChallengeFixture, AClaimPaysItsGemsOnceWithItsLedgerNote) {
    ChallengeController* cc = MakeController();
    cc->Gen();
    // A copy, not a reference into the list, so the id, level and reward used below stay as they
    // were before the claim.
    const DataChallengeItem level = Items()[1];
    cc->Post(T::LEVEL, level.cfgId, 1);
    const int64_t before = DataPlayer::getInstance().NumGem();
    EXPECT_TRUE(cc->Claim(level.id));
    EXPECT_EQ(DataPlayer::getInstance().NumGem(), before + level.rewardGem);
    std::string row;
    // Reads the newest booking by descending id and joins its four columns. For a new player the
    // level row is level 1 paying 5 gems, so the expected text is "52|1|5|3_1_1".
    DBController::Query("SELECT event, type, delta, note FROM t_booking ORDER BY id DESC LIMIT 1", {},
                        [&](const DbRow& r) { row = r.Text(0) + "|" + r.Text(1) + "|" + r.Text(2) + "|" + r.Text(3); });
    EXPECT_EQ(row, "52|1|" + std::to_string(level.rewardGem) + "|3_" + std::to_string(level.cfgId) + "_1");
    // A second claim of the same row and a claim of an id that is not in the set are both refused,
    // and the balance must not move for either.
    EXPECT_FALSE(cc->Claim(level.id));
    EXPECT_FALSE(cc->Claim(987654));
    EXPECT_EQ(DataPlayer::getInstance().NumGem(), before + level.rewardGem);
}

// FinishedAll(1) answers for the first gift and needs five finished rows; FinishedAll(2) stays
// false at that point. The claimed state is separate and depends on the stored gift time.
TEST_F(ChallengeFixture, TheGiftNeedsFiveFinishedAndIsTakenOnceADay) {
    ChallengeController* cc = MakeController();
    EXPECT_FALSE(cc->FinishedAll(0)) << "no set, no gift";
    cc->Gen();
    Finish(4);
    EXPECT_FALSE(cc->FinishedAll(1));
    // Finish starts from the first row again, so the first four are posted a second time and must
    // still count as finished.
    Finish(5);
    EXPECT_TRUE(cc->FinishedAll(1));
    EXPECT_FALSE(cc->FinishedAll(2));
    EXPECT_FALSE(cc->AlreadyClaimed(1));
    // Stores the gift time directly instead of going through the panel. One stored time marks both
    // gifts as taken, and it stops counting at the next local midnight, here twelve hours later.
    DataPlayer::getInstance().ChallengeGiftTime(now);
    EXPECT_TRUE(cc->AlreadyClaimed(1));
    EXPECT_TRUE(cc->AlreadyClaimed(2));
    SetClock("2026-03-02 00:00:00");
    EXPECT_FALSE(cc->AlreadyClaimed(1));
}

// What the modes report moves the matching rows, never down, and tells an
// open panel to refresh.
TEST_F(ChallengeFixture, ModeResultsMoveTheirRowsAndKeepTheBest) {
    ChallengeController* cc = MakeController();
    cc->Gen();
    EventCount refresh(NotificationCenter::CHALLENGE_REFRESH);
    // Collects the progress of every row with this type and id, in list order. The first row's
    // mode has two combo rows, hence the pair {4, 4} below.
    auto progress = [](T type, int cfg) {
        std::vector<int> out;
        for (const auto& it : Items())
            if (it.type == type && it.cfgId == cfg) out.push_back(it.progress);
        return out;
    };
    const int m = Items()[0].cfgId, other = Items()[5].cfgId;
    ChallengeController::ReportSingleGame(m, 140, 4);
    // A weaker second game, 90 after 140 and combo 2 after 4, must leave the best values in place.
    ChallengeController::ReportSingleGame(m, 90, 2);
    EXPECT_EQ(progress(T::SINGLE, m), std::vector<int>{140});
    EXPECT_EQ(progress(T::COMBO, m), (std::vector<int>{4, 4}));
    EXPECT_EQ(progress(T::SINGLE, other), std::vector<int>{0}) << "the other mode's rows stay";
    ChallengeController::ReportSingleGame(other, 120, 7);
    EXPECT_EQ(Items()[6].progress, 120);
    EXPECT_GE(Items()[6].progress, Items()[6].target) << "a good game finishes the other mode's score row";

    // Mini-game plays add up, unlike scores and combos, which keep the best: two plays of 9805
    // give 2.
    for (int i = 0; i < 2; ++i) ChallengeController::ReportMiniGamePlay(9805);
    ChallengeController::ReportMiniGamePlay(9904);
    ChallengeController::ReportMiniGamePlay(9812);  // no row for it
    EXPECT_EQ(progress(T::MINI, 9805), std::vector<int>{2});
    EXPECT_EQ(progress(T::MINI, 9904), std::vector<int>{1});
    EXPECT_EQ(progress(T::MINI, 9806), std::vector<int>{0});

    ChallengeController::ReportLevelPassed(Items()[1].cfgId);
    EXPECT_EQ(Items()[1].progress, 1);
    // Eight reports were made above but seven refreshes are expected, so a report does not always
    // bring exactly one refresh. Adding a report to this test means working out this number again.
    EXPECT_EQ(refresh.n, 7);
}

}  // namespace
}  // namespace swish
