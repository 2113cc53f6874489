/*
 * Fills a panel with one item's packs and ad offer, and runs the ad path that grants one booster.
 * WatchAd registers two handlers and shows the ad; the earned handler sets a flag, and the closed
 * handler starts a routine that grants by that flag. SetItemId should come before the panel is
 * enabled, since OnEnable reports the id. When no ad is loaded, a hint shows instead and Update
 * counts it down.
 */
#include "level/PanelGetBooster.h"

#include "ads/AdController.h"
#include "ads/EventController.h"
#include "config/BSKGameConfig.h"
#include "data/DataItems.h"
#include "foundation/Const.h"
#include "foundation/GenericDictionary.h"
#include "foundation/NotificationCenter.h"
#include "level/GetBoosterAdItem.h"
#include "level/GetBoosterItem.h"
#include "menus/SoundController.h"
#include "menus/UIController.h"
#include "platform/engine/Log.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "platform/services/RewardedAd.h"

namespace swish {

void PanelGetBooster::SetItemId(int32_t itemId) {
    _itemId = itemId;
    const ItemConfig* cfg = BSKGameConfig::getItem(itemId);
    _itemCfg = cfg ? *cfg : ItemConfig{};
    // An unknown id is kept in an otherwise default config, whose price list decides the entries
    // below.
    if (!cfg) _itemCfg.id = itemId;
    if (textTitle) textTitle->SetText(_itemCfg.name);
    if (textDesc) textDesc->SetText(_itemCfg.desc);
    if (iconInAd) iconInAd->SetSprite("Sprites/ui/item_" + std::to_string(itemId));
    if (GameObject* node = itemsNode.get()) {
        for (const auto& c : node->children()) Destroy(c.get());
        for (size_t i = 0; i < _itemCfg.priceList.size(); ++i) {
            GameObject* o = Templates::Instantiate(itemTemplate, node);
            if (!o) break;
            // Entries run downwards from y = 200 in steps of 150: 200, 50, -100.
            o->transform.localPosition = {0, 200 - 150 * static_cast<float>(i), 0};
            o->transform.localScale = Vector3::one();
            if (auto* entry = o->GetComponent<GetBoosterItem>()) entry->InitWith(_itemCfg, _itemCfg.priceList[i]);
        }
    }
    if (itemAd) itemAd->InitWith(_itemCfg);
}

void PanelGetBooster::OnEnable() {
    Log::Info("PanelGetBooster.OnEnable " + std::to_string(_itemId));
    // A hint left from an earlier opening is cancelled together with its countdown.
    _tipAdLoadingCdMs = 0;
    hintCarryMs_ = 0;
    if (loadingHint) loadingHint->SetActive(false);
    EventController::openGetBoosterPanel(_itemId);
}

void PanelGetBooster::OnDisable() {
    Log::Info("PanelGetBooster.OnDisable " + std::to_string(_itemId));
    if (auto* ads = AdController::instance.get()) {
        // The handler is built afresh from the same object and method as in WatchAd; the two must
        // stay the same pair for the removal to find it.
        ads->removeRewardedAdOnUserEarnedReward(AdHandler::Bind(this, &PanelGetBooster::HandleRewardedAdWatchComplete));
        ads->removeRewardedAdOnAdClosed(AdHandler::Bind(this, &PanelGetBooster::HandleRewardedAdClosed));
    }
    // The handlers are gone: the next watch registers them again, even on
    // the same ad object.
    lastRewardedAd = 0;
}

void PanelGetBooster::Update() {
    if (_tipAdLoadingCdMs <= 0) return;
    // Whole milliseconds off the clock, the rest carried to the next frame.
    hintCarryMs_ += Time::deltaTime() * 1000.0;
    // At 16.6 ms a frame, 16 go off now and 0.6 is kept; the next frame makes 17.2, so 17 go.
    // Without the carry the hint would stay up longer than its 3 seconds.
    const auto whole = static_cast<int32_t>(hintCarryMs_);
    hintCarryMs_ -= whole;
    _tipAdLoadingCdMs -= whole;
    if (_tipAdLoadingCdMs <= 0 && loadingHint) loadingHint->SetActive(false);
}

void PanelGetBooster::Close() {
    gameObject()->SetActive(false);
    if (auto* snd = SoundController::instance.get()) snd->playButton();
}

void PanelGetBooster::WatchAd() {
    EventController::rewardAdTouch(AdName());
    // Cleared for each watch, so a flag set by an earlier ad can't pay for this one.
    isRewardedAdFinished = false;
    auto* ads = AdController::instance.get();
    if (ads && ads->isRewardedAdLoaded()) {
        std::shared_ptr<RewardedAd> ad = ads->getRewardedAd();
        const uint64_t serial = ad ? ad->serial() : 0;
        // Registering once per ad object keeps a second watch of the same ad from adding the
        // handlers again and running them twice.
        if (serial != lastRewardedAd) {
            ads->addRewardedAdOnUserEarnedReward(AdHandler::Bind(this, &PanelGetBooster::HandleRewardedAdWatchComplete));
            ads->addRewardedAdOnAdClosed(AdHandler::Bind(this, &PanelGetBooster::HandleRewardedAdClosed));
            lastRewardedAd = serial;
        }
        ads->ShowRewardedAd();
        if (auto* snd = SoundController::instance.get()) snd->playButton();
        return;
    }
    if (loadingHint) loadingHint->SetActive(true);
    _tipAdLoadingCdMs = kAdLoadingHintMs;
    hintCarryMs_ = 0;
    EventController::rewardAdCantWatch(AdName());
}

void PanelGetBooster::HandleRewardedAdWatchComplete() {
    Log::Info("PanelGetBooster.HandleRewardedAdWatchComplete event received");
    isRewardedAdFinished = true;
    EventController::rewardAdComplete(AdName());
}

void PanelGetBooster::HandleRewardedAdClosed() {
    Log::Info("PanelGetBooster.HandleRewardedAdClosed event received");
    StartRoutine(GrantAfterAd());
}

Routine PanelGetBooster::GrantAfterAd() {
    // The flag is read only after this wait, so an earned event that arrives up to 0.1 s behind
    // the close still counts.
    co_await WaitRealtime(0.1f);
    if (isRewardedAdFinished) {
        if (auto* ui = UIController::instance.get()) ui->ShowMsgDialog("Received 1 booster : " + _itemCfg.name, 0);
        DataItems::getInstance().Add(_itemId, 1, BookingEventType::BOOSTER_AD, "");
        // The earned booster is switched on.
        PlayerPrefs::SetInt(Const::Key(Const::PREF_BOOSTER_CHECK, _itemId), 1);
        GenericDictionary bag;
        bag.Add("id", static_cast<int>(_itemId));
        // Sent after the booster is added and switched on, so a listener that looks them up finds
        // the new state.
        NotificationCenter::getInstance().Notify(NotificationCenter::ITEM_ADD, bag);
        isRewardedAdFinished = false;
        // Deactivating the panel leads to OnDisable, which takes the ad handlers off.
        Close();
        co_return;
    }
    isRewardedAdFinished = false;
}

}  // namespace swish
