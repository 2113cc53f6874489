#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/services/AdOverlay.h"

namespace swish {

class AdObject;
class BannerView;
class FullScreenAd;
class GameObject;
class Text;

// How the simulated network behaves. Loads fill at random by fillRate unless
// a pattern or a script decides; everything runs on real (unscaled) time.
struct AdNetworkSettings {
    double fillRate = 1.0;       // 0..1, chance that a load fills
    double loadLatency = 1.0;    // seconds of real time from LoadAd to its answer
    // Outcomes of successive loads of each ad unit, cycled: 'x' fails, any
    // other character fills ("oox": every third load fails). "" = fillRate.
    std::string failurePattern;
    uint64_t seed = 1;
    double showDuration = 5.0;   // seconds of real time a full-screen ad runs
    // Headless runs close a finished ad by themselves; on desktop the player
    // presses the close button.
    bool autoClose = true;
};

// The ad network SDK, simulated: there is no real network here. A
// process-wide component (created on first use, kept across scenes) that
// answers loads after their latency and runs shown ads as an overlay.
//
// The overlay and the banner are a UI tree of its own object (a top-most
// canvas "AdCanvas"): a full-screen "AdOverlay" panel that takes every
// pointer press while it shows, with "Title", "Countdown" and a "Close"
// button, and a "Banner" strip at the top. The front end draws them like any
// other UI.
class AdNetwork : public Component {
public:
    static Ref<AdNetwork> instance;
    // The instance, creating the "AdNetwork" object when there is none.
    static AdNetwork& Get();
    // Calls onComplete in a later frame (the facade ignores it).
    static void Initialize(std::function<void()> onComplete);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    const AdNetworkSettings& settings() const { return settings_; }
    void Configure(const AdNetworkSettings& settings);  // also reseeds

    // Test scripting: the next loads of unitId fill (true) or fail (false) in
    // this order, before the pattern and the fill rate are consulted.
    void ScriptLoads(const std::string& unitId, std::vector<bool> fills);
    // Answers every pending load now instead of after its latency.
    void CompleteLoadsNow();
    // Ends the ad that shows now, as if its time ran out (watched) or the
    // player closed it early (no reward).
    void FinishShowing(bool watchedToEnd);
    int loadCount(const std::string& unitId) const;  // loads answered so far
    int pendingLoads() const { return static_cast<int>(pending_.size()); }

    // The overlay model of the ad that shows.
    const AdOverlay& overlay() const { return overlay_; }
    GameObject* overlayPanel() const { return overlayPanel_.get(); }
    GameObject* bannerStrip() const { return bannerStrip_.get(); }
    void PressClose();
    // The banner that is drawn now, or none.
    std::shared_ptr<BannerView> visibleBanner() const;

private:
    friend class AdObject;
    friend class FullScreenAd;
    void RequestLoad(const std::shared_ptr<AdObject>& ad);
    void RequestShow(const std::shared_ptr<FullScreenAd>& ad);
    bool DecideFill(const std::string& unitId);
    void Answer(size_t index);
    void CloseShowing(bool rewardEarned);
    void UpdateShowing();
    void BuildUI();
    void SyncUI();

    struct PendingLoad {
        std::weak_ptr<AdObject> ad;
        double dueAt = 0;  // Time::unscaledTime()
    };
    AdNetworkSettings settings_;
    std::mt19937_64 rng_;
    std::vector<PendingLoad> pending_;
    std::map<std::string, std::vector<bool>> scripted_;
    std::map<std::string, int> loads_;
    std::vector<std::weak_ptr<BannerView>> banners_;
    std::vector<std::function<void()>> initCallbacks_;
    std::shared_ptr<FullScreenAd> showing_;
    bool openingSent_ = false;
    bool rewardSent_ = false;
    double shownFor_ = 0;  // seconds of real time
    AdOverlay overlay_;
    Ref<GameObject> overlayPanel_, closeButton_, bannerStrip_;
    Ref<Text> countdown_;
};

}  // namespace swish
