/*
 * Carries one row of the attempt log out of the database: DataLevelsTry::QueryOneForUpload fills
 * it column by column, and changing it writes nothing back.
 */
#pragma once
#include <cstdint>
#include <string>

#include "foundation/DateTime.h"

namespace swish {

// One play attempt as read back from t_level_try.
struct DataLevelTry {
    int64_t id = 0;
    // 0 until DataLevelsTry::UpdateServerId stores an id; only rows with 0 here are picked for
    // upload.
    int64_t serverId = 0;
    int32_t level = 0;
    int32_t pass = 0;
    int32_t score = 0;
    std::string boosters;
    int32_t interAd = 0;
    int32_t reviveNum = 0;
    int32_t reviveAd = 0;
    int32_t reviveGem = 0;
    int32_t reviveCant = 0;
    int32_t shoot = 0;
    int32_t goal = 0;
    int32_t remain = 0;
    int32_t gem = 0;
    int32_t coin = 0;
    DateTime startTimeLocal;
    DateTime endTimeLocal;
    DateTime startTime;
    DateTime endTime;
    std::string replay;
    std::string checksum;
    std::string ver;
    bool shouldUpload = false;
};

}  // namespace swish
