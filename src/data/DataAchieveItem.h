/*
 * Holds one t_achieve row in memory, starting with nothing counted.
 */
#pragma once
#include <cstdint>

#include "config/AchieveType.h"

namespace swish {

struct DataAchieveItem {
    AchieveType type = AchieveType::ARCADE;
    int32_t progress = 0;
    int32_t claimIdx = 0;
};

}  // namespace swish
