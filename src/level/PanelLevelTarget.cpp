/*
 * Rebuilds the booster buttons and target lists on each enable, so the counts shown are those of
 * that moment.
 */
#include "level/PanelLevelTarget.h"

#include "level/LevelBooster.h"
#include "level/LevelController.h"
#include "level/LevelStartBonusTargets.h"
#include "level/LevelStartTargets.h"
#include "level/PanelGetBooster.h"
#include "level/PanelLevelStart.h"

namespace swish {

void PanelLevelTarget::InitWithLevelCfg(const LevelConfig& config) {
    PanelLevelStart::MakeBoosterButtons(config, nodeBoosters.get(), boosterTemplate, panelGetBooster.get(),
                                        _boosterItems);
}

void PanelLevelTarget::OnEnable() {
    const LevelController* lc = LevelController::instance.get();
    const LevelConfig* cfg = lc ? lc->LevelCfg() : nullptr;
    if (cfg) InitWithLevelCfg(*cfg);
    // Passed on even when null, which empties the lists instead of leaving an old level's targets.
    if (nodeTargets) nodeTargets->InitWithLevelCfg(cfg);
    if (nodeBonus) nodeBonus->InitWithLevelCfg(cfg);
}

void PanelLevelTarget::Start() {
    // Once is enough: the lists keep the flag and give it to items of later rebuilds.
    if (nodeTargets) nodeTargets->ShowProgress(true);
    if (nodeBonus) nodeBonus->ShowProgress(true);
}

}  // namespace swish
