/*
 * Checks which dresses the player owns and which are in use, by category, level and machine.
 * Changes go in through the data singletons, RestartGame loads the save afresh, and the instance
 * is then fetched again, so the later checks see stored data and not leftovers in memory. Direct
 * SQL plants rows that the load has to clean up or leave alone. Much of what is expected without
 * any stored choice comes from defaults.
 */
#include "DataFixture.h"
#include "data/DataDress.h"
#include "data/DataDressLevel.h"
#include "data/DataDressUse.h"
#include "data/DataMachineDress.h"
#include "data/DataMachineDressUse.h"
#include "platform/engine/PlayerPrefs.h"

namespace swish {

using DressTest = DataFixture;

TEST_F(DressTest, JunkInIdsIsSkippedAndTheDefaultAppended) {
    DBController::Exec("UPDATE t_dress SET ids='3,x,,5' WHERE type=6");
    RestartGame();
    // From '3,x,,5' the x and the empty piece are dropped, leaving 3 and 5. The default 1 is
    // missing and goes to the end, and the repaired list is written back to the table.
    EXPECT_EQ(DataDress::getInstance().getDresses().at(DressType::ENV).ids, (std::vector<int>{3, 5, 1}));
    EXPECT_EQ(One("SELECT ids FROM t_dress WHERE type=6"), "3,5,1");
}

TEST_F(DressTest, BallsOwnedThroughOldPreferencesAreTakenOver) {
    // An earlier release kept ownership in "Ball_" + id.
    Restart();
    // The preferences are set between Restart and Boot because the takeover happens while the
    // records load. A value of 0 means not owned, so ball 4 joins the default 1 and ball 3 stays
    // locked.
    PlayerPrefs::SetInt("Ball_4", 1);
    PlayerPrefs::SetInt("Ball_3", 0);
    Boot();
    DataDress& dress = DataDress::getInstance();
    EXPECT_EQ(dress.getDresses().at(DressType::BALL).ids, (std::vector<int>{1, 4}));
    EXPECT_TRUE(dress.HasBall(4));
    EXPECT_FALSE(dress.HasBall(3));
    EXPECT_EQ(dress.ToJsonStr(), R"({"1":[1,4],"2":[1],"3":[1],"6":[1],"11":[1],"12":[1]})");
    ASSERT_TRUE(dress.UnlockBall(2));
    // Unlocking an owned ball succeeds without listing it twice, as the stored "1,4,2" shows.
    ASSERT_TRUE(dress.UnlockBall(2));
    EXPECT_EQ(One("SELECT ids FROM t_dress WHERE type=1"), "1,4,2");
}

TEST_F(DressTest, DressInUseFallsBackToLevelZeroAndCategoryDefaults) {
    DataDressUse& use = DataDressUse::getInstance();
    EXPECT_EQ(use.getDress(DressType::BALL, 0), 1);
    EXPECT_EQ(use.getDress(DressType::NET, 7), 1);
    EXPECT_EQ(use.getDress(DressType::ENV, 3), 0);
    EXPECT_EQ(use.getDress(DressType::MACHINE, 2), 2);  // the level's first machine
    EXPECT_EQ(use.getDress(DressType::MACHINE, 9), 1);  // no machines for level 9: first template

    // A choice at level 0 serves levels without one of their own: level 5 later reads 3 from here,
    // while level 2 reads its own 2.
    ASSERT_TRUE(use.Use(DressType::BALL, 0, 3));
    ASSERT_TRUE(use.Use(DressType::BALL, 2, 4));
    ASSERT_TRUE(use.Use(DressType::BALL, 2, 2));
    ASSERT_TRUE(use.Use(DressType::MACHINE, 0, 9));  // no such machine
    RestartGame();
    DataDressUse& again = DataDressUse::getInstance();
    EXPECT_EQ(again.getDress(DressType::BALL, 5), 3);
    EXPECT_EQ(again.getDress(DressType::BALL, 2), 2);
    // Machine 9 was stored for level 0 but is not registered, so the lookup passes over it and
    // gives the level's default.
    EXPECT_EQ(again.getDress(DressType::MACHINE, 1), 1);
    // Ball at level 0, ball at level 2 and machine at level 0; the second choice for level 2
    // replaced the first.
    EXPECT_EQ(Count("t_dress_use"), 3);
}

TEST_F(DressTest, LevelDressesOwnTheirDefaultMachine) {
    DataDressLevel& dl = DataDressLevel::getInstance();
    EXPECT_TRUE(dl.HasMachine(1, 1));
    EXPECT_TRUE(dl.HasMachine(2, 2));
    EXPECT_FALSE(dl.HasMachine(2, 1));
    // Default ownership is worked out on lookup and takes no row.
    EXPECT_EQ(Count("t_dress_level"), 0);
    // The numbers run in the opposite order to HasMachine: unlocking with 1, 2 is what makes
    // HasMachine(2, 1) true.
    ASSERT_TRUE(dl.Unlock(DressType::MACHINE, 1, 2));
    ASSERT_TRUE(dl.Unlock(DressType::MACHINE, 1, 2));
    RestartGame();
    EXPECT_TRUE(DataDressLevel::getInstance().HasMachine(2, 1));
    EXPECT_EQ(Count("t_dress_level"), 1);
}

TEST_F(DressTest, MachineColoursAndDecals) {
    DataMachineDress& md = DataMachineDress::getInstance();
    EXPECT_TRUE(md.HasColor(1, 1));
    EXPECT_FALSE(md.HasColor(1, 3));
    EXPECT_TRUE(md.HasDecal(2, MachineDecalPosType::BOARD, 0));
    EXPECT_FALSE(md.HasDecal(7, MachineDecalPosType::BOARD, 0));  // unknown machine
    // Decals are owned per position, which this call cannot name, so it answers false and logs
    // why.
    EXPECT_FALSE(md.HasDress(1, MachineDressType::DECAL, 1));
    EXPECT_TRUE(LogContains("HasDress can't use with DECAL"));
    ASSERT_TRUE(md.UnlockColor(1, 3));
    ASSERT_TRUE(md.UnlockDecal(2, MachineDecalPosType::POLE, 5));
    EXPECT_FALSE(md.UnlockColor(7, 3));
    // A row of a machine this build does not know stays as it is.
    DBController::Exec("INSERT INTO t_machine_dress (machine, type, ids) VALUES (7, 1, '1,4')");
    RestartGame();
    DataMachineDress& again = DataMachineDress::getInstance();
    EXPECT_TRUE(again.HasColor(1, 3));
    EXPECT_TRUE(again.HasDecal(2, MachineDecalPosType::POLE, 5));
    EXPECT_EQ(One("SELECT ids FROM t_machine_dress WHERE machine=1 AND type=1"), "1,3");
    EXPECT_EQ(One("SELECT ids FROM t_machine_dress WHERE machine=2 AND type=3 AND type_2=2"), "0,5");
    EXPECT_EQ(One("SELECT ids FROM t_machine_dress WHERE machine=7"), "1,4");
    // The ten default rows plus the planted one; the two unlocks extended rows that were already
    // there.
    EXPECT_EQ(Count("t_machine_dress"), 11);
}

TEST_F(DressTest, MachineDressInUse) {
    DataMachineDressUse& use = DataMachineDressUse::getInstance();
    EXPECT_EQ(use.getColor(1), 1);
    EXPECT_EQ(use.getDecal(2, MachineDecalPosType::BOARD), 0);
    ASSERT_TRUE(use.UseColor(1, 4));
    ASSERT_TRUE(use.UseColor(1, 5));
    ASSERT_TRUE(use.UseDecal(1, MachineDecalPosType::BOARD, 3));
    ASSERT_TRUE(use.UseDressSingle(2, MachineDressType::NONE, true));
    RestartGame();
    DataMachineDressUse& again = DataMachineDressUse::getInstance();
    EXPECT_EQ(again.getColor(1), 5);
    EXPECT_EQ(again.getDecal(1, MachineDecalPosType::BOARD), 3);
    EXPECT_EQ(again.getDecal(1, MachineDecalPosType::POLE), 0);
    EXPECT_TRUE(again.isUsingDressSingle(2, MachineDressType::NONE));
    // The second colour replaced the first, so 5 is stored and 4 is gone. For the decal, type_2
    // holds the position, and the single dress switched on for machine 2 is stored with dress_id
    // 2.
    EXPECT_EQ(Rows("SELECT pole, type, type_2, dress_id FROM t_pole_dress_use ORDER BY rowid"),
              (std::vector<std::vector<std::string>>{{"1", "1", "0", "5"}, {"1", "3", "1", "3"}, {"2", "0", "0", "2"}}));
    EXPECT_TRUE(LogContains("DataMachineDressUse.initData read 1"));
}

}  // namespace swish
