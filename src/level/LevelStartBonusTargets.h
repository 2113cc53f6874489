#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace swish {

class LevelConfig;
class LevelStartTargetItem;

// The bonus targets of a level on the level panels, one item each, top
// down, each worth a star.
class LevelStartBonusTargets : public Component {
public:
    std::string targetItem = "level_bonus_target_item";  // carries a LevelStartTargetItem
    std::vector<Ref<LevelStartTargetItem>> items;
    bool showProgress = false;
    int32_t offsetY = 80;  // between items

    // For the level controller's current level.
    void InitWithLevelCfg();
    void InitWithLevelCfg(const LevelConfig* cfg);
    void ShowProgress(bool on);

    void Awake() override;
};

}  // namespace swish
