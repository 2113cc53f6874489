/*
 * Runs one avatar cell: it marks whether its avatar is the player's current one, lets the player
 * pick it, and offers a rewarded ad. Picking writes the id to DataPlayer and sends a notification;
 * cells registered for it compare their own id again, which moves the mark without cells knowing
 * each other. The ad path goes from watchAd through the earned and closed handlers to AfterClose.
 */
#include "menus/AvatarGridItem.h"

#include <string>

#include "ads/AdController.h"
#include "ads/EventController.h"
#include "config/BSKGameConfig.h"
#include "data/DataPlayer.h"
#include "foundation/DelegateNoti.h"
#include "foundation/GenericDictionary.h"
#include "foundation/NotificationCenter.h"
#include "menus/BSKSoundController.h"
#include "menus/UIController.h"
#include "platform/engine/Log.h"
#include "platform/engine/ui/Image.h"
#include "platform/services/AdHandler.h"

namespace swish {

namespace {
constexpr const char* kAdKey = "shop_avatars_unlock";
void Message(const std::string& msg) {
    if (auto* ui = UIController::instance.get()) ui->ShowMsgDialog(msg, 0);
}
}  // namespace

void AvatarGridItem::initGrid(int cfgId) {
    // An id missing from the config keeps its number, so the icon path and the in-use test still
    // work with it.
    if (const AvatarConfig* cfg = BSKGameConfig::GetAvatarCfg(cfgId)) avatarCfg = *cfg;
    else avatarCfg = AvatarConfig{cfgId, 0};
    UpdateStatus();
}

void AvatarGridItem::UpdateStatus() { SetInUse(DataPlayer::getInstance().Avatar() == avatarCfg.id); }

void AvatarGridItem::Start() {
    // The picture is set once from avatarCfg, so initGrid has to run before Start; a later
    // initGrid updates the mark only.
    if (imageIcon) imageIcon->SetSprite("Sprites/avatars/" + std::to_string(avatarCfg.id));
}

void AvatarGridItem::OnEnable() {
    NotificationCenter::getInstance().Register(NotificationCenter::AVATAR_USE,
                                               DelegateNoti(this, &AvatarGridItem::OnAvatarUse));
}

void AvatarGridItem::OnDisable() {
    // Must name the same object and method as the registration in OnEnable, or the cell would stay
    // registered.
    NotificationCenter::getInstance().UnRegister(NotificationCenter::AVATAR_USE,
                                                 DelegateNoti(this, &AvatarGridItem::OnAvatarUse));
}

void AvatarGridItem::OnAvatarUse(const GenericDictionary*) { UpdateStatus(); }

void AvatarGridItem::SetInUse(bool isUse) {
    isInUsing = isUse;
    if (selectImage) selectImage->gameObject()->SetActive(isUse);
}

void AvatarGridItem::Use() {
    if (auto* s = BSKSoundController::instance.get()) s->playButton();
    // The button still sounds, but picking the avatar already in use stores and sends nothing.
    if (isInUsing) return;
    DataPlayer::getInstance().Avatar(avatarCfg.id);
    GenericDictionary d;
    d.Add("id", static_cast<int>(avatarCfg.id));
    // Sent after the store, because OnAvatarUse ignores the dictionary and reads the id from
    // DataPlayer. This cell's own mark changes by the same route.
    NotificationCenter::getInstance().Notify(NotificationCenter::AVATAR_USE, d);
}

void AvatarGridItem::watchAd() {
    Log::Info("ShopAvatars.watchAd");
    EventController::rewardAdTouch(kAdKey);
    AdController* ads = AdController::instance.get();
    if (ads && ads->getRewardedAd() && ads->isRewardedAdLoaded()) {
        const AdHandler earned = AdHandler::Bind(this, &AvatarGridItem::HandleRewardedAdWatchComplete);
        const AdHandler closed = AdHandler::Bind(this, &AvatarGridItem::HandleRewardedAdClosed);
        // Taking the handlers off first keeps a repeated watch from registering them twice.
        ads->removeRewardedAdOnUserEarnedReward(earned);
        ads->removeRewardedAdOnAdClosed(closed);
        ads->addRewardedAdOnUserEarnedReward(earned);
        ads->addRewardedAdOnAdClosed(closed);
        ads->ShowRewardedAd();
        return;
    }
    EventController::rewardAdCantWatch(kAdKey);
    Message("Trying to find Ad");
}

void AvatarGridItem::HandleRewardedAdWatchComplete() {
    Log::Info("ShopAvatars.HandleRewardedAdWatchComplete event received");
    // Just noted here; the message waits until the ad has closed.
    isRewardedAdFinished = true;
    EventController::rewardAdComplete(kAdKey);
}

void AvatarGridItem::HandleRewardedAdClosed() {
    Log::Info("ShopAvatars.HandleRewardedAdClosed event received");
    StartRoutine(AfterClose());
}

Routine AvatarGridItem::AfterClose() {
    // An earned event that comes shortly after the close can still set the flag during this wait.
    co_await WaitSeconds(0.1f);
    if (isRewardedAdFinished) {
        Message("Avatars Unlocked");
        UpdateStatus();
    }
    // Cleared on both paths, so the next ad starts as not earned.
    isRewardedAdFinished = false;
}

}  // namespace swish
