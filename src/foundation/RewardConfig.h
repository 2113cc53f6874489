#pragma once
#include <vector>

#include "foundation/RewardItemConfig.h"

namespace swish {

// The ordered reward items handed to the gift panel.
struct RewardConfig {
    std::vector<RewardItemConfig> rewardItems;
    void Add(const RewardItemConfig& item) { rewardItems.push_back(item); }
};

}  // namespace swish
