#pragma once
#include <cstdint>

namespace swish {

// A chapter level passed at least once: best score and most stars.
struct DataLevel {
    int32_t level = 0;
    int32_t score = 0;
    int32_t num = 0;
};

}  // namespace swish
