/*
 * Runs the free-gems offer from touch to payout. touchWatchAd asks for confirmation, and watchAd
 * clears the finished flag and hooks the two ad events before showing the ad. The flag then links
 * those events: the reward event pays the gems and sets it, and the close event reads it a moment
 * later to decide on the message and the flight.
 */
#include "menus/FreeGemsAd.h"

#include <string>

#include "ads/AdController.h"
#include "ads/EventController.h"
#include "data/BookingEventType.h"
#include "data/DataPlayer.h"
#include "menus/PanelConfirm.h"
#include "menus/RewardShow.h"
#include "menus/UIController.h"
#include "platform/engine/Component.h"
#include "platform/engine/Log.h"

namespace swish {

namespace {
void Message(const std::string& text) {
    if (UIController* ui = UIController::instance.get()) ui->ShowMsgDialog(text, 0);
    else LogLine() << "MenuController message " << text;
}
}  // namespace

void FreeGemsAd::Update() {
    if (GameObject* node = r_.nodeFreeGem.get()) {
        AdController* ads = AdController::instance.get();
        node->SetActive(ads && ads->isShopRewardedAdLoaded());
    }
}

void FreeGemsAd::touchWatchAd() {
    Ref<Component> host = &host_;
    if (UIController* ui = UIController::instance.get())
        if (PanelConfirm* p = ui->ShowAdConfirmDialog([this, host] {
                // The dialog can answer after the home is gone; this object has no Ref of its own,
                // so its host's Ref is tested before watchAd touches any member.
                if (host) watchAd();
            })) {
            // The player sees what the video pays before choosing.
            p->setTitle("Free Gems");
            p->setContent("Watch a short video for " + std::to_string(r_.numRewardGem) + " free gems?");
        }
}

void FreeGemsAd::watchAd() {
    // A flag left over from an earlier ad would make the reward handler return without paying.
    r_.isRewardedAdFinished = false;
    LogLine() << "MenuController.watchAd";
    EventController::rewardAdTouch(r_.adName);
    AdController* ads = AdController::instance.get();
    if (ads && ads->getShopRewardedAd() && ads->isShopRewardedAdLoaded()) {
        // Owned by the host: an ad closing after the home is gone calls nothing.
        ads->addShopRewardedAdOnUserEarnedReward(AdHandler(&host_, "MenuController.HandleRewardedAdWatchComplete",
                                                           [this](const AdEventArgs&) { HandleRewardedAdWatchComplete(); }));
        ads->addShopRewardedAdOnAdClosed(AdHandler(&host_, "MenuController.HandleRewardedAdClosed",
                                                   [this](const AdEventArgs&) { HandleRewardedAdClosed(); }));
        ads->ShowShopRewardedAd();
        return;
    }
    EventController::rewardAdCantWatch(r_.adName);
    Message("Trying to find Ad");
}

void FreeGemsAd::HandleRewardedAdWatchComplete() {
    LogLine() << "MenuController.HandleRewardedAdWatchComplete event received";
    // One ad pays once, however often the network repeats its reward.
    if (r_.isRewardedAdFinished) return;
    DataPlayer::getInstance().AddGem(r_.numRewardGem, BookingEventType::SHOP_REWARDED_AD, "");
    r_.isRewardedAdFinished = true;
    EventController::rewardAdComplete(r_.adName);
}

void FreeGemsAd::HandleRewardedAdClosed() {
    LogLine() << "MenuController.HandleRewardedAdClosed event received";
    host_.StartRoutine(RewardedClosedLater());
}

Routine FreeGemsAd::RewardedClosedLater() {
    // A reward reported up to 0.1 seconds after the close still sets the flag in time for the
    // test.
    co_await WaitRealtime(0.1f);
    if (r_.isRewardedAdFinished) {
        // The gems were already added to DataPlayer by the reward handler, so message and flight
        // are display only. An ad closed without a reward shows neither.
        Message("Received " + std::to_string(r_.numRewardGem) + " Gems");
        RewardShow::FlyMoney(MoneyType::GEM, r_.numRewardGem, r_.nodeFreeGem.get(), r_.iconGemMoney.get(),
                             r_.panelOverlay.get(), FreeGemRefs::kGemFlightScale);
        co_await WaitEndOfFrame();
    }
    r_.isRewardedAdFinished = false;
}

}  // namespace swish
