/*
 * Assembles the pause layer and connects its buttons to the BSKPauseLayer it puts on it. Continue
 * calls the component directly, while the quit button runs the component's quit first and the
 * mode's callback second. The audio switches work on the BSKUIManager found on the ui object, so
 * that object must carry one before Build is called. The caller gets the layer and both buttons
 * back.
 */
#include "content/BSKPauseLayerView.h"

#include <string>

#include "content/AudioSwitches.h"
#include "content/UIKit.h"
#include "content/UIPalette.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "scenes/BSKPauseLayer.h"
#include "scenes/BSKUIManager.h"

namespace swish {

namespace {

using namespace palette;

}  // namespace

BSKPauseLayerView::Made BSKPauseLayerView::Build(GameObject* canvas, GameObject* ui, const std::function<void()>& quitEarly) {
    Made out;
    GameObject* layer = out.layer = UIKit::HiddenLayer("PauseLayer", canvas, true);
    auto* pl = layer->AddComponent<BSKPauseLayer>();
    // The button callbacks are bound through this Ref instead of the raw pointer, as they are kept
    // beyond this call.
    Ref<BSKPauseLayer> plRef = pl;
    Ref<BSKUIManager> mgr = ui->GetComponent<BSKUIManager>();
    Image* box = UIKit::Panel("bg", layer, {800, 820}, kPanel);
    UIKit::Label(
        box->gameObject(),
        {.name = "title", .size = {700, 120}, .pos = {0, 300}, .fontSize = 84, .text = "PAUSED", .bold = true});
    // The two buttons are 130 tall and 170 apart, which leaves 40 between them: this one ends at y
    // 55 and the quit button starts at 15.
    out.continueButton = UIKit::MakeButton(box->gameObject(), {.name = "continueButton",
                                                               .pos = {0, 120},
                                                               .size = {520, 130},
                                                               .caption = "CONTINUE",
                                                               .color = kGreen,
                                                               .onClick = UIKit::Call(plRef, &BSKPauseLayer::ContinueGame),
                                                               .icon = "Sprites/ui/icon_play"})
                             ->gameObject();
    // Quitting ends the game: the result layer books what was scored.
    std::function<void()> quit = UIKit::Call(plRef, &BSKPauseLayer::TouchQuit);
    // The mode's step has to be chained on before the button is made, because the button is given
    // quit as it stands at that point. Swapping the two steps would leave the mode out.
    UIKit::Then(quit, quitEarly);
    out.quitButton = UIKit::MakeButton(box->gameObject(), {.name = "quitButton",
                                                           .pos = {0, -50},
                                                           .size = {520, 130},
                                                           .caption = "END GAME",
                                                           .color = kRed,
                                                           .onClick = quit,
                                                           .icon = "Sprites/ui/icon_close"})
                         ->gameObject();

    // Music and sound switches: grey while off.
    AudioSwitches::Make(box->gameObject(), {0, -240}, mgr);
    return out;
}

}  // namespace swish
