#pragma once
#include <cstdint>

namespace swish {

// A machine offered for a scene level.
struct LevelMachineConfig {
    int32_t id = 0;          // machine id
    int32_t levelLimit = 0;
    int32_t price = 0;
};

}  // namespace swish
