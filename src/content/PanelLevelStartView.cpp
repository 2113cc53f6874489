/*
 * Builds the level's start panel and the Animator that scales its box in and out. The target,
 * bonus and booster blocks come from LevelStartTargetsView, and each is handed both to the caller
 * and to PanelLevelStart. The Animator rests in "Idle" and leaves it by the "popup" and "close"
 * triggers. Only the box is scaled, so the shade behind it keeps its size. The tree is returned
 * hidden, and the caller's actions do the rest.
 */
#include "content/PanelLevelStartView.h"

#include <cmath>
#include <string>

#include "content/LevelStartTargetsView.h"
#include "content/UIKit.h"
#include "content/UIPalette.h"
#include "level/LevelStartBonusTargets.h"
#include "level/LevelStartTargets.h"
#include "level/PanelLevelStart.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/tween/Animator.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"

namespace swish {

namespace {

using namespace palette;

const Color kCross{0.3f, 0.34f, 0.48f, 1};  // as the home's panels' close

AnimatorMotion Scale(float seconds, float from, float to) {
    AnimatorMotion m;
    m.duration = seconds;
    m.sample = [from, to](GameObject& g, float t) {
        // A little overshoot on the way up.
        float s = from + (to - from) * t;
        if (to > from) s += 0.12f * (to - from) * std::sin(t * 3.14159f);
        g.transform.localScale = Vector3::one() * s;
    };
    return m;
}

}  // namespace

PanelLevelStartView::Made PanelLevelStartView::Build(GameObject* canvas, const Actions& actions) {
    Made out;
    out.root = UIKit::Layer("LevelStartPanel", canvas);
    out.panel = out.root->AddComponent<PanelLevelStart>();
    out.panel->boosterTemplate = LevelStartTargetsView::kBoosterTemplate;
    Image* box = UIKit::Panel("bg", out.root, {920, 1320}, kPanel, {0, 20});
    out.box = box->gameObject();
    auto* anim = out.box->AddComponent<Animator>();
    // Runs on real time, so the box still moves while game time is stopped.
    anim->unscaledTime = true;
    AnimatorMotion idle;
    // Puts the box back to full size on entry, whatever scale the motion before it left.
    idle.onEnter = [](GameObject& g) { g.transform.localScale = Vector3::one(); };
    anim->AddState("Idle", idle);
    AnimatorMotion pop = Scale(0.3f, 0.6f, 1);
    // Growing passes on to "Idle" by itself. The "close" motion names no next state, so it does
    // not spring back to full size.
    pop.next = "Idle";
    anim->AddState("popup", pop);
    anim->AddState("close", Scale(0.2f, 1, 0.6f));
    anim->SetDefaultState("Idle");
    // Triggers and states share their names here: the first argument is the trigger, the second
    // the state it starts.
    anim->AddTriggerTransition("popup", "popup");
    anim->AddTriggerTransition("close", "close");

    out.title = LevelStartTargetsView::StageTitle(out.box, 560);
    LevelStartTargetsView::Made blocks = LevelStartTargetsView::Build(out.box, 440);
    out.targets = blocks.targets;
    out.bonus = blocks.bonus;
    out.nodeBoosters = blocks.boosters;
    out.panel->nodeTargets = blocks.targets;
    out.panel->nodeBonus = blocks.bonus;
    out.panel->nodeBoosters = blocks.boosters;
    UIKit::Label(out.box, {.name = "boosterHint",
                           .size = {800, 50},
                           .pos = {0, -240},
                           .fontSize = 34,
                           .text = "Tap a booster to use it in this level",
                           .color = kSoft});
    out.playButton = UIKit::MakeButton(out.box, {.name = "playButton",
                                                 .pos = {0, -480},
                                                 .size = {600, 170},
                                                 .caption = "PLAY",
                                                 .color = kGreen,
                                                 .onClick = actions.play,
                                                 .icon = "Sprites/ui/icon_play",
                                                 .fontSize = 72});
    // It leaves like every panel: its cross, or a tap on the shade around it.
    const Vector2 boxSize = box->rectTransform()->sizeDelta;
    // With a box of 920 x 1320 the centre is at 390, 590, and the 100 wide button ends 20 inside
    // both edges.
    out.closeButton = UIKit::MakeButton(out.box, {.name = "closeButton",
                                                  .pos = {boxSize.x / 2 - 70, boxSize.y / 2 - 70},
                                                  .size = {100, 100},
                                                  .color = kCross,
                                                  .onClick = actions.closeStart,
                                                  .icon = "Sprites/ui/icon_close",
                                                  .captionInset = 0});
    // The shade becomes a button only when there is an action for it; without one it stays plain.
    if (GameObject* shade = out.root->FindChild("shade"))
        if (actions.closeStart) shade->AddComponent<Button>()->onClick.AddListener(actions.closeStart);
    out.root->SetActive(false);
    return out;
}

}  // namespace swish
