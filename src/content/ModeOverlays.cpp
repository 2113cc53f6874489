/*
 * Assembles a mode's overlay UI by running each view's builder in turn and gathering the returned
 * objects into one Layers struct. Results feed forward: the pause layer goes into the in-play
 * controls, whose node then goes into the covers. No state is kept between calls, so each call
 * makes a new canvas.
 */
#include "content/ModeOverlays.h"

#include "content/BSKCountDownLayerView.h"
#include "content/BSKPauseLayerView.h"
#include "content/BSKReviveLayerView.h"
#include "content/BSKSingleOverLayerView.h"
#include "content/GameUIControllerView.h"
#include "content/PanelCover.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/RectTransform.h"
#include "scenes/BSKUIManager.h"

namespace swish {

ModeOverlays::Layers ModeOverlays::Build(GameObject* playCanvas, const Texts& texts, const Actions& actions) {
    Layers out;
    auto* rt = RectTransform::Create("CanvasLayers", nullptr);
    rt->gameObject()->AddComponent<Canvas>()->sortingOrder = kLayersSorting;
    GameObject* canvas = rt->gameObject();
    canvas->AddComponent<BSKUIManager>();

    out.countDown = BSKCountDownLayerView::Build(canvas, texts.target);
    BSKPauseLayerView::Made pause = BSKPauseLayerView::Build(canvas, canvas, actions.quitEarly);
    out.pause = pause.layer;
    out.continueButton = pause.continueButton;
    out.quitButton = pause.quitButton;
    BSKReviveLayerView::Made revive = BSKReviveLayerView::Build(
        canvas, {.overTitle = texts.overTitle, .reviveOffer = texts.reviveOffer},
        {.revive = actions.revive, .giveUp = actions.giveUp});
    out.revive = revive.layer;
    out.reviveButton = revive.reviveButton;
    out.giveUpButton = revive.giveUpButton;
    // Only home gets a mode action; the double and replay buttons are just handed back to the
    // caller.
    BSKSingleOverLayerView::Made over = BSKSingleOverLayerView::Build(canvas, canvas, actions.home);
    out.over = over.layer;
    out.doubleButton = over.doubleButton;
    out.homeButton = over.homeButton;
    out.replayButton = over.replayButton;
    // Must follow the pause layer's build: out.pause is passed by value and would still be null
    // earlier.
    GameUIControllerView::Made controls = GameUIControllerView::Build(playCanvas, out.pause);
    out.opNode = controls.opNode;
    out.pauseButton = controls.pauseButton;
    // Comes last because opNode is set just above; the count-down and pause layers get no cover.
    for (GameObject* layer : {out.revive, out.over}) layer->AddComponent<PanelCover>()->covered = {out.opNode};
    return out;
}

}  // namespace swish
