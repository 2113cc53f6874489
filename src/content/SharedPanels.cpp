/*
 * Makes the canvas shared by panels and the bar that shows coins and gems. MakePurse builds the
 * backgrounds, icons and labels, connects them to CoinNode and GemNode, and refreshes both so that
 * the amounts are filled in from the start.
 */
#include "content/SharedPanels.h"

#include "content/UIKit.h"
#include "content/UIPalette.h"
#include "menus/CoinNode.h"
#include "menus/GemNode.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"

namespace swish {

using namespace palette;

GameObject* SharedPanels::MakeCanvas() {
    // No parent: the canvas is a root object of the scene.
    auto* rt = RectTransform::Create("CanvasShared", nullptr);
    rt->gameObject()->AddComponent<Canvas>()->sortingOrder = kSorting;
    return rt->gameObject();
}

SharedPanels::Purse SharedPanels::MakePurse(GameObject* canvas) {
    Purse out;
    if (!canvas) canvas = MakeCanvas();
    // Centred at 880 and 110 high, the bar ends at 935, 25 below the top edge of a 1920 canvas
    // (960).
    GameObject* bar = UIKit::Node("purse", canvas, {1000, 110}, {0, 880})->gameObject();
    out.root = bar;
    UIKit::Panel("coinBg", bar, {320, 90}, kInset, {-300, 0});
    auto* coins = bar->AddComponent<CoinNode>();
    coins->iconCoin = UIKit::Icon("coin", bar, "Sprites/ui/coin_icon", 90, {-420, 0});
    coins->textCoin = UIKit::Label(bar, {.name = "coins", .size = {200, 80}, .pos = {-245, 0}, .fontSize = 48,
                                         .align = TextAnchor::MiddleLeft, .bold = true});
    // A long amount stays on one line instead of breaking inside the 200 wide label.
    coins->textCoin->wrap = false;
    // Must follow the assignment of the label, which Refresh fills.
    coins->Refresh();
    out.coins = coins;
    UIKit::Panel("gemBg", bar, {320, 90}, kInset, {300, 0});
    UIKit::Icon("gem", bar, "Sprites/ui/gem_icon", 90, {180, 0});
    // GemNode gets an object of its own inside the bar, while CoinNode sits on the bar itself.
    GameObject* gemObj = GameObject::Create("gemNode", bar);
    Text* gemText = UIKit::Label(bar, {.name = "gems", .size = {200, 80}, .pos = {355, 0}, .fontSize = 48,
                                       .align = TextAnchor::MiddleLeft, .bold = true});
    auto* gems = gemObj->AddComponent<GemNode>();
    gemText->wrap = false;
    gems->textGem = gemText;
    gems->Refresh();
    out.gems = gems;
    return out;
}

}  // namespace swish
