/*
 * Builds the booster panel's object tree and wires it to the components that run it.
 * RegisterTemplates ties a template name to MakePack, and Build hands that same name to
 * PanelGetBooster, so pack rows are made from the template while the video row is laid out here by
 * hand. Button handlers reach their component through a Ref and do nothing once it is gone. Build
 * returns the tree hidden, with pointers to the parts that callers need.
 */
#include "content/PanelGetBoosterView.h"

#include "content/UIKit.h"
#include "content/UIPalette.h"
#include "level/GetBoosterAdItem.h"
#include "level/GetBoosterItem.h"
#include "level/PanelGetBooster.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"

namespace swish {

namespace {

using namespace palette;

const Color kRow{0.08f, 0.1f, 0.18f, 1};

// Makes one pack row with placeholder texts and hands its parts to a GetBoosterItem on the row's
// root. Positions are relative to the row's centre: the row reaches 380 to each side, and the buy
// button, 240 wide at x 245, ends at 365.
GameObject* MakePack(GameObject* parent) {
    Image* bg = UIKit::Panel(PanelGetBoosterView::kPackTemplate, parent, {760, 130}, kRow);
    // The background is decoration; with this off it takes no presses, which leaves them to the
    // buy button.
    bg->raycastTarget = false;
    GameObject* root = bg->gameObject();
    auto* pack = root->AddComponent<GetBoosterItem>();
    pack->icon = UIKit::Icon("icon", root, "Sprites/ui/item_1", 96, {-315, 0});
    pack->numItem = UIKit::Label(root, {.name = "numItem",
                                        .size = {150, 90},
                                        .pos = {-175, 0},
                                        .fontSize = 58,
                                        .text = "x1",
                                        .align = TextAnchor::MiddleLeft,
                                        .bold = true});
    pack->discount = UIKit::Label(root, {.name = "discount",
                                         .size = {240, 70},
                                         .pos = {-5, 0},
                                         .fontSize = 40,
                                         .text = "",
                                         .color = kGold,
                                         .bold = true});
    // Keeps the discount on one line, whatever text is put in later.
    pack->discount->wrap = false;
    // The handler holds a Ref rather than the raw pointer, so a press after the item is destroyed
    // finds null and is ignored.
    Ref<GetBoosterItem> self = pack;
    Button* buy = UIKit::MakeButton(root, {.name = "buyButton",
                                           .pos = {245, 0},
                                           .size = {240, 100},
                                           .caption = "0",
                                           .color = kGreen,
                                           .onClick =
                                               [self] {
                                                   if (GetBoosterItem* p = self.get()) p->TouchBuy();
                                               },
                                           .icon = "Sprites/ui/gem_icon",
                                           .fontSize = 50});
    // The price is the buy button's own caption, found by its child name. Were that child missing,
    // numGem would stay as the component set it, so the name has to match what MakeButton uses.
    if (GameObject* caption = buy->gameObject()->FindChild("caption")) pack->numGem = caption->GetComponent<Text>();
    return root;
}

}  // namespace

// Has to run before pack rows are made from kPackTemplate, since Build passes on only the name and
// not the function.
void PanelGetBoosterView::RegisterTemplates() {
    Templates::Register(kPackTemplate, MakePack);
}

PanelGetBoosterView::Made PanelGetBoosterView::Build(GameObject* canvas, const std::function<void()>& closeBooster) {
    Made out;
    out.root = UIKit::Layer("PanelGetBooster", canvas);
    out.root->SetActive(false);  // before the panel wakes: it reports each opening
    auto* p = out.root->AddComponent<PanelGetBooster>();
    p->itemTemplate = kPackTemplate;
    out.panel = p;
    // Shared by the watch and close handlers below, which both check it before use.
    Ref<PanelGetBooster> self = p;
    Image* box = UIKit::Panel("bg", out.root, {880, 960}, kPanel);
    GameObject* b = box->gameObject();
    p->textTitle = UIKit::Label(
        b, {.name = "textTitle", .size = {600, 90}, .pos = {0, 415}, .fontSize = 72, .color = kGold, .bold = true});
    p->textDesc = UIKit::Label(
        b, {.name = "textDesc", .size = {760, 56}, .pos = {0, 322}, .fontSize = 40, .color = kSoft});
    // Has the size of a single pack row and starts empty; the rows come from itemTemplate.
    out.itemsNode = UIKit::Node("itemsNode", b, {760, 130}, {0, 20})->gameObject();
    p->itemsNode = out.itemsNode;

    UIKit::Label(b, {.name = "orWatch",
                     .size = {780, 60},
                     .pos = {0, -170},
                     .fontSize = 38,
                     .text = "or watch a video",
                     .color = kSoft});
    // Same size and colour as a pack row. Centred at -265 and 130 high, it reaches up to -200,
    // exactly where the 60 high "or watch a video" line at -170 ends.
    Image* adRow = UIKit::Panel("itemAd", b, {760, 130}, kRow, {0, -265});
    adRow->raycastTarget = false;
    auto* ad = adRow->gameObject()->AddComponent<GetBoosterAdItem>();
    ad->icon = UIKit::Icon("icon", adRow->gameObject(), "Sprites/ui/item_1", 96, {-315, 0});
    p->itemAd = ad;
    // Panel and ad item point at the same Image, so a sprite set through either one shows in this
    // row.
    p->iconInAd = ad->icon;
    UIKit::Label(adRow->gameObject(), {.name = "numItem",
                                       .size = {300, 90},
                                       .pos = {-100, 0},
                                       .fontSize = 58,
                                       .text = "x1 FREE",
                                       .align = TextAnchor::MiddleLeft,
                                       .bold = true});
    out.watchAdButton = UIKit::MakeButton(adRow->gameObject(), {.name = "watchAdButton",
                                                                .pos = {245, 0},
                                                                .size = {240, 100},
                                                                .caption = "WATCH",
                                                                .color = kBlue,
                                                                .onClick =
                                                                    [self] {
                                                                        if (PanelGetBooster* s = self.get()) s->WatchAd();
                                                                    },
                                                                .icon = "Sprites/ui/icon_video",
                                                                .fontSize = 36});
    Text* hint = UIKit::Label(b, {.name = "loadingHint",
                                  .size = {780, 60},
                                  .pos = {0, -385},
                                  .fontSize = 38,
                                  .text = "No video ready yet, try again in a moment",
                                  .color = kGold});
    out.loadingHint = hint->gameObject();
    p->loadingHint = out.loadingHint;
    // Starts hidden on its own, so showing the panel does not bring the hint up with it.
    out.loadingHint->SetActive(false);

    // The panel closes first and the caller's function runs after it. That function is copied into
    // the handler, so it need not outlive Build, and it may be empty. It still runs when the panel
    // component is already gone.
    std::function<void()> close = [self, after = closeBooster] {
        if (PanelGetBooster* s = self.get()) s->Close();
        if (after) after();
    };
    // Sits in the top right corner: 370 + 55 = 425 of the box's half width 440, and 415 + 55 = 470
    // of its half height 480.
    out.closeButton = UIKit::MakeButton(
        b, {.name = "closeButton", .pos = {370, 415}, .size = {110, 110}, .color = kRed, .onClick = close});
    UIKit::Icon("icon", out.closeButton->gameObject(), "Sprites/ui/icon_close", 64, {});
    return out;
}

}  // namespace swish
