/*
 * Runs the store scene: InitTypes builds the tabs and panels, ShowType switches between them, and
 * a tab touch goes through OnTabTouched to both the tab and ShowType. The rewarded ad takes a
 * longer path: PressAdButton registers two handlers and shows the ad, the reward handler sets a
 * flag, and the close handler starts a routine that pays out if the flag is set. The content must
 * set tabTemplate and the nodes before InitTypes is called.
 */
#include "menus/StoreLayerManager.h"

#include "ads/AdController.h"
#include "ads/EventController.h"
#include "config/BSKGameConfig.h"
#include "data/BookingEventType.h"
#include "data/DataPlayer.h"
#include "menus/BSKSoundController.h"
#include "menus/ShopTab.h"
#include "menus/UIController.h"
#include "platform/engine/Log.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/ProcessState.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/services/AdHandler.h"

namespace swish {

Ref<StoreLayerManager> StoreLayerManager::s_instance;

namespace {
ProcessStateRegistrar resetInstance([] { StoreLayerManager::s_instance.reset(); });
}  // namespace

void StoreLayerManager::Awake() { s_instance = this; }

void StoreLayerManager::OnDestroy() {
    // Leaves the reference alone when another store layer has replaced this one.
    if (s_instance.get() == this) s_instance.reset();
}

void StoreLayerManager::OnEnable() {
    if (auto* ads = AdController::instance.get()) ads->HideBanner();
}

void StoreLayerManager::Update() {
    // The picture turns in the canvas plane: a flat preview has no depth to
    // turn through.
    if (ball) ball->transform().Rotate({0, 0, -kTurnDegreesPerSecond * Time::deltaTime()});
}

void StoreLayerManager::InitTypes(const std::vector<DressType>& types) {
    // Tabs from an earlier call are removed first, so InitTypes can be called again with another
    // list.
    if (nodeTabs)
        for (const auto& child : nodeTabs->children()) Destroy(child.get());
    tabs.clear();
    dressTypes = types;
    panels.clear();
    // Panels are registered whether or not their category is in the list, so ShowType can also
    // hide those without a tab.
    if (nodeShopBall) panels[DressType::BALL] = nodeShopBall;
    if (nodeShopPole) panels[DressType::MACHINE] = nodeShopPole;
    if (nodeShopDecor) panels[DressType::DECOR] = nodeShopDecor;
    if (nodeShopEnv) panels[DressType::ENV] = nodeShopEnv;
    for (size_t i = 0; i < types.size(); ++i) {
        if (!tabTemplate) break;
        ShopTab* tab = tabTemplate(nodeTabs.get());
        if (!tab) continue;
        tab->InitType(types[i]);
        // Tabs are 240 units apart, so the third stands at x = 480. A tab the template failed to
        // make leaves its place empty, since the offset uses the list index.
        tab->transform().localPosition = {240.0f * static_cast<float>(i), 0, 0};
        tab->transform().localScale = Vector3::one();
        // The listener captures this copy by value, as it runs long after the loop has ended.
        const DressType t = types[i];
        if (tab->button) tab->button->onClick.AddListener([this, t] { OnTabTouched(t); });
        tabs[t] = tab;
    }
    if (types.empty()) return;
    // A stored number that matches no tab is caught by ShowType, which falls back to the first
    // category.
    ShowType(PlayerPrefs::HasKey(kShopTypeKey) ? static_cast<DressType>(PlayerPrefs::GetInt(kShopTypeKey))
                                              : types.front());
}

void StoreLayerManager::OnTabTouched(DressType type) {
    auto it = tabs.find(type);
    // The tab's sound and notification come before the panel switch, so observers notified
    // directly still see the old currentType.
    if (it != tabs.end() && it->second) it->second->OnClick();
    // The touched tab opens its panel; the store opens on its first tab again
    // next time, so nothing is remembered.
    ShowType(type);
}

void StoreLayerManager::ShowType(DressType type) {
    // With an empty list there is nothing to fall back to, and the type is kept as given.
    if (!tabs.count(type) && !dressTypes.empty()) type = dressTypes.front();
    // Everything is switched off before the chosen pair is switched on; the loop covers the chosen
    // panel too, so the reverse order would hide it again.
    for (auto& [t, panel] : panels) {
        if (panel) panel->SetActive(false);
        auto tab = tabs.find(t);
        if (tab != tabs.end() && tab->second) tab->second->SetSelected(false);
    }
    currentType = type;
    auto p = panels.find(type);
    if (p != panels.end() && p->second) p->second->SetActive(true);
    auto tab = tabs.find(type);
    if (tab != tabs.end() && tab->second) tab->second->SetSelected(true);
}

void StoreLayerManager::UpdateBall(int id) {
    const BallConfig* cfg = BSKGameConfig::GetBallDataWithId(id);
    // An unknown id leaves the present picture in place.
    if (!ball || !cfg) return;
    const std::string sprite = "Sprites/" + cfg->image;
    if (ball->sprite != sprite) ball->SetSprite(sprite);
}

void StoreLayerManager::TouchReturn() {
    if (auto* s = BSKSoundController::instance.get()) s->playButton();
    SceneManager::Load(kReturnScene);
}

void StoreLayerManager::ShowMessage(const std::string& msg) {
    if (auto* ui = UIController::instance.get()) ui->ShowMsgDialog(gameObject(), msg, 0);
}

void StoreLayerManager::PressAdButton() {
    if (auto* s = BSKSoundController::instance.get()) s->playButton();
    // The touch is reported whether or not an ad turns out to be available.
    EventController::rewardAdTouch(ad_key);
    AdController* ads = AdController::instance.get();
    if (ads && ads->getShopRewardedAd() && ads->isShopRewardedAdLoaded()) {
        // Once per layer, however often the button is pressed.
        const AdHandler earned = AdHandler::Bind(this, &StoreLayerManager::HandleRewardedAdWatchComplete);
        const AdHandler closed = AdHandler::Bind(this, &StoreLayerManager::HandleRewardedAdClosed);
        // Removing first relies on a newly bound handler matching an earlier one for the same
        // object and method. If handlers piled up, a single ad would report its completion more
        // than once.
        ads->removeShopRewardedAdOnUserEarnedReward(earned);
        ads->removeShopRewardedAdOnAdClosed(closed);
        ads->addShopRewardedAdOnUserEarnedReward(earned);
        ads->addShopRewardedAdOnAdClosed(closed);
        ads->ShowShopRewardedAd();
        return;
    }
    ShowMessage("ad not available");
    EventController::rewardAdCantWatch(ad_key);
}

void StoreLayerManager::HandleRewardedAdWatchComplete() {
    Log::Info("StoreLayerManager.HandleRewardedAdWatchComplete event received");
    // No coins yet: the flag is read by GrantAfterClose once the ad has closed.
    isRewardedAdFinished = true;
    EventController::rewardAdComplete(ad_key);
}

void StoreLayerManager::HandleRewardedAdClosed() {
    Log::Info("StoreLayerManager.HandleRewardedAdClosed event received");
    StartRoutine(GrantAfterClose());
}

Routine StoreLayerManager::GrantAfterClose() {
    // The short wait lets a reward event that arrives just after the close event still set the
    // flag.
    co_await WaitSeconds(0.1f);
    if (isRewardedAdFinished) {
        DataPlayer::getInstance().AddCoin(kAdCoins, BookingEventType::SHOP_REWARDED_AD, "");
        ShowMessage("Received " + std::to_string(kAdCoins) + " Coins");
    }
    // Cleared after the payout as well, so the next ad pays nothing if it is closed before its
    // reward is earned.
    isRewardedAdFinished = false;
}

}  // namespace swish
