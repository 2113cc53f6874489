/*
 * Keeps a banner, an interstitial, a rewarded ad and a store rewarded ad loaded, and decides when
 * an interstitial may appear. Awake copies the placement ids, then Start requests one ad of each
 * kind. From there events drive the cycle: a failed load schedules a retry, and a closed
 * full-screen ad leads to a new request. The rewarded ad's retry is a deadline polled by Update,
 * while the others wait in routines. Both rewarded placements stamp lastRewardedShowTime, which
 * TryShowInterstitial reads together with lastInterstitialTime.
 */
#include "ads/AdController.h"

#include <algorithm>

#include "ads/EventController.h"
#include "foundation/CustomConfig.h"
#include "platform/engine/Device.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/ProcessState.h"
#include "platform/engine/Time.h"
#include "platform/services/AdNetwork.h"
#include "platform/services/BannerView.h"
#include "platform/services/InterstitialAd.h"
#include "platform/services/RewardedAd.h"

namespace swish {

Ref<AdController> AdController::instance;
static ProcessStateRegistrar resetAdController([] { AdController::instance.reset(); });

namespace {
double Now() { return Device::monotonicSeconds(); }

// Gives the topmost ancestor, the object itself when it has no parent, and null for null.
GameObject* RootOf(GameObject* go) {
    while (go && go->parent()) go = go->parent();
    return go;
}

// First failure of a placement only, as the analytics budget wants.
void CountFailure(int& failNum, const char* placement) {
    // Counting goes on after the one reported failure because RetryDelaySeconds works from this
    // number. A successful load does not lower it, so a later failure continues with the longer
    // delay.
    ++failNum;
    if (failNum == 1) EventController::adFailToLoad(placement, 1);
}
}  // namespace

// The failure handlers raise the count before asking, so the first failure passes 1 and waits 10
// seconds. From 3 on the cap decides: a count of 4 gives 40, cut to 30.
int AdController::RetryDelaySeconds(int failCount) { return std::min(failCount * 10, 30); }

void AdController::Awake() {
    if (!instance) {
        // Holds interstitials back for the first interval of the run.
        lastInterstitialTime = lastRewardedShowTime = Now();
        // With both clocks started just above and a ratio of 1, the 90 second interstitial gap
        // outlasts the 60 second rewarded one, so it decides when the first interstitial may show.
        instance = this;
    }
    rewardedAdFailLoadNum = shopRewardedAdFailLoadNum = 0;
    // The ids must be in place before Start, since each request builds its ad object from them.
    adBanner = CustomConfig::adBanner;
    adInterstitial = CustomConfig::adInterstitial;
    adRewardAd = CustomConfig::adRewardAd;
    adShopRewardAd = CustomConfig::adShopRewardAd;
    DontDestroyOnLoad(RootOf(gameObject()));
}

// The requests do not wait for initialization to report back: its callback is empty. This is the
// only place that starts all four placements; afterwards each one renews itself from its own
// events.
void AdController::Start() {
    Log::Info("AdController.Start");
    AdNetwork::Initialize([] {});
    RequestBanner();
    RequestInterstitial();
    RequestRewardedAd();
    RequestShopRewardedAd();
}

void AdController::Update() {
    // Whole milliseconds, the remainder carried: at high frame rates a
    // truncated frame time would stop this clock.
    cntRemainderMs_ += static_cast<double>(Time::unscaledDeltaTime()) * 1000.0;
    // The cast drops the fraction, which the next line leaves in the remainder. With frames of 6.9
    // ms the first adds 6 and carries 0.9, the second sees 7.8, adds 7 and carries 0.8.
    const int32_t whole = static_cast<int32_t>(cntRemainderMs_);
    cntRemainderMs_ -= whole;
    _cntMs += whole;
    // The deadline is looked at about once a second, so a retry can start that much late: due at
    // 10000 with the last check at 9500, it starts once the clock passes 10500.
    if (_cntMs - _lastCheckMs > 1000) {
        // Zero means no retry is pending, so the first test keeps an idle clock from requesting.
        // RequestRewardedAd sets the deadline back to zero when it really starts a load.
        if (_toRequestRewardedAdTime > 0 && _cntMs >= _toRequestRewardedAdTime) RequestRewardedAd();
        _lastCheckMs = _cntMs;
    }
}

// ---- banner

void AdController::ShowBanner() {
    // Reports one of three outcomes: "err" without a banner object, "show" once a load has
    // succeeded, and "cant" when Show was called before that.
    if (!bannerView) {
        EventController::bannerAd("err");
        return;
    }
    bannerView->Show();
    EventController::bannerAd(_isBannerViewLoaded ? "show" : "cant");
}

void AdController::HideBanner() {
    if (bannerView) bannerView->Hide();
}

void AdController::RequestBanner() {
    Log::Info("AdController.RequestBanner");
    // Handlers are attached to the new view before LoadAd, so an outcome reported during that call
    // is not missed.
    bannerView = std::make_shared<BannerView>(adBanner, BannerView::Position::Top);
    bannerView->OnAdLoaded.Add(AdHandler::Bind(this, &AdController::HandleBannerLoaded));
    bannerView->OnAdFailedToLoad.Add(AdHandler::Bind(this, &AdController::HandleBannerFailedToLoad));
    bannerView->OnAdOpening.Add(AdHandler(this, "bannerOpening", [](const AdEventArgs&) {
        Log::Info("HandleBannerOpened event received");
    }));
    bannerView->OnAdClosed.Add(AdHandler(this, "bannerClosed", [](const AdEventArgs&) {
        Log::Info("HandleBannerClosed event received");
    }));
    bannerView->LoadAd();
    // A fresh banner starts hidden and waits for ShowBanner, whether it comes from Start or from a
    // retry.
    bannerView->Hide();
}

void AdController::HandleBannerLoaded() {
    _isBannerViewLoaded = true;
    Log::Info("HandleBannerLoaded event received.");
}

void AdController::HandleBannerFailedToLoad(const AdEventArgs& args) {
    Log::Info("HandleBannerFailedToLoad event received with message: " + args.message);
    CountFailure(bannerFailLoadNum, "banner");
    // The count was raised on the line before, so the first failure waits 10 seconds and the
    // second 20.
    StartRoutine(RequestBannerLater(RetryDelaySeconds(bannerFailLoadNum)));
}

Routine AdController::RequestBannerLater(int seconds) {
    LogLine() << "RequestBannerLater after " << seconds << " seconds";
    // Waits in real time, so slowing or pausing game time does not hold back the retry.
    co_await WaitRealtime(static_cast<float>(seconds));
    RequestBanner();
}

// ---- interstitial

void AdController::RequestInterstitial() {
    Log::Info("AdController.RequestInterstitial");
    auto ad = std::make_shared<InterstitialAd>(adInterstitial);
    ad->OnAdLoaded.Add(AdHandler(this, "interstitialLoaded", [](const AdEventArgs&) {
        Log::Info("HandleInterstitialLoaded event received");
    }));
    ad->OnAdFailedToLoad.Add(AdHandler::Bind(this, &AdController::HandleInterstitialFailedToLoad));
    ad->OnAdOpening.Add(AdHandler(this, "interstitialOpening", [](const AdEventArgs&) {
        Log::Info("HandleInterstitialOpened event received");
    }));
    ad->OnAdClosed.Add(AdHandler::Bind(this, &AdController::HandleInterstitialClosed));
    ad->LoadAd();
    // Storing the new ad releases the facade's hold on the previous one, which after a close is
    // the ad just shown.
    normalInterstitial = std::move(ad);
}

void AdController::HandleInterstitialFailedToLoad(const AdEventArgs& args) {
    Log::Info("HandleInterstitialFailedToLoad event received with message: " + args.message);
    CountFailure(interstitialFailLoadNum, "interstitial");
    StartRoutine(RequestInterstitialLater(RetryDelaySeconds(interstitialFailLoadNum)));
}

Routine AdController::RequestInterstitialLater(int seconds) {
    LogLine() << "RequestInterstitialLater after " << seconds << " seconds";
    co_await WaitRealtime(static_cast<float>(seconds));
    RequestInterstitial();
}

void AdController::HandleInterstitialClosed() {
    Log::Info("HandleInterstitialClosed event received");
    // Asks for the next ad at once, so it has the whole gap between interstitials to load.
    RequestInterstitial();
}

// Checks the gaps before readiness, so TOO_SOON is returned even when no ad is loaded. The ratio
// scales both gaps: 0.5 turns 90 and 60 seconds into 45 and 30, and 0 removes them. A gap that has
// just been reached counts as passed.
InterstitialResult AdController::TryShowInterstitial(bool onlyCheck, float timeGapRatio) {
    const double now = Now();
    if (now - lastInterstitialTime < interstitialInterval * static_cast<double>(timeGapRatio))
        return InterstitialResult::TOO_SOON;
    if (now - lastRewardedShowTime < rewardedInterval * static_cast<double>(timeGapRatio))
        return InterstitialResult::TOO_SOON;
    if (!normalInterstitial || !normalInterstitial->IsLoaded()) return InterstitialResult::NONE_READY;
    if (!onlyCheck) {
        normalInterstitial->Show();
        // Only a real show restarts the gap; a mere check must leave it alone, or asking would
        // postpone the next ad. With onlyCheck, SHOWN means that an ad could be shown now.
        lastInterstitialTime = now;
    }
    return InterstitialResult::SHOWN;
}

int AdController::ShowInterstitialForce() {
    if (!normalInterstitial || !normalInterstitial->IsLoaded()) return 0;
    normalInterstitial->Show();
    // A forced ad restarts the gap too, so TryShowInterstitial will not follow it straight away.
    lastInterstitialTime = Now();
    return 1;
}

// ---- rewarded ad

bool AdController::isRewardedAdLoaded() const { return rewardedAd && rewardedAd->IsLoaded(); }
bool AdController::isShopRewardedAdLoaded() const { return shopRewardedAd && shopRewardedAd->IsLoaded(); }

// True means Show was called on a loaded ad, not that the reward was earned; that arrives through
// OnUserEarnedReward.
bool AdController::ShowRewardedAd() {
    if (!isRewardedAdLoaded()) {
        Log::Info("ShowRewardedAd not loaded");
        return false;
    }
    rewardedAd->Show();
    return true;
}

bool AdController::ShowShopRewardedAd() {
    if (!isShopRewardedAdLoaded()) {
        Log::Info("ShowShopRewardedAd not loaded");
        return false;
    }
    shopRewardedAd->Show();
    return true;
}

// Can be called at any time: it does nothing while an ad is loaded or a load is running. Returning
// early also keeps the current object, and with it the handlers callers have added.
void AdController::RequestRewardedAd() {
    const bool exists = isRewardedAdLoaded();
    std::string line = "AdController.RequestRewardedAd ";
    if (exists) line += "exists ";
    if (_isRewardedAdRequesting) line += " requesting";
    Log::Info(line);
    if (exists || _isRewardedAdRequesting) return;
    _toRequestRewardedAdTime = 0;
    // Set before LoadAd, so a handler that runs during that call clears the flag and is not
    // overwritten afterwards.
    _isRewardedAdRequesting = true;
    auto ad = std::make_shared<RewardedAd>(adRewardAd);
    ad->OnAdLoaded.Add(AdHandler::Bind(this, &AdController::HandleRewardedAdLoaded));
    ad->OnAdFailedToLoad.Add(AdHandler::Bind(this, &AdController::HandleRewardedAdFailedToLoad));
    ad->OnAdOpening.Add(AdHandler::Bind(this, &AdController::HandleRewardedAdOpening));
    ad->OnAdFailedToShow.Add(AdHandler::Bind(this, &AdController::HandleRewardedAdFailedToShow));
    ad->OnAdClosed.Add(AdHandler::Bind(this, &AdController::HandleRewardedAdClosed));
    // Stored before loading, so handlers already find the new ad here. Replacing a failed ad also
    // drops the handlers callers had put on it.
    rewardedAd = ad;
    ad->LoadAd();
}

void AdController::HandleRewardedAdLoaded() {
    _isRewardedAdRequesting = false;
    Log::Info("HandleRewardedAdLoaded event received");
}

void AdController::HandleRewardedAdFailedToLoad(const AdEventArgs& args) {
    // Must be cleared on failure as well as on success, or the retry would take the load as still
    // running and return.
    _isRewardedAdRequesting = false;
    Log::Info("HandleRewardedAdFailedToLoad event received with message: " + args.message);
    CountFailure(rewardedAdFailLoadNum, "reward");
    // The deadline is on the _cntMs clock: a second failure at 125000 gives 145000. Update makes
    // the request when that time has come.
    _toRequestRewardedAdTime = _cntMs + RetryDelaySeconds(rewardedAdFailLoadNum) * 1000;
    LogLine() << "_toRequestRewardedAdTime: " << _toRequestRewardedAdTime;
}

void AdController::HandleRewardedAdOpening() {
    Log::Info("HandleRewardedAdOpening event received");
    // Stamped when the ad opens, not when Show is called, so an ad that never opens does not hold
    // back interstitials.
    lastRewardedShowTime = Now();
}

void AdController::HandleRewardedAdFailedToShow(const AdEventArgs& args) {
    Log::Info("HandleRewardedAdFailedToShow event received with message: " + args.message);
}

void AdController::HandleRewardedAdClosed() {
    Log::Info("HandleRewardedAdClosed event received");
    // Drops every handler registered on it; the network keeps the object
    // alive until this event has reached all of them.
    rewardedAd.reset();
    // During the pause rewardedAd is empty and isRewardedAdLoaded is false. If another request
    // starts in that second, the delayed one finds it running or loaded and returns.
    StartRoutine(RequestRewardedAdAfterClose());
}

Routine AdController::RequestRewardedAdAfterClose() {
    co_await WaitRealtime(1.0f);
    RequestRewardedAd();
}

// ---- store rewarded ad

void AdController::RequestShopRewardedAd() {
    // Unlike RequestRewardedAd, each call builds a new ad and replaces the stored one, whatever
    // its state. Here it runs at start, after a failed load and after a close.
    Log::Info("AdController.RequestShopRewardedAd");
    auto ad = std::make_shared<RewardedAd>(adShopRewardAd);
    ad->OnAdLoaded.Add(AdHandler(this, "shopLoaded", [](const AdEventArgs&) {
        Log::Info("HandleShopRewardedAdLoaded event received");
    }));
    ad->OnAdFailedToLoad.Add(AdHandler::Bind(this, &AdController::HandleShopRewardedAdFailedToLoad));
    ad->OnAdOpening.Add(AdHandler::Bind(this, &AdController::HandleShopRewardedAdOpening));
    ad->OnAdFailedToShow.Add(AdHandler(this, "shopFailedToShow", [](const AdEventArgs& a) {
        Log::Info("HandleShopRewardedAdFailedToShow event received with message: " + a.message);
    }));
    ad->OnAdClosed.Add(AdHandler::Bind(this, &AdController::HandleShopRewardedAdClosed));
    shopRewardedAd = ad;
    ad->LoadAd();
}

void AdController::HandleShopRewardedAdFailedToLoad(const AdEventArgs& args) {
    Log::Info("HandleShopRewardedAdFailedToLoad event received with message: " + args.message);
    CountFailure(shopRewardedAdFailLoadNum, "reward_shop");
    StartRoutine(RequestShopRewardedAdLater(RetryDelaySeconds(shopRewardedAdFailLoadNum)));
}

Routine AdController::RequestShopRewardedAdLater(int seconds) {
    LogLine() << "RequestShopRewardedAdLater after " << seconds << " seconds";
    co_await WaitRealtime(static_cast<float>(seconds));
    RequestShopRewardedAd();
}

void AdController::HandleShopRewardedAdOpening() {
    Log::Info("HandleShopRewardedAdOpening event received");
    // The same clock as for the other rewarded ad, so either one holds back the next interstitial.
    lastRewardedShowTime = Now();
}

void AdController::HandleShopRewardedAdClosed() {
    Log::Info("HandleShopRewardedAdClosed event received");
    shopRewardedAd.reset();
    // Follows at once, without the one second pause of the other rewarded ad.
    RequestShopRewardedAd();
}

// ---- caller handlers: they live and die with the ad object

void AdController::addRewardedAdOnUserEarnedReward(const AdHandler& h) {
    Log::Info("AdController.addRewardedAdOnUserEarnedReward");
    // The handler goes on the current ad only. With no ad it is dropped without a sign to the
    // caller, and after a replacement it has to be added again.
    if (rewardedAd) rewardedAd->OnUserEarnedReward.Add(h);
}
void AdController::removeRewardedAdOnUserEarnedReward(const AdHandler& h) {
    Log::Info("AdController.removeRewardedAdOnUserEarnedReward");
    // With no ad there is nothing to undo, since its handlers went with it.
    if (rewardedAd) rewardedAd->OnUserEarnedReward.Remove(h);
}
void AdController::addRewardedAdOnAdClosed(const AdHandler& h) {
    Log::Info("AdController.addRewardedAdOnAdClosed");
    // The facade's own closed handler is on the same event and empties rewardedAd, so a caller's
    // handler should not count on finding the ad there.
    if (rewardedAd) rewardedAd->OnAdClosed.Add(h);
}
void AdController::removeRewardedAdOnAdClosed(const AdHandler& h) {
    Log::Info("AdController.removeRewardedAdOnAdClosed");
    if (rewardedAd) rewardedAd->OnAdClosed.Remove(h);
}
void AdController::addShopRewardedAdOnUserEarnedReward(const AdHandler& h) {
    Log::Info("AdController.addShopRewardedAdOnUserEarnedReward");
    // The store ad keeps its own handlers, apart from those of the other rewarded ad. Closing it
    // brings in a new object at once, which starts without any caller's handlers.
    if (shopRewardedAd) shopRewardedAd->OnUserEarnedReward.Add(h);
}
void AdController::removeShopRewardedAdOnUserEarnedReward(const AdHandler& h) {
    Log::Info("AdController.removeShopRewardedAdOnUserEarnedReward");
    if (shopRewardedAd) shopRewardedAd->OnUserEarnedReward.Remove(h);
}
void AdController::addShopRewardedAdOnAdClosed(const AdHandler& h) {
    Log::Info("AdController.addShopRewardedAdOnAdClosed");
    if (shopRewardedAd) shopRewardedAd->OnAdClosed.Add(h);
}
void AdController::removeShopRewardedAdOnAdClosed(const AdHandler& h) {
    Log::Info("AdController.removeShopRewardedAdOnAdClosed");
    if (shopRewardedAd) shopRewardedAd->OnAdClosed.Remove(h);
}

}  // namespace swish
