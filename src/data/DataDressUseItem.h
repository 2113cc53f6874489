#pragma once
#include <map>

#include "data/DressType.h"

namespace swish {

// Item in use of one category per scene level (level 0: every level).
struct DataDressUseItem {
    DressType type = DressType::BALL;
    std::map<int, int> levels;  // level -> dress id

    // The id stored for exactly that level, 0 when none.
    int getDress(int level) const {
        auto it = levels.find(level);
        return it == levels.end() ? 0 : it->second;
    }
};

}  // namespace swish
