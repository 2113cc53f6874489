#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/services/AdEvent.h"

namespace swish {

// Base of the simulated ad network's ad objects. The loaded flag and the
// events are driven by AdNetwork on the main thread: loads and shows answer
// in later frames, a refused show at once.
class AdObject : public std::enable_shared_from_this<AdObject> {
public:
    enum class Kind { Banner, Interstitial, Rewarded };

    AdObject(Kind kind, std::string unitId);
    virtual ~AdObject() = default;
    AdObject(const AdObject&) = delete;
    AdObject& operator=(const AdObject&) = delete;

    Kind kind() const { return kind_; }
    const std::string& unitId() const { return unitId_; }
    // Unique per object for the process: compare ads by this, never by address.
    uint64_t serial() const { return serial_; }
    bool IsLoaded() const { return loaded_; }
    bool isLoading() const { return loading_; }
    // Asks the network for an ad; OnAdLoaded or OnAdFailedToLoad follows in a
    // later frame. A second call while one is in flight is ignored.
    void LoadAd();
    // No further events; a pending load is dropped.
    void Destroy();
    bool destroyed() const { return destroyed_; }

    AdEvent OnAdLoaded;
    AdEvent OnAdFailedToLoad;  // message: the network's reason
    AdEvent OnAdOpening;
    AdEvent OnAdClosed;

private:
    friend class AdNetwork;
    Kind kind_;
    std::string unitId_;
    uint64_t serial_ = 0;
    bool loaded_ = false;
    bool loading_ = false;
    bool destroyed_ = false;
};

}  // namespace swish
