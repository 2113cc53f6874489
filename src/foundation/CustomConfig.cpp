/*
 * Holds the server URL and ad unit ids as plain statics that callers read directly. The initial
 * values below and those in ResetDefaults are written out twice and must stay equal, or a reset
 * would give other settings than a fresh process.
 */
#include "foundation/CustomConfig.h"

#include "platform/engine/ProcessState.h"

namespace swish {

std::string CustomConfig::homeUrl = std::string(kDefaultServer) + kServerPath;
std::string CustomConfig::adBanner = "swish-banner";
std::string CustomConfig::adInterstitial = "swish-interstitial";
std::string CustomConfig::adRewardAd = "swish-rewarded";
std::string CustomConfig::adShopRewardAd = "swish-shop-rewarded";

namespace {
ProcessStateRegistrar g_reset([] { CustomConfig::ResetDefaults(); });

bool EndsWith(const std::string& s, const std::string& suffix) {
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}
}  // namespace

void CustomConfig::SetServer(const std::string& serverUrl) {
    // An empty URL selects the default server.
    std::string url = serverUrl.empty() ? std::string(kDefaultServer) : serverUrl;
    while (!url.empty() && url.back() == '/') url.pop_back();
    // Trailing slashes are gone by now, so a URL ending in "/quimbastage/" is recognised and the
    // path is not appended twice.
    if (!EndsWith(url, kServerPath)) url += kServerPath;
    homeUrl = url;
}

void CustomConfig::SetAdUnits(const std::string& banner, const std::string& interstitial,
                              const std::string& rewardAd, const std::string& shopRewardAd) {
    adBanner = banner;
    adInterstitial = interstitial;
    adRewardAd = rewardAd;
    adShopRewardAd = shopRewardAd;
}

void CustomConfig::ResetDefaults() {
    homeUrl = std::string(kDefaultServer) + kServerPath;
    SetAdUnits("swish-banner", "swish-interstitial", "swish-rewarded", "swish-shop-rewarded");
}

}  // namespace swish
