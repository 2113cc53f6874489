#pragma once
#include "platform/services/AdObject.h"

namespace swish {

// An interstitial or rewarded ad: shown once per load, as a full-screen
// overlay (AdOverlay) that the network runs until it closes.
class FullScreenAd : public AdObject {
public:
    using AdObject::AdObject;
    // Shows the loaded ad; OnAdOpening follows, OnAdClosed when it ends. An
    // ad that is not loaded, or a second ad while one shows, answers with
    // OnAdFailedToShow instead.
    void Show();
    bool isShowing() const { return showing_; }

    AdEvent OnAdFailedToShow;  // message: why

private:
    friend class AdNetwork;
    bool showing_ = false;
};

}  // namespace swish
