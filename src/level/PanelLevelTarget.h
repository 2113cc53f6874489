#pragma once
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace swish {

class LevelBooster;
class LevelConfig;
class LevelStartBonusTargets;
class LevelStartTargets;
class PanelGetBooster;

// The panel shown during play (the game paused): the level's targets with
// the progress made and a check mark on each one reached, and the booster
// buttons.
class PanelLevelTarget : public Component {
public:
    Ref<PanelGetBooster> panelGetBooster;
    Ref<GameObject> nodeBoosters;
    std::string boosterTemplate = "level_booster";
    Ref<LevelStartTargets> nodeTargets;
    Ref<LevelStartBonusTargets> nodeBonus;
    std::vector<Ref<LevelBooster>> _boosterItems;

    // The booster buttons for the level.
    void InitWithLevelCfg(const LevelConfig& config);

    // Rebuilt from the level controller's level each time it shows.
    void OnEnable() override;
    void Start() override;
};

}  // namespace swish
