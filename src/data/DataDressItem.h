#pragma once
#include <vector>

#include "data/DressType.h"

namespace swish {

// Owned items of one category, in the order they were obtained.
struct DataDressItem {
    DressType type = DressType::BALL;
    std::vector<int> ids;
};

}  // namespace swish
