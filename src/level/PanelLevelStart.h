#pragma once
#include <cstdint>
#include <map>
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

// The panel before a level: its target, its bonus targets and the booster
// buttons the player may switch on for it.
class PanelLevelStart : public Component {
public:
    Ref<PanelGetBooster> panelGetBooster;
    Ref<GameObject> nodeBoosters;                  // parent of the booster buttons
    std::string boosterTemplate = "level_booster";  // carries a LevelBooster
    Ref<LevelStartTargets> nodeTargets;
    Ref<LevelStartBonusTargets> nodeBonus;
    std::vector<Ref<LevelBooster>> _boosterItems;

    // Booster buttons and target lists for the level. Returns true.
    bool InitWithLevelCfg(const LevelConfig& config);
    // Item id -> 1 for every booster switched on.
    std::map<int32_t, int32_t> getActiveBoosters() const;

    // The boosters a level offers, in button order: extra time on a timed
    // level, extra balls on a level with a miss limit.
    static std::vector<int32_t> OfferedBoosters(const LevelConfig& config);
    // Rebuilds the row of booster buttons under node (shared with the
    // target panel); x = 17 + 115 i.
    static void MakeBoosterButtons(const LevelConfig& config, GameObject* node, const std::string& templ,
                                   PanelGetBooster* panel, std::vector<Ref<LevelBooster>>& out);

    void Start() override;
};

}  // namespace swish
