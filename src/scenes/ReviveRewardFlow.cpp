/*
 * Opens and closes the revive panel, asks for interstitials and pays the play's coins a second
 * time for a watched rewarded ad. The double reward passes through two ad events: earning sets a
 * flag in the shared PlayStats, and closing starts GrantDoubleReward, which reads that flag and
 * pays. Reset must run before a new play can earn it again.
 */
#include "scenes/ReviveRewardFlow.h"

#include <string>

#include "ads/AdController.h"
#include "ads/EventController.h"
#include "data/BookingEventType.h"
#include "data/DataPlayer.h"
#include "menus/UIController.h"
#include "platform/engine/Component.h"
#include "platform/engine/Log.h"
#include "scenes/PlayStats.h"
#include "scenes/RevivePanelSingle.h"
#include "scenes/RevivePanelView.h"

namespace swish {

void ReviveRewardFlow::ShowRevivePanel(GameObject* panel, const std::vector<GameObject*>& nodes, int remainRevive) {
    for (auto* n : nodes)
        if (n) n->SetActive(false);
    if (!panel) return;
    panel->SetActive(true);
    // The search includes inactive children, so a hidden chances-left widget still gets its
    // number.
    if (auto* single = panel->GetComponentInChildren<RevivePanelSingle>(true)) single->SetNumLeft(remainRevive);
    if (auto* view = panel->GetComponent<RevivePanelView>()) view->Show();
}

void ReviveRewardFlow::HideRevivePanel(GameObject* panel, const std::vector<GameObject*>& nodes) {
    for (auto* n : nodes)
        if (n) n->SetActive(true);
    if (panel) panel->SetActive(false);
}

InterstitialResult ReviveRewardFlow::TryShowInterstitial(bool onlyCheck, float ratio) {
    auto* ads = AdController::instance.get();
    // With no ad controller, interAd keeps its earlier value and nothing is reported.
    if (!ads) return InterstitialResult::NO_FACADE;
    InterstitialResult res = ads->TryShowInterstitial(onlyCheck, ratio);
    play_.interAd = static_cast<int32_t>(res);
    if (!onlyCheck) EventController::adInterLevelEnd(play_.levelCode, play_.interAd);
    return res;
}

void ReviveRewardFlow::WatchAdDoubleReward() {
    // Checked before the ad is offered, so nobody watches one for a reward already paid.
    if (doubleRewardPaid_) return;
    EventController::rewardAdTouch(play_.ad_key);
    auto* ads = AdController::instance.get();
    // With no ad ready, the failed try is reported and no handlers are added.
    if (!ads || !ads->isRewardedAdLoaded()) {
        EventController::rewardAdCantWatch(play_.ad_key);
        return;
    }
    // Owned by the host: an ad closing after the scene ended calls nothing.
    ads->addRewardedAdOnUserEarnedReward(AdHandler(&host_, "GameController.HandleRewardedAdWatchComplete",
                                                   [this](const AdEventArgs&) { HandleRewardedAdWatchComplete(); }));
    ads->addRewardedAdOnAdClosed(AdHandler(&host_, "GameController.HandleRewardedAdClosed",
                                           [this](const AdEventArgs&) { HandleRewardedAdClosed(); }));
    ads->ShowRewardedAd();
}

void ReviveRewardFlow::HandleRewardedAdWatchComplete() {
    Log::Info("GameController.HandleRewardedAdWatchComplete event received");
    // Only notes that the reward was earned; the coins wait until the ad has closed.
    play_.isRewardedAdFinished = true;
    EventController::rewardAdComplete(play_.ad_key);
}

void ReviveRewardFlow::HandleRewardedAdClosed() {
    Log::Info("GameController.HandleRewardedAdClosed event received");
    host_.StartRoutine(GrantDoubleReward());
}

Routine ReviveRewardFlow::GrantDoubleReward() {
    // The flag is read after this wait, so an earned event that arrives up to 0.1 s after the
    // close still counts. Real time keeps the wait going even when the game's time scale is 0.
    co_await WaitRealtime(0.1f);
    if (play_.isRewardedAdFinished && !doubleRewardPaid_) {
        // Set before the coins are added, so a second routine started by another close finds the
        // reward taken.
        doubleRewardPaid_ = true;
        const int32_t coins = play_.coinReward;
        DataPlayer::getInstance().AddCoin(coins, BookingEventType::DOUBLE_REWARDED, "");
        if (auto* ui = UIController::instance.get()) ui->ShowMsgDialog("Received " + std::to_string(coins) + " Coins", 0);
    }
    // Cleared whether or not it paid; otherwise a later ad closed early would count as watched.
    play_.isRewardedAdFinished = false;
}

}  // namespace swish
