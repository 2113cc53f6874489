#pragma once
#include <cstdint>

namespace swish {

// One pack of a booster item.
struct ItemPrice {
    int32_t num = 0;  // items in the pack
    int32_t gem = 0;  // gem price of the pack
};

}  // namespace swish
