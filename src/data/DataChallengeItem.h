/*
 * In-memory copy of one challenge row; the zero defaults of progress and claimIdx describe a fresh
 * challenge.
 */
#pragma once
#include <cstdint>

#include "data/ChallengeType.h"

namespace swish {

struct DataChallengeItem {
    int64_t id = 0;
    ChallengeType type = ChallengeType::SINGLE;
    int32_t cfgId = 0;
    int32_t condition = 0;
    int32_t target = 0;
    int32_t progress = 0;
    int32_t claimIdx = 0;
    int32_t rewardGem = 0;
};

}  // namespace swish
