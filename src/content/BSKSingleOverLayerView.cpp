/*
 * Lays out the result panel and gives BSKSingleOverLayer the text fields and objects it works
 * with. The figures start as "0" placeholders, to be replaced through those pointers. The three
 * buttons lead to different owners: doubling goes to the layer component, replay to the
 * BSKUIManager on the ui object, and home to the caller's function. A CollapseWhenHidden on the
 * panel looks after the gap that a hidden doubling button would leave.
 */
#include "content/BSKSingleOverLayerView.h"

#include <string>

#include "content/CollapseWhenHidden.h"
#include "content/UIKit.h"
#include "content/UIPalette.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "scenes/BSKSingleOverLayer.h"
#include "scenes/BSKUIManager.h"

namespace swish {

namespace {

using namespace palette;

// Look of the layers (canvas units at 1080 x 1920, origin at the centre).
constexpr float kOverHiddenY = 834;    // where the result panel waits

// Makes one line of the figures and returns the value text, since the caption stays fixed. The
// caption covers x -380 to 40 and the value 120 to 380, so the row is symmetric in the panel with
// 80 free in the middle. A value grows leftwards from its right edge, which keeps the digits of
// all rows lined up.
Text* ResultRow(GameObject* parent, const std::string& name, const std::string& caption, float y) {
    UIKit::Label(parent, {.name = name + "Caption",
                          .size = {420, 64},
                          .pos = {-170, y},
                          .fontSize = 44,
                          .text = caption,
                          .color = kSoft,
                          .align = TextAnchor::MiddleLeft});
    return UIKit::Label(parent, {.name = name,
                                 .size = {260, 64},
                                 .pos = {250, y},
                                 .fontSize = 48,
                                 .text = "0",
                                 .align = TextAnchor::MiddleRight});
}

}  // namespace

BSKSingleOverLayerView::Made BSKSingleOverLayerView::Build(GameObject* canvas, GameObject* ui, const std::function<void()>& home) {
    Made out;
    GameObject* layer = out.layer = UIKit::HiddenLayer("OverLayer", canvas, true);
    auto* ol = layer->AddComponent<BSKSingleOverLayer>();
    Ref<BSKSingleOverLayer> olRef = ol;
    // Shared with the panel's position below, so the component and the panel start from the same
    // place. With 1320 units of height at y 834 the panel reaches down to 174, which is still on
    // the canvas: the layer being inactive is what hides it.
    ol->hiddenLocalPos = {0, kOverHiddenY, 0};
    Image* box = UIKit::Panel("bg", layer, {900, 1320}, kPanel, {0, kOverHiddenY});
    ol->bg = box->gameObject();
    GameObject* b = box->gameObject();
    UIKit::Label(b, {.name = "title",
                     .size = {800, 110},
                     .pos = {0, 560},
                     .fontSize = 76,
                     .text = "RESULT",
                     .color = kGold,
                     .bold = true});
    Image* badge = UIKit::Panel("recoredImage", b, {380, 84}, kRed, {0, 470});
    // The badge is decoration and should not catch presses.
    badge->raycastTarget = false;
    UIKit::Label(badge->gameObject(),
                 {.name = "caption", .size = {380, 84}, .fontSize = 46, .text = "NEW BEST!", .bold = true});
    // Build leaves the badge active. Whether the score earns it is decided through this pointer.
    ol->recoredImage = badge->gameObject();
    Text* score =
        UIKit::Label(b, {.name = "scoreText", .size = {700, 170}, .pos = {0, 330}, .fontSize = 150, .text = "0"});
    score->bold = true;
    ol->scoreText = score;
    // The rows step down by 75 units, 190, 115, 40, -35 and -110. With 64 tall texts this leaves
    // 11 between them, so a further row needs the coins and buttons moved down.
    ol->bestText = ResultRow(b, "bestText", "Best", 190);
    ol->totalText = ResultRow(b, "totalText", "Shots", 115);
    ol->fieldGoalText = ResultRow(b, "fieldGoalText", "Goals", 40);
    ol->cleanShotsText = ResultRow(b, "cleanShotsText", "Clean goals", -35);
    ol->percentText = ResultRow(b, "percentText", "Accuracy %", -110);

    UIKit::Icon("coinIcon", b, "Sprites/ui/coin_icon", 80, {-100, -215});
    // The icon ends at x -60 and this text starts at -40. Being left aligned, a longer amount
    // grows away from the icon.
    Text* coins = UIKit::Label(b, {.name = "rewarText",
                                   .size = {260, 90},
                                   .pos = {90, -215},
                                   .fontSize = 64,
                                   .text = "0",
                                   .color = kGold,
                                   .align = TextAnchor::MiddleLeft});
    coins->bold = true;
    ol->rewarText = coins;

    out.doubleButton = UIKit::MakeButton(b, {.name = "doubleButton",
                                             .pos = {0, -345},
                                             .size = {520, 130},
                                             .caption = "x2 COINS",
                                             .color = kGold,
                                             .onClick = UIKit::Call(olRef, &BSKSingleOverLayer::DoubleUpBtnCallback),
                                             .icon = "Sprites/ui/icon_video"})
                           ->gameObject();
    // The component and the caller hold the same button object, so hiding it through either
    // pointer is what the collapse below reacts to.
    ol->doubleBtn = out.doubleButton;

    Ref<BSKUIManager> mgr = ui->GetComponent<BSKUIManager>();
    // Home and replay are 340 wide at x -200 and 200, which leaves 60 between them. They share one
    // y, so they can move up as a single row.
    out.homeButton = UIKit::MakeButton(b, {.name = "homeButton",
                                           .pos = {-200, -530},
                                           .size = {340, 130},
                                           .caption = "HOME",
                                           .color = kBlue,
                                           .onClick = home,
                                           .icon = "Sprites/ui/icon_home"})
                         ->gameObject();
    out.replayButton = UIKit::MakeButton(b, {.name = "replayButton",
                                             .pos = {200, -530},
                                             .size = {340, 130},
                                             .caption = "REPLAY",
                                             .color = kGreen,
                                             .onClick = UIKit::Call(mgr, &BSKUIManager::ReplayBtnCallfun),
                                             .icon = "Sprites/ui/icon_play"})
                           ->gameObject();
    // No coins to double: the buttons close up under the coins.
    auto* collapse = b->AddComponent<CollapseWhenHidden>();
    // The collapse component sits on the panel, not on the button it watches, so it does not go
    // inactive together with that button.
    collapse->optional = out.doubleButton;
    collapse->below = {out.homeButton, out.replayButton};
    // This is the distance between the two button rows: -345 - (-530) = 185. Moved up by it, home
    // and replay land exactly where the doubling button was. Keep it in step with those positions.
    collapse->gap = 185;
    return out;
}

}  // namespace swish
