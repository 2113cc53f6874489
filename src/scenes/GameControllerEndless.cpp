/*
 * Turns ball events into score and a shrinking stock of balls. While enabled it listens to
 * BSKBall: a goal adds points and costs nothing, a miss takes one ball, and the miss that empties
 * the stock ends play through GameOver. Awake fills the stock before Start's routine shows it on
 * the machine. After a rewarded ad the base class calls ApplyRevive, which refills the stock; once
 * the base class has booked the game, goals and misses change nothing here.
 */
#include "scenes/GameControllerEndless.h"

#include "config/BSKGameConfig.h"
#include "data/DataPlayer.h"
#include "menus/BSKBmgController.h"
#include "platform/engine/ProcessState.h"
#include "platform/engine/ui/Text.h"
#include "scenes/GameController.h"
#include "shooting/BSKBall.h"
#include "shooting/BasketMachine.h"

namespace swish {

Ref<GameControllerEndless> GameControllerEndless::instance;

namespace {
// Clears the static reference when process state is reset, so it does not carry over a controller
// from before.
ProcessStateRegistrar resetEndless([] { GameControllerEndless::instance.reset(); });
}  // namespace

GameControllerEndless::GameControllerEndless()
    : SingleModeController("endless", "ControllerEndless", 9901, BookingEventType::SINGLE_ARCADE) {}

void GameControllerEndless::Awake() {
    instance = this;
    numBallsLeft = InitialBalls;
    ClaimLevelCode();
}

void GameControllerEndless::OnDestroy() {
    // A newer controller may have claimed the static in its own Awake; the check keeps this one's
    // late destruction from clearing it.
    if (instance.get() == this) instance.reset();
}

// Handlers added here are removed in OnDisable with the same object and method pairs; a new event
// needs a line in both.
void GameControllerEndless::OnEnable() {
    BSKBall::OnGoal.Add(this, &GameControllerEndless::BallIn);
    BSKBall::OnFail.Add(this, &GameControllerEndless::BallFail);
    BSKBall::OnThrow.Add(this, &GameControllerEndless::BallThrow);
}

void GameControllerEndless::OnDisable() {
    BSKBall::OnGoal.Remove(this, &GameControllerEndless::BallIn);
    BSKBall::OnFail.Remove(this, &GameControllerEndless::BallFail);
    BSKBall::OnThrow.Remove(this, &GameControllerEndless::BallThrow);
}

void GameControllerEndless::Start() { StartRoutine(StartUp()); }

Routine GameControllerEndless::StartUp() {
    GameController* g = gc();
    if (!g) co_return;
    g->ReplaceMachine(1, 1, 0);
    co_await WaitEndOfFrame();
    // The controller is looked up again because it may have gone while the routine was suspended.
    g = gc();
    if (!g) co_return;
    if (BasketMachine* m = g->Machine()) {
        if (m->limitTitle) m->limitTitle->SetText("BALLS");
        if (m->bestText) m->bestText->SetText(BasketMachine::D3(DataPlayer::getInstance().getBestArcade()));
    }
    ShowBallsCount();
    g->CountDown();
    g->ResetBalls();
    if (BSKGameConfig::IsBMGOn())
        if (auto* bgm = BSKBmgController::instance.get()) bgm->PlayInGame();
}

void GameControllerEndless::ShowBallsCount() {
    GameController* g = gc();
    if (!g) return;
    if (BasketMachine* m = g->Machine())
        if (m->timeText) m->timeText->SetText(BasketMachine::D3(numBallsLeft));
}

void GameControllerEndless::BallIn(const BallResultData& result) {
    GameController* g = gc();
    // A ball still in the air when the game was booked scores nowhere: the
    // scoreboard keeps the score of the result, the best and the boards.
    if (!g || ended()) return;
    // A clear goal is worth 3 points, another goal 2: one of each takes the score from 10 to 15.
    g->score += result.clear ? 3 : 2;
    g->RefreshScore();
}

void GameControllerEndless::BallFail(const BallResultData& result) {
    GameController* g = gc();
    if (!g || ended()) return;
    g->BallFail(result);
    // Several balls can be in the air when the stock runs out, so later misses stop at 0 instead
    // of showing a negative count.
    numBallsLeft = std::max(0, numBallsLeft - 1);
    ShowBallsCount();
    // The status check keeps a late miss from ending play a second time.
    if (numBallsLeft == 0 && g->gameStatus != GameController::GameStatus::Status_End) GameOver();
}

void GameControllerEndless::BallThrow() {
    ++shootCountStatic;
    // The 21st throw is the first to set the basket moving, and later throws repeat the call. A
    // revive zeroes the counter, which gives 20 more throws before the next such call.
    if (shootCountStatic > 20)
        if (GameController* g = gc()) g->StartMoveBasket(0.4f);
}

void GameControllerEndless::GameOver() {
    GameController* g = gc();
    if (!g) return;
    g->GameOver();
    g->StopMoveBasket();
    g->ResetBasketPos();
}

void GameControllerEndless::ApplyRevive() {
    // The stock is set, not added to: play resumes with exactly ReviveBalls.
    numBallsLeft = ReviveBalls;
    shootCountStatic = 0;
    ShowBallsCount();
}

int32_t GameControllerEndless::Best() const { return DataPlayer::getInstance().getBestArcade(); }
void GameControllerEndless::StoreBest(int32_t score) { DataPlayer::getInstance().UpdateBestArcade(score); }

}  // namespace swish
