/*
 * A plain value record without behaviour. A query that reads only some of the columns leaves the
 * other fields at the defaults given here, so a 0 or an empty string can mean "not read" as well
 * as "stored so".
 */
#pragma once
#include <cstdint>
#include <string>

#include "foundation/DateTime.h"

namespace swish {

// One mini-game play as read back from t_mini_game.
struct DataMiniGameItem {
    int64_t id = 0;
    int64_t serverId = 0;
    int64_t uid = 0;
    int64_t deviceId = 0;
    int32_t level = 0;
    int32_t score = 0;
    int32_t stage = 0;
    std::string boosters;
    int32_t interAd = 0;
    int32_t reviveNum = 0;
    int32_t reviveAd = 0;
    int32_t reviveGem = 0;
    int32_t reviveCant = 0;
    int32_t shoot = 0;
    int32_t goal = 0;
    int32_t remain = 0;
    int32_t ballState = 0;
    std::string replay;
    DateTime startTimeLocal;
    DateTime endTimeLocal;
    DateTime startTime;
    DateTime endTime;
    std::string note;
    std::string version;
    std::string checksum;
    int32_t upload = 0;
};

}  // namespace swish
