/*
 * Checks the progress records: scores and stars per level, the furthest open level, the level
 * achievement and best scores by mode code. Results go in through the data singletons, and the
 * tests compare memory with the rows in the save, in several cases after a restart so that loading
 * is covered as well.
 */
#include "DataFixture.h"
#include "data/DataAchieve.h"
#include "data/DataBestScore.h"
#include "data/DataLevels.h"
#include "data/DataSession.h"

namespace swish {

using LevelsTest = DataFixture;

TEST_F(LevelsTest, PassKeepsTheBestScoreAndStarsSeparately) {
    DataLevels& levels = DataLevels::getInstance();
    ASSERT_TRUE(levels.Pass(1, 100, 1));
    ASSERT_TRUE(levels.Pass(2, 90, 2));
    ASSERT_TRUE(levels.Pass(3, 200, 1));

    // Lower score, more stars: only the stars (and the time) are written.
    DBController::Exec("UPDATE t_level SET update_time='old' WHERE level=3");
    ASSERT_TRUE(levels.Pass(3, 150, 3));
    EXPECT_EQ(Rows("SELECT score, num FROM t_level WHERE level=3"), (std::vector<std::vector<std::string>>{{"200", "3"}}));
    // The planted 'old' works as a write detector: a new time means the row was updated, and in
    // the next step an unchanged 'old' means it was not.
    EXPECT_NE(One("SELECT update_time FROM t_level WHERE level=3"), "old");
    EXPECT_EQ(levels.getItem(3)->score, 200);
    EXPECT_EQ(levels.getItem(3)->num, 3);

    // Nothing better: nothing written.
    DBController::Exec("UPDATE t_level SET update_time='old' WHERE level=3");
    ASSERT_TRUE(levels.Pass(3, 120, 2));
    EXPECT_EQ(One("SELECT update_time FROM t_level WHERE level=3"), "old");

    // The best stars of the three levels are 1, 2 and 3, which add up to 6; passing level 3 opens
    // level 4.
    EXPECT_EQ(levels.getTotalStarNum(), 6);
    EXPECT_TRUE(levels.hasPassedLevel(3));
    EXPECT_FALSE(levels.hasPassedLevel(4));
    EXPECT_EQ(levels.getMaxOpenLevel(), 4);
}

TEST_F(LevelsTest, AStoredFiveStarsIsReplacedByTheNextBetterPass) {
    DataLevels& levels = DataLevels::getInstance();
    ASSERT_TRUE(levels.Pass(1, 100, 3));
    // Written behind the back of the loaded records, so only the restart brings the 5 into memory.
    DBController::Exec("UPDATE t_level SET num=5 WHERE level=1");
    RestartGame();
    DataLevels& again = DataLevels::getInstance();
    ASSERT_EQ(again.getItem(1)->num, 5);
    ASSERT_TRUE(again.Pass(1, 130, 2));
    // Stars normally only rise, yet here 2 replaces 5, along with the better score of 130 over
    // 100.
    EXPECT_EQ(Rows("SELECT score, num FROM t_level WHERE level=1"), (std::vector<std::vector<std::string>>{{"130", "2"}}));
    EXPECT_EQ(again.getItem(1)->score, 130);
    EXPECT_EQ(again.getItem(1)->num, 2);  // memory holds what the table holds
}

TEST_F(LevelsTest, OpenLevelFollowsPassesAndTheCatalogue) {
    DataLevels& levels = DataLevels::getInstance();
    EXPECT_EQ(levels.getMaxOpenLevel(), 1);
    EXPECT_EQ(levels.getTotalStarNum(), 0);
    for (int l = 1; l <= 5; ++l) ASSERT_TRUE(levels.Pass(l, 10 * l, 1));
    // One past the last pass would be 6, so the catalogue's size caps the result.
    EXPECT_EQ(levels.getMaxOpenLevel(), 5);  // the catalogue has 5 levels
    RestartGame();
    EXPECT_EQ(DataSession::lastPlayedLevel, 5);
}

TEST_F(LevelsTest, AFirstPassRaisesTheLevelAchievement) {
    DataLevels& levels = DataLevels::getInstance();
    ASSERT_TRUE(levels.Pass(1, 10, 1));
    ASSERT_TRUE(levels.Pass(2, 10, 1));
    EXPECT_EQ(DataAchieve::getInstance().getItem(AchieveType::LEVEL_PASS)->progress, 2);
    // Score and stars both improve, but progress stays at 2 because it counts first passes only.
    ASSERT_TRUE(levels.Pass(1, 50, 3));  // not a first pass
    EXPECT_EQ(DataAchieve::getInstance().getItem(AchieveType::LEVEL_PASS)->progress, 2);
    EXPECT_EQ(One("SELECT progress FROM t_achieve WHERE id=101"), "2");
}

TEST_F(LevelsTest, BestScorePerModeCode) {
    DataBestScore& best = DataBestScore::getInstance();
    EXPECT_EQ(best.getBestScore(9901), 0);
    ASSERT_TRUE(best.Update(9901, 40));
    ASSERT_TRUE(best.Update(9901, 30));
    ASSERT_TRUE(best.Update(9902, 12));
    ASSERT_TRUE(best.Update(9902, 18));
    // The 30 after 40 is ignored and the 18 after 12 replaces it, with one row kept per code.
    EXPECT_EQ(Rows("SELECT level, score FROM t_best_score ORDER BY level"),
              (std::vector<std::vector<std::string>>{{"9901", "40"}, {"9902", "18"}}));
    RestartGame();
    EXPECT_EQ(DataBestScore::getInstance().getBestScore(9901), 40);
    EXPECT_EQ(DataBestScore::getInstance().getBestScore(9902), 18);
    // Still 0 although the loaded best is 40, so oldScores is not a copy of the stored best.
    EXPECT_EQ(DataBestScore::getInstance().oldScores.at(9901), 0);
}

}  // namespace swish
