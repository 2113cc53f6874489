/*
 * Builds the panel that shows the targets during a level, from the same title and blocks as the
 * start panel but in a lower box and without an Animator. The blocks are given to PanelLevelTarget
 * as well as to the caller. Continue is the one button made here, and it runs the caller's
 * function directly.
 */
#include "content/PanelLevelTargetView.h"

#include "content/LevelStartTargetsView.h"
#include "content/UIKit.h"
#include "content/UIPalette.h"
#include "level/LevelStartBonusTargets.h"
#include "level/LevelStartTargets.h"
#include "level/PanelLevelTarget.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"

namespace swish {

namespace {

using namespace palette;

}  // namespace

PanelLevelTargetView::Made PanelLevelTargetView::Build(GameObject* canvas, const std::function<void()>& closeTarget) {
    Made out;
    out.root = UIKit::Layer("LevelTargetPanel", canvas);
    out.panel = out.root->AddComponent<PanelLevelTarget>();
    out.panel->boosterTemplate = LevelStartTargetsView::kBoosterTemplate;
    Image* box = UIKit::Panel("bg", out.root, {920, 1220}, kPanel, {0, 20});
    GameObject* b = box->gameObject();
    out.title = LevelStartTargetsView::StageTitle(b, 510);
    // The second argument sets the blocks' height in the box; it is 120 below the title, as on the
    // start panel, so move both together.
    LevelStartTargetsView::Made blocks = LevelStartTargetsView::Build(b, 390);
    out.targets = blocks.targets;
    out.bonus = blocks.bonus;
    out.nodeBoosters = blocks.boosters;
    // The panel works on the very objects returned in Made, not on copies.
    out.panel->nodeTargets = blocks.targets;
    out.panel->nodeBonus = blocks.bonus;
    out.panel->nodeBoosters = blocks.boosters;
    // Kept on one line: its 860 units nearly fill the 920 wide box.
    UIKit::Label(b, {.name = "boosterHint",
                     .size = {860, 50},
                     .pos = {0, -305},
                     .fontSize = 32,
                     .text = "Boosters you switch on start with the next level",
                     .color = kSoft})
        ->wrap = false;
    out.continueButton = UIKit::MakeButton(b, {.name = "continueButton",
                                               .pos = {0, -460},
                                               .size = {560, 150},
                                               .caption = "CONTINUE",
                                               .color = kGreen,
                                               .onClick = closeTarget,
                                               .icon = "Sprites/ui/icon_play",
                                               .fontSize = 58});
    // Hidden last, so opening it is left to the caller.
    out.root->SetActive(false);
    return out;
}

}  // namespace swish
