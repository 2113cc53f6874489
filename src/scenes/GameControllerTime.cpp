/*
 * Runs two countdowns on real time, one that ends play and one that sets the basket moving.
 * Start's routine loads both, and Update lowers them while the game status is normal, so they
 * stand still in other states. Goals arrive through BSKBall's events and add score until the base
 * class has booked the game; misses are passed on to the game controller and cost no time. After a
 * rewarded ad the base class calls ApplyRevive, which loads both countdowns with shorter values.
 */
#include "scenes/GameControllerTime.h"

#include <cmath>

#include "config/BSKGameConfig.h"
#include "data/DataPlayer.h"
#include "menus/BSKBmgController.h"
#include "platform/engine/ProcessState.h"
#include "platform/engine/Time.h"
#include "platform/engine/ui/Text.h"
#include "scenes/GameController.h"
#include "shooting/BSKBall.h"
#include "shooting/BasketMachine.h"

namespace swish {

Ref<GameControllerTime> GameControllerTime::instance;

namespace {
// Drops the static reference on a process state reset, as the next run makes its own controller.
ProcessStateRegistrar resetTime([] { GameControllerTime::instance.reset(); });
}  // namespace

GameControllerTime::GameControllerTime()
    : SingleModeController("time_mode", "ControllerTime", 9902, BookingEventType::SINGLE_TIME) {}

void GameControllerTime::Awake() {
    instance = this;
    ClaimLevelCode();
}

void GameControllerTime::OnDestroy() {
    // Clears the static just when it still points here, since a successor may already have set it
    // in Awake.
    if (instance.get() == this) instance.reset();
}

// Subscriptions follow the enabled state; OnDisable must mirror this list, or a disabled
// controller would go on scoring.
void GameControllerTime::OnEnable() {
    BSKBall::OnGoal.Add(this, &GameControllerTime::BallIn);
    BSKBall::OnFail.Add(this, &GameControllerTime::BallFail);
}

void GameControllerTime::OnDisable() {
    BSKBall::OnGoal.Remove(this, &GameControllerTime::BallIn);
    BSKBall::OnFail.Remove(this, &GameControllerTime::BallFail);
}

void GameControllerTime::Start() { StartRoutine(StartUp()); }

Routine GameControllerTime::StartUp() {
    // Both timers are loaded before the first wait, so Update does not count down from stale
    // values.
    timeLeft = InitialTime;
    moveBasketCd = InitialMoveBasketCd;
    GameController* g = gc();
    if (!g) co_return;
    g->ReplaceMachine(1, 1, 0);
    g->CountDown();
    if (BSKGameConfig::IsBMGOn())
        if (auto* bgm = BSKBmgController::instance.get()) bgm->PlayInGame();
    co_await WaitEndOfFrame();
    // Fetched afresh after the wait, as the object may have lost its controller during that frame.
    g = gc();
    if (!g) co_return;
    ShowTime();
    g->ResetBalls();
    if (BasketMachine* m = g->Machine())
        if (m->bestText) m->bestText->SetText(BasketMachine::D3(DataPlayer::getInstance().getBestTimeMode()));
}

void GameControllerTime::Update() {
    GameController* g = gc();
    if (!g || g->gameStatus != GameController::GameStatus::Status_Normal) return;
    // Real seconds: the clock must not run faster under the play time scale
    // (and frame time over time scale is 0 / 0 while paused).
    float d = Time::unscaledDeltaTime();
    // "0 or less" ends: a clock landing exactly on 0 must end the game too.
    if (timeLeft > 0) {
        timeLeft -= d;
        // A frame usually overshoots: 0.010 s left minus a 0.016 s frame gives -0.006, which is
        // set to 0. With the outer check above zero, GameOver is then called once per run of the
        // clock, until a revive reloads it.
        if (timeLeft <= 0) {
            timeLeft = 0;
            GameOver();
        }
    }
    // Counts alongside the clock, so with the default values the basket starts moving with 30 s
    // left, or with 12 s left after a revive. Staying at 0 afterwards keeps the start call from
    // repeating.
    if (moveBasketCd > 0) {
        moveBasketCd -= d;
        if (moveBasketCd <= 0) {
            moveBasketCd = 0;
            g->StartMoveBasket(0.4f);
        }
    }
    ShowTime();
}

void GameControllerTime::ShowTime() {
    GameController* g = gc();
    if (!g) return;
    // Fractions are cut, not rounded: 59.98 shows as 59, and the display reads 0 during the last
    // second while play still runs.
    int whole = static_cast<int>(std::trunc(timeLeft));
    if (BasketMachine* m = g->Machine())
        if (m->timeText) m->timeText->SetText(BasketMachine::D3(whole));
}

void GameControllerTime::BallIn(const BallResultData& result) {
    GameController* g = gc();
    // A ball still in the air when the game was booked scores nowhere: the
    // scoreboard keeps the score of the result, the best and the boards.
    if (!g || ended()) return;
    // Clear goals earn 3 points and the rest 2.
    g->score += result.clear ? 3 : 2;
    g->RefreshScore();
}

void GameControllerTime::BallFail(const BallResultData& result) {
    if (GameController* g = gc()) g->BallFail(result);
}

void GameControllerTime::GameOver() {
    GameController* g = gc();
    if (!g) return;
    g->GameOver();
    // The basket stops here, and after a revive it waits for the reloaded countdown before moving
    // again.
    g->StopMoveBasket();
}

void GameControllerTime::ApplyRevive() {
    // Replaces the clock instead of extending it; it had reached 0 when play ended.
    timeLeft = ReviveTime;
    moveBasketCd = ReviveMoveBasketCd;
    ShowTime();
}

int32_t GameControllerTime::Best() const { return DataPlayer::getInstance().getBestTimeMode(); }
void GameControllerTime::StoreBest(int32_t score) { DataPlayer::getInstance().UpdateBestTimeMode(score); }

}  // namespace swish
