/*
 * Builds a column of target items, one per bonus target in a level config, and hands each its
 * target and the current progress flag. A rebuild first destroys the old children and forgets the
 * old refs, so a null config leaves the column empty.
 */
#include "level/LevelStartBonusTargets.h"

#include "config/BSKGameConfig.h"
#include "level/LevelController.h"
#include "level/LevelStartTargetItem.h"
#include "platform/engine/SceneManager.h"

namespace swish {

void LevelStartBonusTargets::Awake() { InitWithLevelCfg(); }

void LevelStartBonusTargets::InitWithLevelCfg() {
    const LevelController* lc = LevelController::instance.get();
    InitWithLevelCfg(lc ? BSKGameConfig::GetLevelConfig(lc->_level) : nullptr);
}

void LevelStartBonusTargets::InitWithLevelCfg(const LevelConfig* cfg) {
    for (const auto& c : gameObject()->children()) Destroy(c.get());
    items.clear();
    if (!cfg) return;
    for (size_t a = 0; a < cfg->bonusTargets.size(); ++a) {
        GameObject* o = Templates::Instantiate(targetItem, gameObject());
        if (!o) return;
        o->transform.localScale = Vector3::one();
        // Rows go downwards: with offsetY at 80 the third target, a = 2, sits at y = -160.
        o->transform.localPosition = {0, -static_cast<float>(a) * static_cast<float>(offsetY), 0};
        if (auto* item = o->GetComponent<LevelStartTargetItem>()) {
            item->Init(cfg->bonusTargets[a], showProgress);
            items.emplace_back(item);
        }
    }
}

void LevelStartBonusTargets::ShowProgress(bool on) {
    showProgress = on;
    for (const auto& i : items)
        if (i) i->ShowProgress(on);
}

}  // namespace swish
