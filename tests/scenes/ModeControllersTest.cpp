/*
 * Drives the arcade and time modes without their real scenes: a fixture builds the controller, and
 * goals, misses and throws are fed to it directly. Points go from the score into coins, the
 * best-score records and a ledger row when the game ends, and the tests read them back from memory
 * and from the database. Ending is tried more than once in several tests, because a second call
 * must neither pay nor show anything again. The time tests run the clock itself and check it on
 * both sides of its limits.
 */
#include "data/BookingEventType.h"
#include "data/DBController.h"
#include "data/DataBestScore.h"
#include "data/DbRow.h"
#include "scenes/GameControllerEndless.h"
#include "scenes/GameControllerTime.h"
#include "scenes/ModesFixture.h"

namespace swish {
namespace {

using Status = GameController::GameStatus;

// event type | money type | delta of the newest ledger row.
std::string LastBooking() {
    // The placeholder stays when the ledger is empty, so a missing booking shows up in the failure
    // text.
    std::string out = "<none>";
    DBController::Query("SELECT event, type, delta FROM t_booking ORDER BY id DESC LIMIT 1", {},
                        [&](const DbRow& row) { out = row.Text(0) + "|" + row.Text(1) + "|" + row.Text(2); });
    return out;
}

TEST_F(ModesFixture, ArcadeGoalsScoreAndBookTheirCoinsOnce) {
    auto* mode = MakeScene<GameControllerEndless>();
    EXPECT_EQ(gc->levelCode, 9901);
    int64_t coinsBefore = DataPlayer::getInstance().NumCoin();
    // The first four goals are clean and worth 3, the other six 2: 4 x 3 + 6 x 2 = 24.
    for (int i = 0; i < 10; ++i) Goal(i < 4);
    EXPECT_EQ(gc->score, 24);

    mode->GameEnd();
    mode->TouchQuitEarly();  // a second way out books nothing more
    // 24 x 1.123 = 26.952, cut to 26.
    EXPECT_EQ(gc->coinReward, 26);
    EXPECT_EQ(DataPlayer::getInstance().NumCoin(), coinsBefore + 26);
    EXPECT_EQ(DataPlayer::getInstance().getBestArcade(), 24);
    EXPECT_EQ(DataBestScore::getInstance().getBestScore(9901), 24);
    int32_t stored = -1;
    // The table is read directly as well, because the getter alone would not show that the score
    // was written to it.
    DBController::Query("SELECT score FROM t_best_score WHERE level=9901", {},
                        [&](const DbRow& row) { stored = static_cast<int32_t>(row.IntOr(0, -1)); });
    EXPECT_EQ(stored, 24);
    // The attempt keeps the listed statistics; the balls left are not one.
    std::string attempt;
    DBController::Query("SELECT shoot, goal, remain FROM t_level_try ORDER BY id DESC LIMIT 1", {},
                        [&](const DbRow& row) { attempt = row.Text(0) + "|" + row.Text(1) + "|" + row.Text(2); });
    // No throw is announced in this test, so the shots stay at 0 beside ten goals.
    EXPECT_EQ(attempt, "0|10|0") << "shoot|goal|remain";
    EXPECT_TRUE(overLayer->activeSelf());
    EXPECT_EQ(LastBooking(), "1|2|26") << "reason SINGLE_ARCADE, coins, +26";
}

TEST_F(ModesFixture, ArcadeThirtiethMissEndsPlayOnce) {
    auto* mode = MakeScene<GameControllerEndless>();
    gc->StartPlay();
    // Stops one short of the stock of 30, to show that the game does not end while a ball is left.
    for (int i = 0; i < 29; ++i) Miss();
    EXPECT_EQ(mode->numBallsLeft, 1);
    EXPECT_EQ(reviveCounter->shown, 0);
    Miss();
    EXPECT_EQ(mode->numBallsLeft, 0);
    EXPECT_EQ(gc->gameStatus, Status::Status_End);
    EXPECT_EQ(reviveCounter->shown, 1);
    Miss();  // a ball still rolling after the end
    EXPECT_EQ(mode->numBallsLeft, 0);
    EXPECT_EQ(reviveCounter->shown, 1);
}

TEST_F(ModesFixture, ArcadeBasketLightComesWithTheTwentyFirstThrow) {
    auto* mode = MakeScene<GameControllerEndless>();
    gc->StartPlay();
    for (int i = 0; i < 20; ++i) BSKBall::OnThrow.Invoke();
    EXPECT_FALSE(gc->basketMove);
    BSKBall::OnThrow.Invoke();
    EXPECT_TRUE(gc->basketMove);

    // Game over puts the light out, so the throws after the revive have to earn it anew.
    mode->GameOver();
    EXPECT_FALSE(gc->basketMove);
    mode->shootCountStatic = 0;  // as a revive leaves it
    gc->Revive();
    for (int i = 0; i < 20; ++i) BSKBall::OnThrow.Invoke();
    EXPECT_FALSE(gc->basketMove);
    BSKBall::OnThrow.Invoke();
    EXPECT_TRUE(gc->basketMove);
}

TEST_F(ModesFixture, ReviveWithoutALoadedAdCountsAndKeepsTheLayer) {
    auto* mode = MakeScene<GameControllerEndless>();
    gc->StartPlay();
    for (int i = 0; i < 30; ++i) Miss();
    ASSERT_TRUE(reviveLayer->activeSelf());
    // The handler is called directly, and with no ad to show it must leave the game ended and the
    // stock at 0.
    mode->PressReviveButton();
    EXPECT_EQ(gc->reviveCant, 1);
    EXPECT_TRUE(reviveLayer->activeSelf());
    EXPECT_EQ(gc->gameStatus, Status::Status_End);
    EXPECT_EQ(mode->numBallsLeft, 0);
}

TEST_F(ModesFixture, TimeModeLastsSixtyRealSecondsWhateverTheTimeScale) {
    auto* mode = MakeScene<GameControllerTime>();
    EXPECT_EQ(gc->levelCode, 9902);
    gc->StartPlay();
    // A slowed game tells the two clocks apart: 30.5 real seconds are just 24.4 game seconds, so a
    // clock on game time would not have lit the basket yet.
    Time::SetTimeScale(0.8f);
    // The checks stand half a second on either side of each limit: 29.5 and 30.5 s for the light,
    // 59.5 and 60.5 s for the end.
    RunSeconds(29.5);
    EXPECT_FALSE(gc->basketMove);
    RunSeconds(1.0);
    EXPECT_TRUE(gc->basketMove) << "basket light after 30 s";
    RunSeconds(29.0);
    EXPECT_NE(gc->gameStatus, Status::Status_End);
    RunSeconds(1.0);
    EXPECT_EQ(gc->gameStatus, Status::Status_End);
    // The clock stops at exactly 0 and does not run below it.
    EXPECT_EQ(mode->timeLeft, 0);
    EXPECT_EQ(reviveCounter->shown, 1);
    RunSeconds(2.0);
    EXPECT_EQ(reviveCounter->shown, 1);
}

TEST_F(ModesFixture, TimeModePauseFreezesBothTimers) {
    auto* mode = MakeScene<GameControllerTime>();
    gc->StartPlay();
    RunSeconds(5);
    // Both values are taken after 5 s of play, so they are known to be moving before the pause and
    // can be compared exactly after it.
    float left = mode->timeLeft, cd = mode->moveBasketCd;
    EXPECT_NEAR(left, 55, 0.1);
    gc->gameStatus = Status::Status_Pause;
    gc->PauseGame();
    RunSeconds(10);
    EXPECT_EQ(mode->timeLeft, left);
    EXPECT_EQ(mode->moveBasketCd, cd);
}

TEST_F(ModesFixture, TimeModeCoinsAndBestGoToTheTimeRecords) {
    auto* mode = MakeScene<GameControllerTime>();
    gc->StartPlay();
    int64_t coinsBefore = DataPlayer::getInstance().NumCoin();
    for (int i = 0; i < 3; ++i) Goal(true);
    mode->GameEnd();
    // The second call must change nothing, or the purse would be 20 up instead of 10.
    mode->GameEnd();
    EXPECT_EQ(gc->coinReward, 10);  // 9 x 1.123 = 10.1
    EXPECT_EQ(DataPlayer::getInstance().NumCoin(), coinsBefore + 10);
    EXPECT_EQ(DataPlayer::getInstance().getBestTimeMode(), 9);
    // The arcade records must stay at 0, since both modes keep their bests in the same stores
    // under different codes.
    EXPECT_EQ(DataPlayer::getInstance().getBestArcade(), 0);
    EXPECT_EQ(DataBestScore::getInstance().getBestScore(9902), 9);
    EXPECT_EQ(DataBestScore::getInstance().getBestScore(9901), 0);
    EXPECT_EQ(LastBooking(), "2|2|10") << "reason SINGLE_TIME";
}

}  // namespace
}  // namespace swish
