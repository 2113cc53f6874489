#include "scenes/GameControllerEndless.h"

#include <cmath>

#include "ads/AdController.h"
#include "ads/EventController.h"
#include "config/BSKGameConfig.h"
#include "data/BookingEventType.h"
#include "data/DataPlayer.h"
#include "menus/BSKBmgController.h"
#include "menus/SoundController.h"
#include "platform/engine/Log.h"
#include "platform/engine/ProcessState.h"
#include "platform/engine/ui/Text.h"
#include "scenes/GameController.h"
#include "shooting/BSKBall.h"
#include "shooting/BasketMachine.h"

namespace swish {

Ref<GameControllerEndless> GameControllerEndless::instance;

namespace {
ProcessStateRegistrar resetEndless([] { GameControllerEndless::instance.reset(); });

void PlayButton() {
    if (auto* s = SoundController::instance.get()) s->playButton();
}
}  // namespace

GameController* GameControllerEndless::gc() const { return gameObject()->GetComponent<GameController>(); }

void GameControllerEndless::Awake() {
    instance = this;
    numBallsLeft = InitialBalls;
    // Before the game controller's Start, which opens the try record.
    if (GameController* g = gc(); g && g->levelCode == 0) g->levelCode = 9901;
}

void GameControllerEndless::OnDestroy() {
    if (instance.get() == this) instance.reset();
}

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

bool GameControllerEndless::OnMessage(const std::string& message) {
    if (message != "DoStartGame") return false;
    DoStartGame();
    return true;
}

void GameControllerEndless::DoStartGame() {
    if (auto* ads = AdController::instance.get()) ads->HideBanner();
}

void GameControllerEndless::ShowBallsCount() {
    GameController* g = gc();
    if (!g) return;
    g->numRemain = numBallsLeft;
    if (BasketMachine* m = g->Machine())
        if (m->timeText) m->timeText->SetText(BasketMachine::D3(numBallsLeft));
}

void GameControllerEndless::BallIn(const BallResultData& result) {
    GameController* g = gc();
    if (!g) return;
    g->score += result.clear ? 3 : 2;
    g->RefreshScore();
}

void GameControllerEndless::BallFail(const BallResultData& result) {
    GameController* g = gc();
    if (!g) return;
    g->BallFail(result);
    numBallsLeft = std::max(0, numBallsLeft - 1);
    ShowBallsCount();
    if (numBallsLeft == 0 && g->gameStatus != GameController::GameStatus::Status_End) GameOver();
}

void GameControllerEndless::BallThrow() {
    ++shootCountStatic;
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

void GameControllerEndless::PressReviveButton() {
    PlayButton();
    EventController::rewardAdTouch(ad_key);
    GameController* g = gc();
    auto* ads = AdController::instance.get();
    if (!ads || !ads->isRewardedAdLoaded()) {
        if (g) ++g->reviveCant;
        EventController::rewardAdCantWatch(ad_key);
        return;
    }
    ads->addRewardedAdOnUserEarnedReward(AdHandler::Bind(this, &GameControllerEndless::HandleRewardedAdWatchComplete));
    ads->addRewardedAdOnAdClosed(AdHandler::Bind(this, &GameControllerEndless::HandleRewardedAdClosed));
    ads->ShowRewardedAd();
    if (g) {
        g->reviveCant = 0;
        ++g->reviveAdWatch;
    }
}

void GameControllerEndless::HandleRewardedAdWatchComplete() {
    Log::Info("ControllerEndless.HandleRewardedAdWatchComplete event received");
    isRewardedAdFinished = true;
    EventController::rewardAdComplete(ad_key);
}

void GameControllerEndless::HandleRewardedAdClosed() {
    Log::Info("ControllerEndless.HandleRewardedAdClosed event received");
    StartRoutine(ReviveLater());
}

Routine GameControllerEndless::ReviveLater() {
    co_await WaitRealtime(0.1f);
    // A game already booked (the player quit while the ad showed) stays ended.
    if (isRewardedAdFinished && !ended_) {
        if (GameController* g = gc()) g->Revive();
        numBallsLeft = ReviveBalls;
        shootCountStatic = 0;
        ShowBallsCount();
    }
    isRewardedAdFinished = false;
}

void GameControllerEndless::PressGiveupButton() {
    PlayButton();
    if (GameController* g = gc())
        if (g->reviveLayer) g->reviveLayer->SetActive(false);
    GameEnd();
}

void GameControllerEndless::TouchQuitEarly() {
    PlayButton();
    GameEnd();
}

int32_t GameControllerEndless::CalCoinReward() const {
    GameController* g = gc();
    if (!g) return 0;
    return static_cast<int32_t>(std::trunc(static_cast<double>(g->score) * 1.123));
}

void GameControllerEndless::GameEnd() {
    // One booking per game, however the quit, give-up and pause controls
    // are pressed.
    if (ended_) return;
    GameController* g = gc();
    if (!g) return;
    ended_ = true;
    g->coinReward = CalCoinReward();
    g->numRemain = numBallsLeft;
    g->Complete(1);
    if (overLayer) overLayer->SetActive(true);
    DataPlayer& player = DataPlayer::getInstance();
    if (g->score >= player.getBestArcade()) player.UpdateBestArcade(g->score);
    player.AddCoin(g->coinReward, BookingEventType::SINGLE_ARCADE, "");
}

}  // namespace swish
