#pragma once
#include <string>

namespace swish {

// Deployment settings: the game server's base URL and the ad unit ids. The
// app sets them from its command line and settings before the game starts;
// each new Engine restores the defaults.
class CustomConfig {
public:
    // Every server request is homeUrl followed by the endpoint path.
    static std::string homeUrl;
    static std::string adBanner;
    static std::string adInterstitial;
    static std::string adRewardAd;
    static std::string adShopRewardAd;

    static constexpr const char* kServerPath = "/quimbastage";
    static constexpr const char* kDefaultServer = "http://127.0.0.1:8080";

    // --server URL: scheme and host (and port), with or without the game's
    // path; homeUrl becomes that server followed by "/quimbastage".
    static void SetServer(const std::string& serverUrl);
    static void SetAdUnits(const std::string& banner, const std::string& interstitial, const std::string& rewardAd,
                           const std::string& shopRewardAd);
    static void ResetDefaults();
};

}  // namespace swish
