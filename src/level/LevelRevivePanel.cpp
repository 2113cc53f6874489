/*
 * Picks the titles by the limit that ended play, the contents by the limits in the level's config.
 */
#include "level/LevelRevivePanel.h"

#include "config/LevelConfig.h"
#include "level/LevelController.h"

namespace swish {

namespace {
void SetShown(const Ref<GameObject>& o, bool on) {
    if (GameObject* g = o.get()) g->SetActive(on);
}
}  // namespace

// endLimitType must be set before this call; NONE hides both titles.
void LevelRevivePanel::Show() {
    auto* lc = LevelController::instance.get();
    if (!lc) return;
    LevelLimitType end = lc->endLimitType;
    SetShown(titleBall, end == LevelLimitType::MISS);
    SetShown(titleTime, end == LevelLimitType::TIME);
    const LevelConfig* cfg = lc->LevelCfg();
    // A null config hides both contents.
    SetShown(contentTime, cfg && cfg->isLimitTime());
    SetShown(contentSite, cfg && cfg->isLimitSite());
}

}  // namespace swish
