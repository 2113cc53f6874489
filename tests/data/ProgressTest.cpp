/*
 * Turns posted game results into progress and checks it for achievements and daily challenges,
 * then checks claiming. The tests post through the data singletons, compare the items in memory,
 * and read the tables or restart the game to see that the save agrees. Steps within a test build
 * on one running state, so an expected value depends on the posts before it.
 */
#include "DataFixture.h"
#include "data/DataAchieve.h"
#include "data/DataChallenge.h"

namespace swish {

using ProgressTest = DataFixture;

TEST_F(ProgressTest, AchievementsCountByTheirKind) {
    DataAchieve& a = DataAchieve::getInstance();
    struct Step {
        AchieveType type;
        int32_t post;
        int32_t progress;
    };
    // ARCADE keeps the largest post, so 12, 9, 15 leaves 12, 12, 15. ARCADE_TOTAL adds up, so 12
    // and 3 make 15. TIME keeps the smallest, and a post of 4 cannot go below its starting 0.
    const Step steps[] = {
        {AchieveType::ARCADE, 12, 12}, {AchieveType::ARCADE, 9, 12},  {AchieveType::ARCADE, 15, 15},  // BIG
        {AchieveType::ARCADE_TOTAL, 12, 12}, {AchieveType::ARCADE_TOTAL, 3, 15},                   // SUM
        {AchieveType::TIME, 4, 0},                                                                  // SMALL from 0
        {AchieveType::DUNK, 5, 0},  // not in the catalogue
    };
    for (const Step& s : steps) {
        a.Post(s.type, s.post);
        const DataAchieveItem* item = a.getItem(s.type);
        // A type without an item gives null, read here as progress 0, so the DUNK row can share
        // the check.
        EXPECT_EQ(item ? item->progress : 0, s.progress) << static_cast<int>(s.type) << " after " << s.post;
    }
    RestartGame();
    EXPECT_EQ(DataAchieve::getInstance().getItem(AchieveType::ARCADE)->progress, 15);
    EXPECT_EQ(DataAchieve::getInstance().getItem(AchieveType::ARCADE_TOTAL)->progress, 15);
    // A new save starts with four achievement rows; posting updates them and adds none, not even
    // for DUNK.
    EXPECT_EQ(Count("t_achieve"), 4);
}

TEST_F(ProgressTest, ChallengesMatchTypeConfigAndCondition) {
    DataChallenge& c = DataChallenge::getInstance();
    // The arguments are type, config id, target, gem reward and an optional condition.
    ASSERT_EQ(c.Insert(ChallengeType::LEVEL, 7, 1, 10), 1);                 // a
    ASSERT_EQ(c.Insert(ChallengeType::LEVEL, 0, 3, 10), 1);                 // b: any level
    ASSERT_EQ(c.Insert(ChallengeType::SINGLE, 9901, 5, 10, 2), 1);          // c: condition 2
    const int64_t a = c.items[0].id, b = c.items[1].id, cc = c.items[2].id;
    struct Post {
        ChallengeType type;
        int32_t cfgId, val;
        ChallengeConditionType condType;
        int32_t condition;
        int32_t a, b, c;  // progress afterwards
    };
    using CT = ChallengeConditionType;
    // The posted condition stands on the left of the comparison with the challenge's 2: GE 3
    // passes because 3 >= 2, LE 1 because 1 <= 2. A match still only raises progress when the
    // value is higher.
    const Post posts[] = {
        {ChallengeType::LEVEL, 8, 1, CT::NONE, 0, 0, 1, 0},   // other level: only the "any" one
        {ChallengeType::LEVEL, 7, 1, CT::NONE, 0, 1, 1, 0},
        {ChallengeType::LEVEL, 7, 0, CT::NONE, 0, 1, 1, 0},   // lower value: nothing
        {ChallengeType::SINGLE, 9901, 2, CT::GE, 1, 1, 1, 0}, // GE below the challenge's condition
        {ChallengeType::SINGLE, 9901, 2, CT::GE, 3, 1, 1, 2},
        {ChallengeType::SINGLE, 9901, 3, CT::LE, 3, 1, 1, 2}, // LE: challenge condition 2 < 3
        {ChallengeType::SINGLE, 9901, 3, CT::LE, 1, 1, 1, 3},
        {ChallengeType::SINGLE, 9901, 4, CT::EQ, 1, 1, 1, 3},
        {ChallengeType::SINGLE, 9901, 4, CT::EQ, 2, 1, 1, 4},
    };
    for (const Post& p : posts) {
        c.Post(p.type, p.cfgId, p.val, p.condType, p.condition);
        EXPECT_EQ(c.getItem(a)->progress, p.a);
        EXPECT_EQ(c.getItem(b)->progress, p.b);
        EXPECT_EQ(c.getItem(cc)->progress, p.c) << "posted " << p.val << " cond " << p.condition;
    }
    // Only a is finished, at 1 of 1; b stands at 1 of 3 and c at 4 of 5.
    EXPECT_EQ(c.getFinishedItemsNum(), 1);
    EXPECT_EQ(One("SELECT progress FROM t_daily_challenge WHERE id=?", {cc}), "4");
}

TEST_F(ProgressTest, AChallengeIsClaimedOnce) {
    DataChallenge& c = DataChallenge::getInstance();
    ASSERT_EQ(c.Insert(ChallengeType::MINI, 9805, 2, 15), 1);
    const int64_t id = c.items[0].id;
    // Nothing has been posted yet, so Claim goes through without the target of 2 being reached.
    EXPECT_TRUE(c.Claim(id, 1));
    DBController::Exec("UPDATE t_daily_challenge SET claim_idx=7 WHERE id=?", {id});  // a second write would show
    EXPECT_FALSE(c.Claim(id, 1));
    EXPECT_EQ(One("SELECT claim_idx FROM t_daily_challenge"), "7");
    EXPECT_FALSE(c.Claim(id + 100, 1));
    RestartGame();
    DataChallenge& again = DataChallenge::getInstance();
    // The 7 was written by SQL alone, so finding it here shows that the item was loaded from the
    // table.
    EXPECT_EQ(again.getItem(id)->claimIdx, 7);
    EXPECT_EQ(again.getItem(id)->rewardGem, 15);
    ASSERT_TRUE(again.DeleteAll());
    EXPECT_TRUE(again.items.empty());
    EXPECT_EQ(Count("t_daily_challenge"), 0);
}

}  // namespace swish
