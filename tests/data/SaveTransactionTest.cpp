// Changes that land whole: what an uncommitted scope did is undone in the
// file and in the records' memory, nested scopes roll back only their own
// part, posts wait for the outermost commit, and once the save has dropped
// the transaction nothing more of the scope lands on its own.
#include "DataFixture.h"
#include "data/DataDress.h"
#include "data/DataItems.h"
#include "data/DataMachineDress.h"
#include "data/DataPlayer.h"
#include "data/SaveTransaction.h"

namespace swish {

using SaveTransactionTest = DataFixture;

namespace {
// What the purchases below may touch, from memory or from the file.
struct Goods {
    int64_t coins, gems, avatar, ball4, item2, color3;
    bool operator==(const Goods&) const = default;
};
std::ostream& operator<<(std::ostream& o, const Goods& g) {
    return o << "{coins " << g.coins << ", gems " << g.gems << ", avatar " << g.avatar << ", ball4 " << g.ball4
             << ", item2 " << g.item2 << ", color3 " << g.color3 << "}";
}
Goods InMemory() {
    const DataPlayer& p = DataPlayer::getInstance();
    const DataItem* item = DataItems::getInstance().getItem(2);
    return {p.NumCoin(),
            p.NumGem(),
            p.Avatar(),
            DataDress::getInstance().HasBall(4),
            item ? item->num : -1,
            DataMachineDress::getInstance().HasColor(1, 3)};
}
}  // namespace

TEST_F(SaveTransactionTest, AScopeNotCommittedLeavesFileAndMemoryAsTheyWere) {
    const Goods before = InMemory();
    ASSERT_EQ(before, (Goods{100, 0, 1, 0, -1, 0}));
    PurseEvents events;
    {
        SaveTransaction scope;
        ASSERT_TRUE(scope.Began());
        DataPlayer& p = DataPlayer::getInstance();
        ASSERT_TRUE(p.AddCoin(-60, BookingEventType::BALL_UNLOCK));
        ASSERT_TRUE(p.AddGem(5, BookingEventType::SHOP_REWARDED_AD));
        ASSERT_TRUE(p.Avatar(4));
        ASSERT_TRUE(DataDress::getInstance().UnlockBall(4));
        ASSERT_TRUE(DataItems::getInstance().SetNum(2, 3));
        ASSERT_TRUE(DataMachineDress::getInstance().UnlockColor(1, 3));
        EXPECT_EQ(InMemory(), (Goods{40, 5, 4, 1, 3, 1})) << "the scope sees its own changes";
        EXPECT_EQ(events.coin + events.gem, 0) << "posts wait for the commit";
    }
    EXPECT_EQ(InMemory(), before);
    EXPECT_EQ(events.coin + events.gem, 0);
    EXPECT_EQ(Count("t_booking"), 0);
    EXPECT_EQ(Count("t_item"), 0);
    RestartGame();
    EXPECT_EQ(InMemory(), before);
}

TEST_F(SaveTransactionTest, NestedScopesRollBackOnlyTheirOwnPart) {
    DataPlayer& p = DataPlayer::getInstance();
    PurseEvents events;
    SaveTransaction outer;
    ASSERT_TRUE(p.AddCoin(-10, BookingEventType::BALL_UNLOCK));
    {
        SaveTransaction inner;
        ASSERT_TRUE(p.AddCoin(-20, BookingEventType::BALL_UNLOCK));
        ASSERT_TRUE(DataDress::getInstance().UnlockBall(5));
    }
    EXPECT_FALSE(DBController::InTransaction([&] { return p.AddCoin(-30, BookingEventType::BALL_UNLOCK) && false; }));
    EXPECT_TRUE(DBController::InTransaction([&] { return p.AddGem(3, BookingEventType::SHOP_REWARDED_AD); }));
    EXPECT_EQ(p.NumCoin(), 90);
    EXPECT_FALSE(DataDress::getInstance().HasBall(5));
    EXPECT_EQ(events.coin + events.gem, 0);
    ASSERT_TRUE(outer.Commit());
    EXPECT_EQ(events.coin, 1) << "one post per change that landed";
    EXPECT_EQ(events.gem, 1);

    RestartGame();
    EXPECT_EQ(DataPlayer::getInstance().NumCoin(), 90);
    EXPECT_EQ(DataPlayer::getInstance().NumGem(), 3);
    EXPECT_FALSE(DataDress::getInstance().HasBall(5));
    EXPECT_EQ(Rows("SELECT delta, result FROM t_booking ORDER BY id"),
              (std::vector<std::vector<std::string>>{{"-10", "90"}, {"3", "3"}}));
}

TEST_F(SaveTransactionTest, OnceTheSaveDroppedTheTransactionNothingMoreLandsAlone) {
    DataPlayer& p = DataPlayer::getInstance();
    SaveTransaction scope;
    ASSERT_TRUE(p.AddCoin(-10, BookingEventType::BALL_UNLOCK));
    // As the save does by itself after some disk errors in a transaction.
    ASSERT_TRUE(DBController::Exec("ROLLBACK"));
    EXPECT_FALSE(DataDress::getInstance().UnlockBall(6)) << "it would land without its payment";
    EXPECT_FALSE(scope.Commit());
    EXPECT_EQ(p.NumCoin(), 100);
    EXPECT_FALSE(DataDress::getInstance().HasBall(6));
    EXPECT_EQ(One("SELECT ids FROM t_dress WHERE type=1"), "1");
    EXPECT_EQ(Count("t_booking"), 0);
    // The connection works on as before.
    EXPECT_TRUE(DataDress::getInstance().UnlockBall(6));
    EXPECT_EQ(One("SELECT ids FROM t_dress WHERE type=1"), "1,6");
}

}  // namespace swish
