/*
 * Builds the daily challenge panel and the row template its list is filled from. Build makes sure
 * the templates exist, creates the layer with its box, countdown, gift boxes and scroll view, and
 * stores the pieces in the ChallengePanel on the layer. The list is left empty: the panel knows
 * its rows by template name, and MakeRow wires up each row it makes. Two backgrounds stand for the
 * states before and after the day's gift, and the layer is inactive when Build returns.
 */
#include "content/ChallengePanelView.h"

#include <memory>

#include "challenges/ChallengeItem.h"
#include "challenges/ChallengePanel.h"
#include "challenges/GiftBoxNode.h"
#include "content/PanelGiftView.h"
#include "content/PanelPopIn.h"
#include "content/UIKit.h"
#include "content/UIPalette.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/ScrollRect.h"
#include "platform/engine/ui/Text.h"

namespace swish {

namespace {

using namespace palette;

const Color kClear{1, 1, 1, 0.001f};          // takes presses, draws nothing
const Color kAfterGift{0.16f, 0.13f, 0.3f, 0.98f};  // the box once the day's gift is open

// Canvas units: the box sits between the home's top bar (kept bright for
// the gems' flight) and its tab bar.
constexpr float kTopBarH = 170;
constexpr Vector2 kBox{1000, 1440};
// Centred at -35, the box runs from y 685 down to -755 in its parent.
constexpr float kBoxY = -35;
// These are measured from the centre of the box, whose top edge is at 720. The gift box is 200
// tall and covers 500 to 300, which leaves 15 above the list at 285.
constexpr float kTitleY = 645, kCountDownY = 565, kGiftY = 400, kListTop = 285;
// 7 * 130 = 910. The list then ends at 285 - 910 = -625, 95 above the bottom edge of the box.
constexpr float kListH = 910;  // seven rows
// Shorter than the 130 units a row takes up in the list, which leaves a gap of 12 between
// neighbours.
constexpr Vector2 kRow{940, 118};
constexpr Vector2 kRowButton{190, 88};
constexpr float kRowButtonX = 355;

// Builder for one row, registered under the template name. The row is anchored to the top of its
// parent with its pivot in the middle, so half a row height, 65, brings its upper edge to 6 below
// the top. Its parts are packed closely from left to right: icon to x -360, title from -346 to
// 110, gem from 121, reward to 252, button from 260. Widening one means moving the next.
GameObject* MakeRow(GameObject* parent) {
    Image* back = UIKit::Panel(ChallengePanelView::kItemTemplate, parent, kRow, kInset);
    GameObject* row = back->gameObject();
    // Rows hang from the top of the list.
    back->rectTransform()->Set({0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, kRow, {0, -ChallengePanel::kRowHeight / 2});
    auto* item = row->AddComponent<ChallengeItem>();
    item->icon = UIKit::Icon("icon", row, "Sprites/ui/icon_levels", 92, {-406, 0});
    item->textTitle = UIKit::Label(row, "textTitle", {-118, 0}, {456, 112}, 30, "", Color::white(), true,
                                   TextAnchor::MiddleLeft);
    UIKit::Icon("gem", row, "Sprites/ui/gem_icon", 50, {146, 0});
    item->textNumReward = UIKit::Label(row, "textNumReward", {214, 0}, {76, 60}, 40, "0", kGold, true,
                                       TextAnchor::MiddleLeft);
    // Each run of MakeRow binds the buttons to the item it has just created, so a press acts on
    // its own row.
    Ref<ChallengeItem> ref = item;
    Button* go = UIKit::MakeButton(row, {.name = "nodeGoto", .pos = {kRowButtonX, 0}, .size = kRowButton, .caption = "GO",
                                         .color = kBlue, .onClick = UIKit::Call(ref, &ChallengeItem::Goto),
                                         .fontSize = 40, .captionInset = 20});
    item->nodeGoto = go->gameObject();
    Button* claim = UIKit::MakeButton(row, {.name = "buttonClaim", .pos = {kRowButtonX, 0}, .size = kRowButton,
                                            .caption = "CLAIM", .color = kGreen,
                                            .onClick = UIKit::Call(ref, &ChallengeItem::Claim), .fontSize = 40,
                                            .captionInset = 20});
    item->buttonClaim = claim->gameObject();
    GameObject* done = UIKit::Node("nodeClaimed", row, kRowButton, {kRowButtonX, 0})->gameObject();
    UIKit::Icon("check", done, "Sprites/ui/icon_check", 56, {-52, 0});
    UIKit::Label(done, "text", {30, 0}, {120, 60}, 36, "Done", kSoft, true);
    item->nodeClaimed = done;
    // The progress is part of the title; the bar node stays for layouts
    // that want one.
    GameObject* progress = UIKit::Node("nodeProgress", row, {200, 20}, {146, -44})->gameObject();
    item->nodeProgress = progress;
    // GO, CLAIM and the done mark share one place at x 355, so they would overlap if more than one
    // were active. A new row shows none of them until its item's state is known.
    for (GameObject* g : {go->gameObject(), claim->gameObject(), done, progress}) g->SetActive(false);
    return row;
}

// Makes a gift box in its locked state and returns its node, with the button passed back through
// buttonOut. The OPEN badge and the locked badge lie on the same spot at x 335, so one has to be
// switched off when the other is switched on. Neither takes presses, which leaves them to the
// Button on the box itself.
GiftBoxNode* MakeGiftBox(GameObject* parent, const std::string& name, float y, Button*& buttonOut,
                         std::function<void()> onClaim) {
    Image* back = UIKit::Panel(name, parent, {940, 200}, kInset, {0, y});
    GameObject* g = back->gameObject();
    auto* box = g->AddComponent<GiftBoxNode>();
    UIKit::Icon("icon", g, "Sprites/ui/icon_gift", 150, {-375, 4});
    box->textFinishedNum = UIKit::Label(g, "textFinishedNum", {-205, 0}, {170, 90}, 64, "0/5", kGold, true);
    box->textState = UIKit::Label(g, "textState", {30, 0}, {300, 150}, 34, GiftBoxNode::kLockedText, kSoft, true);
    Image* ready = UIKit::Panel("nodeReady", g, {220, 104}, kGreen, {335, 0});
    ready->raycastTarget = false;
    UIKit::Label(ready->gameObject(), "caption", {}, {200, 90}, 44, "OPEN", Color::white(), true);
    box->nodeReady = ready->gameObject();
    Image* locked = UIKit::Panel("nodeLocked", g, {220, 104}, kGrey, {335, 0});
    locked->raycastTarget = false;
    UIKit::Icon("lock", locked->gameObject(), "Sprites/ui/icon_lock", 50, {-62, 0});
    UIKit::Label(locked->gameObject(), "caption", {28, 0}, {150, 90}, 40, "OPEN", kSoft, true);
    box->nodeLocked = locked->gameObject();
    // Matches the locked text set above: a fresh box counts as not ready until its node is told
    // otherwise.
    ready->gameObject()->SetActive(false);
    // The whole box is the claim control: a locked box says what is missing.
    buttonOut = g->AddComponent<Button>();
    buttonOut->onClick.AddListener(std::move(onClaim));
    return box;
}

}  // namespace

// Stores the builder under its name. Build does this itself when the name is missing, so calling
// it earlier is optional.
void ChallengePanelView::RegisterTemplates() { Templates::Register(kItemTemplate, MakeRow); }

ChallengePanelView::Made ChallengePanelView::Build(GameObject* parent, const Actions& actions) {
    // The panel refers to its rows by name, so the template has to be registered before they are
    // needed. The check keeps an entry that is already there, also when Build runs again.
    if (!Templates::Exists(kItemTemplate)) RegisterTemplates();
    // The day's gift opens in the shared gift panel.
    if (!Templates::Exists("ui_gift_panel")) PanelGiftView::RegisterTemplates();
    Made out;
    auto* layerRt = RectTransform::Create("panelChallenge", parent);
    layerRt->Stretch();
    GameObject* layer = layerRt->gameObject();
    out.root = layer;
    Image* shade = UIKit::Panel("shade", layer, {0, 0}, kShade, {}, UIKit::kWhite);
    // The size of zero given above does not matter, since the shade is stretched over the layer
    // here. The top inset of 170 keeps it off the home's top bar.
    shade->rectTransform()->Stretch({0, 0}, {0, -kTopBarH});
    auto* panel = layer->AddComponent<ChallengePanel>();
    out.panel = panel;
    panel->itemPre = kItemTemplate;
    Ref<ChallengePanel> ref = panel;

    GameObject* box = UIKit::Node("box", layer, kBox, {0, kBoxY})->gameObject();
    // The pop-in is given the box and not the layer, so the shade is not part of what it animates.
    layer->AddComponent<PanelPopIn>()->box = box;
    // The backgrounds are made before the title, gift boxes and list so that these later siblings
    // draw on top of them.
    Image* bg1 = UIKit::Panel("bg1", box, kBox, kPanel);
    Image* bg2 = UIKit::Panel("bg2", box, kBox, kAfterGift);
    panel->bg1 = bg1->gameObject();
    panel->bg2 = bg2->gameObject();
    // Before the gift: what opening it adds. After: that it is taken.
    GameObject* more = UIKit::Node("moreHint", bg1->gameObject(), {900, 90}, {0, kListTop - 5 * ChallengePanel::kRowHeight - 70})
                           ->gameObject();
    // The hint's y is 285 - 5 * 130 - 70 = -435. Five rows end at -365 and the hint covers -390 to
    // -480, so it sits just below them. It belongs to bg1 and disappears with it once the gift is
    // open.
    UIKit::Icon("gift", more, "Sprites/ui/icon_gift", 64, {-370, 0});
    UIKit::Label(more, "text", {40, 0}, {760, 80}, 36, "Open the gift for 5 more challenges", kSoft, true);
    // Same size and height as the gift box, whose place it takes. As a child of bg2 it needs no
    // switching of its own.
    Image* claimedNote = UIKit::Panel("claimedNote", bg2->gameObject(), {940, 200}, kInset, {0, kGiftY});
    UIKit::Icon("check", claimedNote->gameObject(), "Sprites/ui/icon_check", 110, {-360, 0});
    UIKit::Label(claimedNote->gameObject(), "text", {60, 20}, {700, 70}, 44, "Today's gift is open!", kGold, true);
    UIKit::Label(claimedNote->gameObject(), "line", {60, -42}, {700, 56}, 34,
                 "All ten challenges are yours to finish", kSoft);
    bg2->gameObject()->SetActive(false);

    UIKit::Label(box, "title", {0, kTitleY}, {760, 100}, 64, "Daily Challenges", Color::white(), true);
    // A given onClose replaces the panel's Close and is not added to it, so such a caller has to
    // close the panel itself.
    auto close = actions.onClose ? actions.onClose : UIKit::Call(ref, &ChallengePanel::Close);
    Button* closeBtn = UIKit::MakeButton(box, {.name = "closeButton", .pos = {432, kTitleY}, .size = {96, 96},
                                               .color = kRed, .onClick = close});
    UIKit::Icon("icon", closeBtn->gameObject(), "Sprites/ui/icon_close", 56, {});
    out.closeButton = closeBtn;

    GameObject* cd = UIKit::Node("countDown", box, {760, 70}, {0, kCountDownY})->gameObject();
    UIKit::Icon("clock", cd, "Sprites/ui/icon_clock", 54, {-240, 0});
    // The label is right aligned and ends at x 40, the time is left aligned and starts at 50, so
    // the two read as one line whatever their lengths.
    Text* cdLabel = UIKit::Label(cd, "label", {-80, 0}, {240, 60}, 36, "New set in", kSoft, true,
                                 TextAnchor::MiddleRight);
    out.cdText = UIKit::Label(cd, "cdText", {170, 0}, {240, 64}, 44, "00:00:00", kGold, true, TextAnchor::MiddleLeft);
    // One line each: a wrapped half would fall over the other.
    cdLabel->wrap = false;
    out.cdText->wrap = false;
    panel->cdText = out.cdText;

    // One gift a day: the second level's box is made for the layout but
    // never shown.
    Button* giftButton = nullptr;
    // The callback holds a Ref and checks it on each press, so a press after the panel is gone
    // does nothing. The argument is the gift level, counted from 1.
    out.gift = MakeGiftBox(box, "giftNode1", kGiftY, giftButton, [ref] {
        if (ChallengePanel* p = ref.get()) p->ClaimGift(1);
    });
    out.giftButton = giftButton;
    Button* second = nullptr;
    GiftBoxNode* gift2 = MakeGiftBox(box, "giftNode2", kGiftY, second, [ref] {
        if (ChallengePanel* p = ref.get()) p->ClaimGift(2);
    });
    gift2->gameObject()->SetActive(false);
    // The order matters: level 1 is at index 0 and level 2 at index 1, matching the numbers the
    // two callbacks pass.
    panel->giftNodes = {out.gift, gift2};

    // The centre is half the list height below its top: 285 - 455 = -170. The nearly clear picture
    // gives a drag between two rows something to land on.
    Image* view = UIKit::Panel("scrollView", box, {kRow.x, kListH}, kClear, {0, kListTop - kListH / 2}, UIKit::kWhite);
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    scroll->horizontal = false;
    auto* content = RectTransform::Create("content", view->gameObject());
    // Anchor and pivot are at the top, so the content grows downwards from the upper edge of the
    // view. Its height starts at 0 and has to follow the rows: ten of them need 1300, 390 more
    // than the view shows.
    content->Set({0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {kRow.x, 0}, {0, 0});
    scroll->content = content;
    panel->scrollView = scroll;
    panel->content = content;
    out.list = content;

    // Switched off last, when the panel has all its pointers. Opening it means activating this
    // layer, returned as root.
    layer->SetActive(false);
    return out;
}

}  // namespace swish
