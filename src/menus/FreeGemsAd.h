#pragma once
#include "menus/FreeGemRefs.h"
#include "platform/engine/Routine.h"

namespace swish {

class Component;

// The home's free gems for a store rewarded ad: the button shown while the
// ad is ready, the confirmation, the reward paid once per ad and the gems
// flying to the purse. Its routine and ad handlers belong to the host
// component (the home controller), so they end with it.
class FreeGemsAd {
public:
    FreeGemsAd(Component& host, FreeGemRefs& refs) : host_(host), r_(refs) {}

    // Every frame: the button shows exactly while the store ad is loaded.
    void Update();
    void touchWatchAd();
    void watchAd();

private:
    void HandleRewardedAdWatchComplete();
    void HandleRewardedAdClosed();
    Routine RewardedClosedLater();

    Component& host_;
    FreeGemRefs& r_;
};

}  // namespace swish
