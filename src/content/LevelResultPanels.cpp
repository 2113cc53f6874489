/*
 * Puts the panels around a play on one canvas, given or made here, by calling each panel's own
 * view with just the actions it needs. Restart and home go to both the completion and the fail
 * panel, so one function serves the two. The caller keeps the returned Panels to reach what was
 * built.
 */
#include "content/LevelResultPanels.h"

#include "content/ModeOverlays.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/RectTransform.h"

namespace swish {

GameObject* LevelResultPanels::MakeCanvas() {
    auto* rt = RectTransform::Create("CanvasLevelPanels", nullptr);
    // Taking the overlays' own constant keeps these panels on that layer if the number changes.
    rt->gameObject()->AddComponent<Canvas>()->sortingOrder = ModeOverlays::kLayersSorting;
    return rt->gameObject();
}

LevelResultPanels::Panels LevelResultPanels::Build(GameObject* canvas, const Actions& actions, const Texts& texts) {
    Panels out;
    out.canvas = canvas ? canvas : MakeCanvas();
    // Later siblings draw on top: the caption under the panels, the pause
    // panel last.
    out.winHint = LevelWinHintView::Build(out.canvas, texts.winCaption);
    out.complete = PanelLevelCompleteView::Build(out.canvas,
                                                 {.next = actions.next, .restart = actions.restart, .home = actions.home});
    out.revive = LevelRevivePanelView::Build(
        out.canvas, {.reviveGem = actions.reviveGem, .reviveAd = actions.reviveAd, .giveUp = actions.giveUp});
    out.fail = LevelFailPanelView::Build(out.canvas, {.restart = actions.restart, .home = actions.home});
    out.pause = LevelPausePanelView::Build(out.canvas,
                                           {.pauseContinue = actions.pauseContinue, .pauseQuit = actions.pauseQuit});
    return out;
}

LevelResultPanels::Panels LevelResultPanels::Build(GameObject* canvas, const Actions& actions) {
    // A default Texts brings the caption "STAGE CLEAR!".
    return Build(canvas, actions, Texts());
}

}  // namespace swish
