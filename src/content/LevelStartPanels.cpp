/*
 * Builds the start, target and booster panels under one canvas and links the first two to the
 * single booster panel.
 */
#include "content/LevelStartPanels.h"

#include "content/LevelStartTargetsView.h"
#include "level/PanelGetBooster.h"
#include "level/PanelLevelStart.h"
#include "level/PanelLevelTarget.h"
#include "platform/engine/SceneManager.h"

namespace swish {

void LevelStartPanels::RegisterTemplates() {
    LevelStartTargetsView::RegisterTemplates();
    PanelGetBoosterView::RegisterTemplates();
}

LevelStartPanels::Panels LevelStartPanels::Build(GameObject* canvas, const Actions& actions) {
    // One template stands for the whole set: if the booster button is missing, all are registered.
    if (!Templates::Exists(LevelStartTargetsView::kBoosterTemplate)) RegisterTemplates();
    Panels out;
    out.start = PanelLevelStartView::Build(canvas, {.play = actions.play, .closeStart = actions.closeStart});
    out.target = PanelLevelTargetView::Build(canvas, actions.closeTarget);
    out.booster = PanelGetBoosterView::Build(canvas, actions.closeBooster);
    // The links need the booster panel, so they wait until it is built.
    out.start.panel->panelGetBooster = out.booster.panel;
    out.target.panel->panelGetBooster = out.booster.panel;
    return out;
}

}  // namespace swish
