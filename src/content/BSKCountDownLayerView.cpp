/*
 * Creates the widgets of the READY / GO layer and hands them to the BSKCountDownLayer placed on
 * it. Both badges come from one helper, so they differ in caption, colour and width alone. The
 * view keeps no state: after Build, the component's pointers are the link to the widgets.
 */
#include "content/BSKCountDownLayerView.h"

#include <string>

#include "content/AlphaLink.h"
#include "content/UIKit.h"
#include "content/UIPalette.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "scenes/BSKCountDownLayer.h"

namespace swish {

namespace {

using namespace palette;

// A READY / GO badge: the picture fades and grows, its caption follows.
Image* Badge(const std::string& name, GameObject* parent, const std::string& caption, Color c, Vector2 size) {
    Image* img = UIKit::Panel(name, parent, size, c);
    img->raycastTarget = false;
    Text* t = UIKit::Label(img->gameObject(), {.name = "caption", .size = size, .fontSize = 130, .text = caption});
    t->bold = true;
    // The link lets a fade of the picture carry the caption along, so the layer component needs a
    // pointer to the Image alone.
    t->gameObject()->AddComponent<AlphaLink>()->source = img;
    return img;
}

}  // namespace

GameObject* BSKCountDownLayerView::Build(GameObject* canvas, const char* target) {
    GameObject* layer = UIKit::HiddenLayer("CountDownLayer", canvas, false);
    auto* cd = layer->AddComponent<BSKCountDownLayer>();
    cd->readyImg = Badge("readyImg", layer, "READY", kBlue, {620, 240});
    cd->goImg = Badge("goImg", layer, "GO!", kGreen, {480, 240});
    // At y -260 the line covers -210 to -310, clear of the 240 tall badges, which end at -120.
    Text* targetText = UIKit::Label(
        layer, {.name = "targetText", .size = {900, 100}, .pos = {0, -260}, .fontSize = 54, .text = target});
    targetText->bold = true;
    cd->targetText = targetText;
    return layer;
}

}  // namespace swish
