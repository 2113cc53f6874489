#pragma once
#include <cstdint>
#include <map>

#include "config/AchieveType.h"
#include "data/DataAchieveItem.h"

namespace swish {

// Achievement progress: table t_achieve, one row per kind, in memory.
class DataAchieve {
public:
    static constexpr const char* KEY_NAME_ID = "id";
    static constexpr const char* KEY_NAME_PROGRESS = "progress";
    static constexpr const char* KEY_NAME_CLAIM_IDX = "claim_idx";

    static DataAchieve& getInstance();

    bool initTables();
    // Loads the table and adds a row for every catalogue kind that has none.
    bool initData();

    const DataAchieveItem* getItem(AchieveType type) const;
    // A value (BIG, SMALL) or an increment (SUM), by the kind's count type.
    bool Post(AchieveType type, int32_t valOrDelta);

    std::map<AchieveType, DataAchieveItem> items;

private:
    DataAchieve() = default;
};

}  // namespace swish
