/*
 * Builds the stage label from the shared level controller's loaded config on enable.
 */
#include "level/LevelFailPanel.h"

#include <string>

#include "config/LevelConfig.h"
#include "level/LevelController.h"
#include "platform/engine/ui/Text.h"

namespace swish {

void LevelFailPanel::OnEnable() {
    Text* t = stageText.get();
    auto* lc = LevelController::instance.get();
    // If any of these is missing, the label keeps its previous text.
    if (!t || !lc || !lc->LevelCfg()) return;
    const LevelConfig& cfg = *lc->LevelCfg();
    t->SetText("Stage " + std::to_string(cfg.chapter) + "-" + std::to_string(cfg.levelInChapter));
}

}  // namespace swish
