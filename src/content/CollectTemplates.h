#pragma once
#include <vector>

namespace swish {

// Templates of the level-wide collectables, "collect_" + code, for the
// codes the level files use. Until the level mode brings the collectable's
// own behaviour these are STAND-INS: a look and a trigger volume of the
// right size, so that levels load and the data check holds.
class CollectTemplates {
public:
    static const std::vector<int>& Codes();
    static void RegisterAll();
};

}  // namespace swish
