#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "foundation/DateTime.h"

namespace swish {

// One row of the level-progress board.
struct RankDataStageItem {
    int32_t rank = 0;
    int64_t uid = 0;
    std::string uname;
    int32_t avatarId = 1;
    int32_t stage = 0;  // level reached
    int32_t star = 0;
    std::optional<DateTime> time;
};

}  // namespace swish
