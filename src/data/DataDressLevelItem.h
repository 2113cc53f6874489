#pragma once
#include <vector>

namespace swish {

// Owned items of one category in one scene level.
struct DataDressLevelItem {
    int level = 0;
    std::vector<int> ids;
};

}  // namespace swish
