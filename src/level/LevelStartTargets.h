#pragma once
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace swish {

class LevelConfig;
class LevelStartTargetItem;

// The main target of a level on the level panels: one item.
class LevelStartTargets : public Component {
public:
    std::string targetItem = "level_target_item";  // carries a LevelStartTargetItem
    std::vector<Ref<LevelStartTargetItem>> items;
    bool showProgress = false;

    // For the level controller's current level.
    void InitWithLevelCfg();
    void InitWithLevelCfg(const LevelConfig* cfg);
    void ShowProgress(bool on);

    void Awake() override;
};

}  // namespace swish
