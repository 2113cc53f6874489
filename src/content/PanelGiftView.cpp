/*
 * Builds the gift panel and registers the two templates that make it and its reward entries. Build
 * only lays out an empty row, nodeItems, and gives it to PanelGift; the entries come from the item
 * template. The panel template works in two ways: under a given parent it yields the bare panel,
 * and without one it makes a canvas with a purse and ties that canvas to the panel's end.
 */
#include "content/PanelGiftView.h"

#include "content/SharedPanels.h"
#include "content/UIKit.h"
#include "content/UIPalette.h"
#include "menus/GiftItem.h"
#include "menus/PanelGift.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"

namespace swish {

namespace {

using namespace palette;

Text* Title(GameObject* parent, const std::string& text, float y) {
    return UIKit::Label(parent, {.name = "title", .size = {820, 120}, .pos = {0, y}, .fontSize = 84, .text = text,
                                 .color = kGold, .bold = true});
}

// Fills an entry with placeholders that GiftItem can replace. The count, 70 high at -140, begins
// at -105, just under the slot's lower edge at -100.
void BuildGiftItem(GameObject* o) {
    auto* item = o->AddComponent<GiftItem>();
    UIKit::Panel("slot", o, {200, 200}, kInset, {});
    item->icon = UIKit::Icon("icon", o, "Sprites/ui/coin_icon", 140, {0, 10});
    item->numText = UIKit::Label(o, {.name = "num", .size = {220, 70}, .pos = {0, -140}, .fontSize = 54, .text = "x0",
                                     .bold = true});
}

}  // namespace

PanelGiftView::Made PanelGiftView::Build(GameObject* canvas) {
    Made out;
    if (!canvas) canvas = SharedPanels::MakeCanvas();
    GameObject* layer = UIKit::Layer("PanelGift", canvas);
    out.root = layer;
    GameObject* b = UIKit::PopBox(layer, {860, 760});
    Title(b, "GIFT", 270);
    UIKit::Label(b, {.name = "sub", .size = {760, 70}, .pos = {0, 180}, .fontSize = 44, .text = "You got",
                     .color = kSoft});
    out.nodeItems = UIKit::Node("nodeItems", b, {600, 300}, {0, 20})->gameObject();
    auto* p = layer->AddComponent<PanelGift>();
    p->nodeItems = out.nodeItems;
    out.panel = p;
    out.claimButton = UIKit::MakeButton(b, {.name = "claim", .pos = {0, -270}, .size = {420, 130}, .caption = "CLAIM",
                                            .color = kGreen, .onClick = [p] { p->Close(); }, .fontSize = 56})
                          ->gameObject();
    return out;
}

void PanelGiftView::RegisterTemplates() {
    // At 220 wide, two entries fit side by side in the 600 wide row, and three would need 660.
    Templates::Register("ui_gift_item", [](GameObject* parent) {
        GameObject* o = UIKit::Node("GiftItem", parent, {220, 300})->gameObject();
        BuildGiftItem(o);
        return o;
    });
    Templates::Register("ui_gift_panel", [](GameObject* parent) {
        GameObject* canvas = parent ? parent : SharedPanels::MakeCanvas();
        Made g = Build(canvas);
        // The parent's owner keeps its canvas: no purse is added and destroyRoot is left alone.
        // The result here is the panel layer, while the path below returns the whole canvas.
        if (parent) return g.root;
        // On a screen of its own the coins need a purse to fly to, clear of
        // the banner at the top.
        SharedPanels::MakePurse(canvas).root->transform.localPosition = {0, kPurseY, 0};
        g.panel->destroyRoot = canvas;  // its own canvas goes with it
        return canvas;
    });
}

}  // namespace swish
