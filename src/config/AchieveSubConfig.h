#pragma once
#include <cstdint>
#include <string>

namespace swish {

// One step of an achievement.
struct AchieveSubConfig {
    int32_t idx = 0;  // position in its list, from 0
    std::string title;
    std::string desc;
    int32_t goal = 0;    // progress value that completes the step
    int32_t reward = 0;  // gems
};

}  // namespace swish
