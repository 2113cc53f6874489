#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "ads/InterstitialResult.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/services/AdHandler.h"

namespace swish {

class BannerView;
class InterstitialAd;
class RewardedAd;

// The one facade between the game and the ad network: keeps a banner, an
// interstitial, a rewarded ad and the store's rewarded ad loaded, retries
// failed loads with a growing delay and gates interstitials.
//
// Callers register their handlers with AdHandler::Bind(this, &Class::Method):
// a handler whose owner is destroyed is skipped, and every handler goes away
// with the ad object it was registered on (closing an ad drops the object).
class AdController : public Component {
public:
    static Ref<AdController> instance;

    // Seconds between two interstitials, and between a rewarded ad starting
    // and the next interstitial: about one interstitial per minute and a half
    // of play, and none right after the player chose to watch an ad.
    int interstitialInterval = 90;
    int rewardedInterval = 60;

    int bannerFailLoadNum = 0;
    int interstitialFailLoadNum = 0;
    int rewardedAdFailLoadNum = 0;
    int shopRewardedAdFailLoadNum = 0;
    // Seconds on the monotonic clock (Device::monotonicSeconds), so setting
    // the device clock back or forth does not move the gaps.
    double lastInterstitialTime = 0;
    double lastRewardedShowTime = 0;

    std::string adBanner, adInterstitial, adRewardAd, adShopRewardAd;

    std::shared_ptr<BannerView> bannerView;
    std::shared_ptr<InterstitialAd> normalInterstitial;
    std::shared_ptr<RewardedAd> rewardedAd;
    std::shared_ptr<RewardedAd> shopRewardedAd;

    bool _isRewardedAdRequesting = false;
    bool _isBannerViewLoaded = false;
    int32_t _toRequestRewardedAdTime = 0;  // ms on _cntMs; 0 = no retry pending
    int32_t _cntMs = 0;                    // ms of real time since Start
    int32_t _lastCheckMs = 0;

    void Awake() override;
    void Start() override;
    void Update() override;

    void ShowBanner();
    void HideBanner();
    // The gaps are multiplied by timeGapRatio; never NO_FACADE.
    InterstitialResult TryShowInterstitial(bool onlyCheck, float timeGapRatio);
    // Ignores the gaps: 1 when one was ready and shown, else 0.
    int ShowInterstitialForce();

    bool isRewardedAdLoaded() const;
    bool isShopRewardedAdLoaded() const;
    bool ShowRewardedAd();
    bool ShowShopRewardedAd();
    // The current ad objects (may be empty). Compare ads by serial(); do not
    // keep them: the facade replaces them as they close.
    std::shared_ptr<RewardedAd> getRewardedAd() const { return rewardedAd; }
    std::shared_ptr<RewardedAd> getShopRewardedAd() const { return shopRewardedAd; }

    void addRewardedAdOnUserEarnedReward(const AdHandler& h);
    void removeRewardedAdOnUserEarnedReward(const AdHandler& h);
    void addRewardedAdOnAdClosed(const AdHandler& h);
    void removeRewardedAdOnAdClosed(const AdHandler& h);
    void addShopRewardedAdOnUserEarnedReward(const AdHandler& h);
    void removeShopRewardedAdOnUserEarnedReward(const AdHandler& h);
    void addShopRewardedAdOnAdClosed(const AdHandler& h);
    void removeShopRewardedAdOnAdClosed(const AdHandler& h);

    void RequestBanner();
    void RequestInterstitial();
    void RequestRewardedAd();
    void RequestShopRewardedAd();

    // Seconds of real time before retrying a placement after its n-th failed
    // load: 10, 20, then 30 for every later failure.
    static int RetryDelaySeconds(int failCount);

private:
    void HandleBannerLoaded();
    void HandleBannerFailedToLoad(const AdEventArgs& args);
    void HandleInterstitialFailedToLoad(const AdEventArgs& args);
    void HandleInterstitialClosed();
    void HandleRewardedAdLoaded();
    void HandleRewardedAdFailedToLoad(const AdEventArgs& args);
    void HandleRewardedAdOpening();
    void HandleRewardedAdFailedToShow(const AdEventArgs& args);
    void HandleRewardedAdClosed();
    void HandleShopRewardedAdFailedToLoad(const AdEventArgs& args);
    void HandleShopRewardedAdOpening();
    void HandleShopRewardedAdClosed();
    Routine RequestBannerLater(int seconds);
    Routine RequestInterstitialLater(int seconds);
    Routine RequestShopRewardedAdLater(int seconds);
    Routine RequestRewardedAdAfterClose();
    double cntRemainderMs_ = 0;  // fraction of a millisecond not yet in _cntMs
};

}  // namespace swish
