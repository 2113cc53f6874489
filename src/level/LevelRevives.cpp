/*
 * Gives a failed play more time or misses, paid for with gems or a rewarded ad. Offer() stops play
 * and opens the panel, and both ways of paying end in DoRevive(), which closes it and sets play
 * running again. The ad way is spread over callbacks: the earned event sets a flag in the play
 * state, and the closed event starts a routine that reads it.
 */
#include "level/LevelRevives.h"

#include <string>

#include "ads/AdController.h"
#include "ads/EventController.h"
#include "data/BookingEventType.h"
#include "data/DataPlayer.h"
#include "level/LevelLimits.h"
#include "level/LevelPlayState.h"
#include "level/LevelSceneRefs.h"
#include "menus/SoundController.h"
#include "menus/UIController.h"
#include "platform/engine/Component.h"
#include "platform/engine/Log.h"
#include "scenes/GameController.h"
#include "scenes/RevivePanelSingle.h"

namespace swish {

namespace {
const char* kAdName = "level";

void PlayButton() {
    if (auto* s = SoundController::instance.get()) s->playButton();
}
}  // namespace

GameController* LevelRevives::gc() const { return host_.gameObject()->GetComponent<GameController>(); }

// Owned by the host, with the keys the level controller registers under.
AdHandler LevelRevives::EarnedHandler() {
    // Adding and removing both build the handler here, so Unsubscribe() presents the same host and
    // key that PressReviveButton() registered.
    return AdHandler(&host_, "LevelController.HandleRewardedAdWatchComplete",
                     [this](const AdEventArgs&) { HandleRewardedAdWatchComplete(); });
}

AdHandler LevelRevives::ClosedHandler() {
    return AdHandler(&host_, "LevelController.HandleRewardedAdClosed",
                     [this](const AdEventArgs&) { HandleRewardedAdClosed(); });
}

bool LevelRevives::Offer(GameController& g) {
    // With all revives used this returns before anything changes, so the caller can still fail the
    // play. After 2 of 5 revives the panel is told 3 are left.
    if (g.reviveNum >= MAX_REVIVE) return false;
    g.isPlaying = false;
    g.gameState = GameController::State::Revive;
    g.ShowRevivePanel(scene_.revivePanel.get(), scene_.HideNodeList(), MAX_REVIVE - g.reviveNum);
    return true;
}

void LevelRevives::GiveUp() {
    PlayButton();
    Show(scene_.revivePanel, false);
}

void LevelRevives::PressReviveButtonGem() {
    GameController* g = gc();
    PlayButton();
    if (!g || play_.ended) return;
    // DoRevive() raises reviveNum only after the payment, so the note adds 1 to name the revive
    // being bought: the first one on level 12 gives "12_1".
    const std::string note = std::to_string(g->levelCode) + "_" + std::to_string(g->reviveNum + 1);
    if (DataPlayer::getInstance().AddGem(-kReviveGems, BookingEventType::REVIVE_LEVEL, note)) {
        DoRevive();
        g->reviveGem += kReviveGems;
    } else if (auto* ui = UIController::instance.get()) {
        ui->ShowMsgDialog("Data is loading", 3);
    }
}

void LevelRevives::PressReviveButton() {
    GameController* g = gc();
    EventController::rewardAdTouch(kAdName);
    auto* ads = AdController::instance.get();
    if (!ads || !ads->getRewardedAd() || !ads->isRewardedAdLoaded()) {
        if (g) ++g->reviveCant;
        EventController::rewardAdCantWatch(kAdName);
        if (GameObject* panel = scene_.revivePanel.get())
            if (auto* w = panel->GetComponentInChildren<RevivePanelSingle>(true)) w->showTipAdLoading();
        return;
    }
    // The handlers go on once per ad object. Pressing again on the same ad must not add them
    // twice, while a newly loaded ad needs its own.
    if (ads->getRewardedAd() != play_.lastRewardedAd) {
        ads->addRewardedAdOnUserEarnedReward(EarnedHandler());
        ads->addRewardedAdOnAdClosed(ClosedHandler());
        play_.lastRewardedAd = ads->getRewardedAd();
    }
    ads->ShowRewardedAd();
    if (g) {
        g->reviveCant = 0;
        ++g->reviveAdWatch;
    }
}

void LevelRevives::Unsubscribe() {
    if (auto* ads = AdController::instance.get()) {
        ads->removeRewardedAdOnUserEarnedReward(EarnedHandler());
        ads->removeRewardedAdOnAdClosed(ClosedHandler());
    }
}

void LevelRevives::HandleRewardedAdWatchComplete() {
    Log::Info("LevelController.HandleRewardedAdWatchComplete event received");
    play_.isRewardedAdFinished = true;
    EventController::rewardAdComplete(kAdName);
}

void LevelRevives::HandleRewardedAdClosed() {
    Log::Info("LevelController.HandleRewardedAdClosed event received");
    host_.StartRoutine(ReviveAfterAd());
}

Routine LevelRevives::ReviveAfterAd() {
    // The flag is read after this wait, so a reward event that comes up to 0.1 s behind the close
    // still counts.
    co_await WaitRealtime(0.1f);
    GameController* g = gc();
    if (g) ++g->reviveAd;
    // A play given up while the ad ran stays over.
    if (play_.isRewardedAdFinished && !play_.ended) DoRevive();
    // Cleared after every close, or a later ad closed early would revive on the old reward.
    play_.isRewardedAdFinished = false;
}

void LevelRevives::DoRevive() {
    GameController* g = gc();
    const LevelConfig* cfg = play_._levelCfg;
    if (!g || !cfg) return;
    ++g->reviveNum;
    g->HideRevivePanel(scene_.revivePanel.get(), scene_.HideNodeList());
    Show(scene_.opNode, true);
    g->gameState = GameController::State::InGame;
    g->isPlaying = true;
    play_._levelState = LevelPlayState::LevelState::PLAY;
    // The two limits are checked separately, so a level with both gets both back. A clock at 0 ms
    // goes to 14000 and shows 14; a miss count of 0 goes to 2 on a dunk level and 3 elsewhere.
    if (cfg->isLimitTime()) {
        play_._currentTimeCdMs += 14000;
        limits_.ShowTime(play_._currentTimeCdMs / 1000);
        limits_.RefreshThrowGate();
    }
    if (cfg->isLimitMiss()) {
        play_._currentBallsCount += play_.isDunk() ? 2 : 3;
        limits_.UpdateBallsCount();
    }
}

}  // namespace swish
