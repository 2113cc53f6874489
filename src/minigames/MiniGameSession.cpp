/*
 * Runs one mini-game play from gate to result. Start asks the gate and either starts the play or
 * shows the ad offer; a watched ad leads from the offer to the same StartPlay. The scene's game
 * reports back through Finish, which stores the play and shows the result. The phase guards each
 * step, so repeated taps or late ad callbacks cannot start or finish a play twice.
 */
#include "minigames/MiniGameSession.h"

#include "ads/AdController.h"
#include "ads/EventController.h"
#include "foundation/RewardConfig.h"
#include "menus/RewardShow.h"
#include "menus/SceneMap.h"
#include "menus/SoundController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/ProcessState.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Show.h"
#include "platform/engine/ui/Text.h"
#include "platform/services/AdHandler.h"

namespace swish {

Ref<MiniGameSession> MiniGameSession::instance;
MiniGameSession::Figures MiniGameSession::last;

namespace {
ProcessStateRegistrar resetSession([] {
    MiniGameSession::instance = {};
    MiniGameSession::last = {};
});

}  // namespace

void MiniGameSession::Awake() {
    instance = this;
    // Built again here because mode may have been set after construction, when play_ still held
    // the default DROP.
    play_ = MiniGamePlay(mode);
    Show(offerLayer, false);
    Show(resultLayer, false);
    Show(adMissing, false);
}

void MiniGameSession::OnDestroy() {
    if (instance.get() == this) instance = {};
}

void MiniGameSession::Start() {
    status_ = MiniGamePlay::Gate(mode);
    Log::Info("MiniGameSession.Start " + MiniGamePlay::Name(mode) + " " + MiniGameCouldStatusName(status_));
    // Only AD holds the play back; the other answers, NET and QUERY included, start it at once.
    if (status_ == MiniGameCouldStatus::AD) {
        phase_ = Phase::Offer;
        Show(offerLayer, true);
        return;
    }
    StartPlay();
}

void MiniGameSession::StartPlay() {
    if (phase_ == Phase::Playing || phase_ == Phase::Done) return;
    Show(offerLayer, false);
    phase_ = Phase::Playing;
    // The record opens before the game starts, so a game that ends immediately still finds a
    // running play to close.
    play_.Begin(0);
    if (beginGame) beginGame();
}

void MiniGameSession::Finish(const MiniGamePlay::Result& r) {
    // End comes before any display: when it refuses the result, the phase stays Playing and
    // nothing is shown.
    if (phase_ != Phase::Playing || !play_.End(r)) return;
    phase_ = Phase::Done;
    last = {true, MiniGamePlay::Name(mode), r.score, r.prizeType, r.prize};
    if (Text* t = resultTitle.get()) t->SetText(r.score > 0 ? "WELL PLAYED!" : "NICE TRY!");
    if (Text* t = resultScore.get()) t->SetText(std::to_string(r.score));
    if (Text* t = resultPrize.get())
        t->SetText("+" + std::to_string(r.prize) + (r.prizeType == MoneyType::GEM ? " gems" : " coins"));
    Show(resultLayer, true);
    if (r.prize > 0) {
        RewardConfig gift;
        gift.Add(RewardItemConfig::createMoney(r.prizeType, r.prize));
        // On its own canvas, over the result.
        RewardShow::ShowGift(gift);
    }
}

void MiniGameSession::GoHome() {
    if (SoundController* s = SoundController::instance.get()) s->playButton();
    SceneMap::Load(SceneMap::kLevel);
}

void MiniGameSession::WatchAd() {
    if (phase_ != Phase::Offer) return;
    EventController::rewardAdTouch(kAdName);
    isRewardedAdFinished = false;
    AdController* ads = AdController::instance.get();
    if (ads && ads->isRewardedAdLoaded()) {
        // Handlers are added once per ad, so a second tap does not register them twice and double
        // the callbacks.
        if (!adHandlers_) {
            ads->addRewardedAdOnUserEarnedReward(AdHandler::Bind(this, &MiniGameSession::HandleRewardedAdWatchComplete));
            ads->addRewardedAdOnAdClosed(AdHandler::Bind(this, &MiniGameSession::HandleRewardedAdClosed));
            adHandlers_ = true;
        }
        ads->ShowRewardedAd();
        return;
    }
    EventController::rewardAdCantWatch(kAdName);
    Show(adMissing, true);
}

void MiniGameSession::OnDisable() {
    if (!adHandlers_) return;
    if (AdController* ads = AdController::instance.get()) {
        ads->removeRewardedAdOnUserEarnedReward(AdHandler::Bind(this, &MiniGameSession::HandleRewardedAdWatchComplete));
        ads->removeRewardedAdOnAdClosed(AdHandler::Bind(this, &MiniGameSession::HandleRewardedAdClosed));
    }
    adHandlers_ = false;
}

void MiniGameSession::HandleRewardedAdWatchComplete() {
    Log::Info("MiniGameSession.HandleRewardedAdWatchComplete event received");
    // Only notes the reward; the play starts after the ad has closed.
    isRewardedAdFinished = true;
    EventController::rewardAdComplete(kAdName);
}

void MiniGameSession::HandleRewardedAdClosed() {
    Log::Info("MiniGameSession.HandleRewardedAdClosed event received");
    // The facade drops the ad object, and these registrations with it.
    adHandlers_ = false;
    StartRoutine(GrantAfterAd());
}

Routine MiniGameSession::GrantAfterAd() {
    // The flag is read after this wait, so a reward reported up to 0.1 seconds after the close
    // still counts. Without a reward the phase stays Offer and the player can try again.
    co_await WaitRealtime(0.1f);
    if (isRewardedAdFinished) StartPlay();
    isRewardedAdFinished = false;
}

}  // namespace swish
