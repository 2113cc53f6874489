/*
 * Puts together the revive offer: a panel with the caller's texts, a time bar, two buttons and a
 * tip for when no video is ready. The BSKReviveLayer on the layer receives the panel, the bar and
 * the tip, and the caller receives the layer and the buttons. A press on revive goes through the
 * component and then to the caller, while giving up goes straight to the caller.
 */
#include "content/BSKReviveLayerView.h"

#include <string>

#include "content/UIKit.h"
#include "content/UIPalette.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "scenes/BSKReviveLayer.h"

namespace swish {

namespace {

using namespace palette;

// Look of the layers (canvas units at 1080 x 1920, origin at the centre).
constexpr float kReviveHiddenY = 640;  // where the revive panel waits, above the centre

}  // namespace

BSKReviveLayerView::Made BSKReviveLayerView::Build(GameObject* canvas, const Texts& texts, const Actions& actions) {
    Made out;
    GameObject* layer = out.layer = UIKit::HiddenLayer("ReviveLayer", canvas, true);
    auto* rl = layer->AddComponent<BSKReviveLayer>();
    Ref<BSKReviveLayer> rlRef = rl;
    // The same constant places the panel below, so the component's hidden position and the panel's
    // first position agree. Change both together. At 640 the 900 tall panel still reaches down to
    // y 190, inside the canvas, so it is the inactive layer that keeps it out of sight, not the
    // offset.
    rl->hiddenLocalPos = {0, kReviveHiddenY, 0};
    Image* box = UIKit::Panel("bg", layer, {860, 900}, kPanel, {0, kReviveHiddenY});
    rl->bg = box->gameObject();
    GameObject* b = box->gameObject();
    UIKit::Label(b, {.name = "title",
                     .size = {800, 120},
                     .pos = {0, 330},
                     .fontSize = 80,
                     .text = texts.overTitle,
                     .color = kGold,
                     .bold = true});
    UIKit::Label(b, {.name = "offer",
                     .size = {760, 160},
                     .pos = {0, 170},
                     .fontSize = 50,
                     .text = texts.reviveOffer,
                     .color = kSoft});
    // A rounded track with a plain bar inside: a rounded picture filled part
    // way, or squeezed this thin, draws pinched ends.
    UIKit::Panel("progressBack", b, {660, 52}, {0.08f, 0.1f, 0.18f, 1}, {0, 50});
    // The bar is 630 by 26 in a track of 660 by 52, so 15 units of track show at each end and 13
    // above and below.
    Image* bar = UIKit::Panel("progressBar", b, {630, 26}, kGold, {0, 50}, "");
    // Horizontal fill cuts the bar to a fraction of its width and leaves its rect alone, so the
    // time left can change without moving the bar in its track.
    bar->type = Image::Type::Filled;
    bar->fillMethod = Image::FillMethod::Horizontal;
    rl->progressBar = bar;

    std::function<void()> revive = UIKit::Call(rlRef, &BSKReviveLayer::PressRevive);
    // This must come before the button is made, which takes the combined function. The layer's own
    // PressRevive stays first in the chain.
    UIKit::Then(revive, actions.revive);
    out.reviveButton = UIKit::MakeButton(b, {.name = "reviveButton",
                                             .pos = {0, -110},
                                             .size = {560, 150},
                                             .caption = "REVIVE",
                                             .color = kGreen,
                                             .onClick = revive,
                                             .icon = "Sprites/ui/icon_video"})
                           ->gameObject();
    // No method of the layer is chained in here, so whatever giving up needs, closing the layer
    // included, is up to the caller's action.
    out.giveUpButton = UIKit::MakeButton(b, {.name = "giveUpButton",
                                             .pos = {0, -290},
                                             .size = {420, 110},
                                             .caption = "NO, THANKS",
                                             .color = kGrey,
                                             .onClick = actions.giveUp})
                           ->gameObject();

    Text* tip = UIKit::Label(b, {.name = "noAdTip",
                                 .size = {780, 80},
                                 .pos = {0, -395},
                                 .fontSize = 40,
                                 .text = "No video ready yet, try again in a moment",
                                 .color = kGold});
    rl->noAdTip = tip->gameObject();
    // The tip starts off and is switched through the pointer above. Its place is tight: it covers
    // y -355 to -435, between the lower button's edge at -345 and the panel's at -450.
    tip->gameObject()->SetActive(false);
    return out;
}

}  // namespace swish
