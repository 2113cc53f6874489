#pragma once
#include "platform/services/FullScreenAd.h"

namespace swish {

// A full-screen ad that pays a reward when watched to the end; closed early,
// it earns nothing.
class RewardedAd : public FullScreenAd {
public:
    explicit RewardedAd(std::string unitId) : FullScreenAd(Kind::Rewarded, std::move(unitId)) {}

    AdEvent OnUserEarnedReward;  // rewardType, rewardAmount
};

}  // namespace swish
