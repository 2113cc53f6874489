/*
 * Prepares the panel shown before a level: a row of booster buttons chosen by the level's limits,
 * then both target lists. The button builder is static and takes its parent, template and output
 * list as arguments, so another panel can share it. Which boosters are on isn't stored here;
 * getActiveBoosters asks the buttons at each call.
 */
#include "level/PanelLevelStart.h"

#include "config/LevelConfig.h"
#include "foundation/Const.h"
#include "level/LevelBooster.h"
#include "level/LevelStartBonusTargets.h"
#include "level/LevelStartTargets.h"
#include "level/PanelGetBooster.h"
#include "platform/engine/SceneManager.h"

namespace swish {

std::vector<int32_t> PanelLevelStart::OfferedBoosters(const LevelConfig& config) {
    std::vector<int32_t> ids;
    // The two checks are independent: a level with both limits offers both boosters, one with
    // neither gets an empty row.
    if (config.isLimitTime()) ids.push_back(Const::ITEM_ID_BOOSTER_TIME);
    if (config.isLimitMiss()) ids.push_back(Const::ITEM_ID_BOOSTER_BALL);
    return ids;
}

void PanelLevelStart::MakeBoosterButtons(const LevelConfig& config, GameObject* node, const std::string& templ,
                                         PanelGetBooster* panel, std::vector<Ref<LevelBooster>>& out) {
    // Cleared before the node check, so a caller without a node doesn't keep buttons of an earlier
    // level.
    out.clear();
    if (!node) return;
    for (const auto& c : node->children()) Destroy(c.get());
    const std::vector<int32_t> ids = OfferedBoosters(config);
    for (size_t i = 0; i < ids.size(); ++i) {
        GameObject* o = Templates::Instantiate(templ, node);
        if (!o) return;
        o->transform.localScale = Vector3::one();
        // The first button sits at x = 17, the second at 132.
        o->transform.localPosition = {17 + 115 * static_cast<float>(i), 0, 0};
        if (auto* b = o->GetComponent<LevelBooster>()) {
            b->InitWithId(ids[i], panel);
            out.emplace_back(b);
        }
    }
}

void PanelLevelStart::Start() {
    if (panelGetBooster) panelGetBooster->gameObject()->SetActive(false);
}

bool PanelLevelStart::InitWithLevelCfg(const LevelConfig& config) {
    MakeBoosterButtons(config, nodeBoosters.get(), boosterTemplate, panelGetBooster.get(), _boosterItems);
    if (nodeTargets) nodeTargets->InitWithLevelCfg(&config);
    if (nodeBonus) nodeBonus->InitWithLevelCfg(&config);
    return true;
}

std::map<int32_t, int32_t> PanelLevelStart::getActiveBoosters() const {
    std::map<int32_t, int32_t> active;
    // Boosters that are off are left out, not mapped to 0, so a lookup must allow for a missing
    // id.
    for (const auto& b : _boosterItems)
        if (b && b->IsUse()) active[b->ItemId()] = 1;
    return active;
}

}  // namespace swish
