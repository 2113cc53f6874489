#pragma once
#include <vector>

namespace swish {

// Templates of the level-wide collectables, "collect_" + code, for the
// codes the level files use: a trigger volume, a look of its own and the
// item's spin and pulse.
class CollectTemplates {
public:
    static const std::vector<int>& Codes();
    static void RegisterAll();
};

}  // namespace swish
