/*
 * One achievement as read from the config: its kind, icon, way of counting and ordered steps.
 */
#pragma once
#include <string>
#include <vector>

#include "config/AchieveCountType.h"
#include "config/AchieveSubConfig.h"
#include "config/AchieveType.h"

namespace swish {

struct AchieveConfig {
    AchieveType type = AchieveType::ARCADE;
    std::string icon;
    AchieveCountType countType = AchieveCountType::BIG;
    std::vector<AchieveSubConfig> subList;

    // The step at idx, or null outside the list.
    const AchieveSubConfig* getSub(int idx) const {
        if (idx < 0 || idx >= static_cast<int>(subList.size())) return nullptr;
        // Points into subList, so it is valid only until the list changes or the config goes.
        return &subList[static_cast<size_t>(idx)];
    }
};

}  // namespace swish
