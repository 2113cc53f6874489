#pragma once
#include <cstdint>

namespace swish {

// Count owned of one item (booster).
struct DataItem {
    int32_t itemId = 0;
    int32_t num = 0;
};

}  // namespace swish
