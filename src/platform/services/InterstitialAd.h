/*
 * A full-screen ad that reports itself to FullScreenAd as the interstitial kind.
 */
#pragma once
#include "platform/services/FullScreenAd.h"

namespace swish {

class InterstitialAd : public FullScreenAd {
public:
    explicit InterstitialAd(std::string unitId) : FullScreenAd(Kind::Interstitial, std::move(unitId)) {}
};

}  // namespace swish
