/*
 * Puts the pause control on the play canvas: a stretched node carries the GameUIController, and a
 * button in a strip under that node calls the controller's PauseBtnCallback.
 */
#include "content/GameUIControllerView.h"

#include "content/LevelPlayUI.h"
#include "content/UIKit.h"
#include "content/UIPalette.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "scenes/GameUIController.h"

namespace swish {

using namespace palette;

GameUIControllerView::Made GameUIControllerView::Build(GameObject* playCanvas, GameObject* pauseLayer) {
    Made out;
    auto* rt = RectTransform::Create("opNode", playCanvas);
    rt->Stretch();
    GameObject* op = rt->gameObject();
    out.opNode = op;
    auto* ui = op->AddComponent<GameUIController>();
    // The layer belongs to the caller and is only passed on, so it has to be built before this
    // call.
    ui->pauseLayer = pauseLayer;
    Ref<GameUIController> uiRef = ui;
    // In the top row's left corner, beside the machine's scoreboard: no
    // flight passes there.
    GameObject* row = LevelPlayUI::TopStrip("row", op, 12, 126)->gameObject();
    // Centred at -468 and 120 wide, the button covers x from -528 to -408 in the row.
    Button* pause = UIKit::MakeButton(row, {.name = "pauseButton",
                                           .pos = {-468, 0},
                                           .size = {120, 120},
                                           .color = kPanel,
                                           .onClick = UIKit::Call(uiRef, &GameUIController::PauseBtnCallback)});
    UIKit::Icon("icon", pause->gameObject(), "Sprites/ui/icon_pause", 78, {});
    out.pauseButton = pause->gameObject();
    return out;
}

}  // namespace swish
