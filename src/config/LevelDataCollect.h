#pragma once
#include <cstdint>

#include "platform/engine/Math.h"

namespace swish {

// A level-wide collectable.
struct LevelDataCollect {
    int32_t templateId = 0;  // collectable code and template id
    Vector3 pos;             // layout units
    int32_t score = 1;       // points per goal of a ball that touched it
};

}  // namespace swish
