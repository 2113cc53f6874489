#pragma once
#include <cstdint>

namespace swish {

// Balls of one kind in a level's tray.
struct LevelDataBall {
    int32_t ballId = 0;
    int32_t num = 1;    // how many
    int32_t score = 1;  // points per goal
};

}  // namespace swish
