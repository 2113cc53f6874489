#include "scenes/GameControllerTime.h"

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
#include "platform/engine/Time.h"
#include "platform/engine/ui/Text.h"
#include "scenes/GameController.h"
#include "shooting/BSKBall.h"
#include "shooting/BasketMachine.h"

namespace swish {

Ref<GameControllerTime> GameControllerTime::instance;

namespace {
ProcessStateRegistrar resetTime([] { GameControllerTime::instance.reset(); });

void PlayButton() {
    if (auto* s = SoundController::instance.get()) s->playButton();
}
}  // namespace

GameController* GameControllerTime::gc() const { return gameObject()->GetComponent<GameController>(); }

void GameControllerTime::Awake() {
    instance = this;
    if (GameController* g = gc(); g && g->levelCode == 0) g->levelCode = 9902;
}

void GameControllerTime::OnDestroy() {
    if (instance.get() == this) instance.reset();
}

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
    timeLeft = InitialTime;
    moveBasketCd = InitialMoveBasketCd;
    GameController* g = gc();
    if (!g) co_return;
    g->ReplaceMachine(1, 1, 0);
    g->CountDown();
    if (BSKGameConfig::IsBMGOn())
        if (auto* bgm = BSKBmgController::instance.get()) bgm->PlayInGame();
    co_await WaitEndOfFrame();
    g = gc();
    if (!g) co_return;
    ShowTime();
    g->ResetBalls();
    if (BasketMachine* m = g->Machine())
        if (m->bestText) m->bestText->SetText(BasketMachine::D3(DataPlayer::getInstance().getBestTimeMode()));
}

bool GameControllerTime::OnMessage(const std::string& message) {
    if (message != "DoStartGame") return false;
    DoStartGame();
    return true;
}

void GameControllerTime::DoStartGame() {
    if (auto* ads = AdController::instance.get()) ads->HideBanner();
}

void GameControllerTime::Update() {
    GameController* g = gc();
    if (!g || g->gameStatus != GameController::GameStatus::Status_Normal) return;
    // Real seconds: the clock must not run faster under the play time scale.
    float d = Time::unscaledDeltaTime();
    if (timeLeft > 0) {
        timeLeft -= d;
        if (timeLeft <= 0) {
            timeLeft = 0;
            GameOver();
        }
    }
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
    int whole = static_cast<int>(std::trunc(timeLeft));
    g->numRemain = whole;
    if (BasketMachine* m = g->Machine())
        if (m->timeText) m->timeText->SetText(BasketMachine::D3(whole));
}

void GameControllerTime::BallIn(const BallResultData& result) {
    GameController* g = gc();
    if (!g) return;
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
    g->StopMoveBasket();
}

void GameControllerTime::PressReviveButton() {
    PlayButton();
    EventController::rewardAdTouch(ad_key);
    GameController* g = gc();
    auto* ads = AdController::instance.get();
    if (!ads || !ads->isRewardedAdLoaded()) {
        if (g) ++g->reviveCant;
        EventController::rewardAdCantWatch(ad_key);
        return;
    }
    ads->addRewardedAdOnUserEarnedReward(AdHandler::Bind(this, &GameControllerTime::HandleRewardedAdWatchComplete));
    ads->addRewardedAdOnAdClosed(AdHandler::Bind(this, &GameControllerTime::HandleRewardedAdClosed));
    ads->ShowRewardedAd();
    if (g) {
        g->reviveCant = 0;
        ++g->reviveAdWatch;
    }
}

void GameControllerTime::HandleRewardedAdWatchComplete() {
    Log::Info("ControllerTime.HandleRewardedAdWatchComplete event received");
    isRewardedAdFinished = true;
    EventController::rewardAdComplete(ad_key);
}

void GameControllerTime::HandleRewardedAdClosed() {
    Log::Info("ControllerTime.HandleRewardedAdClosed event received");
    StartRoutine(ReviveLater());
}

Routine GameControllerTime::ReviveLater() {
    co_await WaitRealtime(0.1f);
    if (isRewardedAdFinished && !ended_) {
        if (GameController* g = gc()) g->Revive();
        timeLeft = ReviveTime;
        moveBasketCd = ReviveMoveBasketCd;
        ShowTime();
    }
    isRewardedAdFinished = false;
}

void GameControllerTime::PressGiveupButton() {
    PlayButton();
    if (GameController* g = gc())
        if (g->reviveLayer) g->reviveLayer->SetActive(false);
    GameEnd();
}

void GameControllerTime::TouchQuitEarly() {
    PlayButton();
    GameEnd();
}

int32_t GameControllerTime::CalCoinReward() const {
    GameController* g = gc();
    if (!g) return 0;
    return static_cast<int32_t>(std::trunc(static_cast<double>(g->score) * 1.123));
}

void GameControllerTime::GameEnd() {
    if (ended_) return;
    GameController* g = gc();
    if (!g) return;
    ended_ = true;
    g->coinReward = CalCoinReward();
    g->Complete(1);
    if (overLayer) overLayer->SetActive(true);
    DataPlayer& player = DataPlayer::getInstance();
    if (g->score >= player.getBestTimeMode()) player.UpdateBestTimeMode(g->score);
    player.AddCoin(g->coinReward, BookingEventType::SINGLE_TIME, "");
}

}  // namespace swish
