/*
 * Shows a level's main target as a single item, instantiated from a template under this object and
 * filled from the config. Awake builds it for the level controller's current level; a caller may
 * build it again for a config of its own, which replaces the earlier item.
 */
#include "level/LevelStartTargets.h"

#include "config/BSKGameConfig.h"
#include "level/LevelController.h"
#include "level/LevelStartTargetItem.h"
#include "platform/engine/SceneManager.h"

namespace swish {

void LevelStartTargets::Awake() { InitWithLevelCfg(); }

void LevelStartTargets::InitWithLevelCfg() {
    const LevelController* lc = LevelController::instance.get();
    InitWithLevelCfg(lc ? BSKGameConfig::GetLevelConfig(lc->_level) : nullptr);
}

void LevelStartTargets::InitWithLevelCfg(const LevelConfig* cfg) {
    for (const auto& c : gameObject()->children()) Destroy(c.get());
    items.clear();
    if (!cfg) return;
    GameObject* o = Templates::Instantiate(targetItem, gameObject());
    if (!o) return;
    o->transform.localScale = Vector3::one();
    o->transform.localPosition = Vector3::zero();
    if (auto* item = o->GetComponent<LevelStartTargetItem>()) {
        item->Init(cfg->target, showProgress);
        items.emplace_back(item);
    }
}

void LevelStartTargets::ShowProgress(bool on) {
    // Kept as well as passed on, so an item built later starts with the same setting.
    showProgress = on;
    for (const auto& i : items)
        if (i) i->ShowProgress(on);
}

}  // namespace swish
