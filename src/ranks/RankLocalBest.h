#pragma once
#include <cstdint>

#include "foundation/DateTime.h"

namespace swish {

// A score the player has just made, merged into the boards until it
// expires (device clock).
struct RankLocalBest {
    int32_t score = 0;
    DateTime expireLocal;
};

}  // namespace swish
