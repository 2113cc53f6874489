#pragma once
#include <cstdint>

namespace swish {

// Answers of the interstitial gate; the values are stored in the try
// record's "inter_ad" and sent with the analytics event.
enum class InterstitialResult : int32_t {
    SHOWN = 1,       // one was ready (and, unless only checking, shown)
    NONE_READY = 2,
    TOO_SOON = 3,    // inside the gap after the last interstitial or rewarded ad
    NO_FACADE = 8,   // the scene has no ad facade to ask
};

}  // namespace swish
