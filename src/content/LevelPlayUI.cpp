/*
 * Builds the UI seen while a level is played as one tree under the play canvas and hands back
 * pointers to its parts. Build sets the starting state and does no updating: the texts, the bar
 * and the hidden pieces are driven later through the returned struct. The two buttons hang on
 * opNode and the blocks on hud, two siblings under stageUI, so each group can be hidden by itself.
 * The miss counter also gets a component of its own, which is given its icon, text and lost-ball
 * image here.
 */
#include "content/LevelPlayUI.h"

#include "content/LevelStartPanels.h"
#include "content/UIKit.h"
#include "content/UIPalette.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/tween/Animator.h"
#include "platform/engine/tween/AnimatorMotion.h"
#include "platform/engine/tween/Tweens.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "shooting/BallsCountBlock.h"

namespace swish {

namespace {

using namespace palette;

const Color kHudPanel{0.13f, 0.16f, 0.28f, 0.92f};
const Color kTrack{0.05f, 0.06f, 0.12f, 0.9f};

// Below the machine's scoreboard: the buttons at the sides, the blocks between.
constexpr float kRowY = 650;

// A lost ball: a red ball icon drops and fades beside the counter.
AnimatorMotion SubBall() {
    AnimatorMotion m;
    m.duration = 0.6f;
    // t is read as a share of the motion from 0 to 1: halfway, the ball is 35 units down and half
    // faded. The x of 110 repeats the icon's place in Build, so the two must be changed together.
    m.sample = [](GameObject& o, float t) {
        auto* rt = o.GetComponent<RectTransform>();
        if (rt) rt->SetAnchoredPosition({110, -70 * t});
        if (auto* img = o.GetComponent<Image>()) img->color.a = 1 - t;
        // Hides the icon at the end. The motion does not switch it on, so that is left to whoever
        // plays it.
        if (t >= 1) o.SetActive(false);
    };
    return m;
}
}  // namespace

LevelPlayUI::Made LevelPlayUI::Build(GameObject* playCanvas, const Actions& actions) {
    Made m;
    auto* root = RectTransform::Create("stageUI", playCanvas);
    root->Stretch();
    m.stageUI = root->gameObject();

    auto* op = RectTransform::Create("opNode", m.stageUI);
    op->Stretch();
    m.opNode = op->gameObject();
    // The row is tightly packed: measured about their centres, this button reaches x -380, the
    // score block spans -365 to 55, the limit 75 to 355, and the target button begins at 380.
    // Widening one means moving its neighbours.
    Button* pause = UIKit::MakeButton(m.opNode, {.name = "pauseButton",
                                                 .pos = {-445, kRowY},
                                                 .size = {130, 130},
                                                 .color = kHudPanel,
                                                 .onClick = actions.pause});
    UIKit::Icon("icon", pause->gameObject(), "Sprites/ui/icon_pause", 84, {});
    m.pauseButton = pause->gameObject();
    Button* target = UIKit::MakeButton(m.opNode, {.name = "targetButton",
                                                  .pos = {445, kRowY},
                                                  .size = {130, 130},
                                                  .color = kHudPanel,
                                                  .onClick = actions.target});
    UIKit::Icon("icon", target->gameObject(), "Sprites/ui/star", 88, {});
    m.targetButton = target->gameObject();

    // Shown during play only: hidden at pauses, panels and the end.
    auto* hud = RectTransform::Create("hud", m.stageUI);
    hud->Stretch();
    m.hud = hud->gameObject();

    // Score and the bar towards the target.
    Image* score = UIKit::Panel("scoreBlock", m.hud, {420, 130}, kHudPanel, {-155, kRowY});
    m.scoreBlock = score->gameObject();
    m.scoreTxt = UIKit::Label(m.scoreBlock, {.name = "scoreTxt",
                                             .size = {130, 110},
                                             .pos = {-130, 0},
                                             .fontSize = 72,
                                             .text = "0",
                                             .color = kGold,
                                             .bold = true});
    m.targetTxt = UIKit::Label(m.scoreBlock, {.name = "targetTxt",
                                              .size = {250, 44},
                                              .pos = {55, 28},
                                              .fontSize = 32,
                                              .color = kSoft,
                                              .align = TextAnchor::MiddleLeft});
    UIKit::Panel("track", m.scoreBlock, {250, 30}, kTrack, {55, -24});
    // Two units smaller than the track on each side, which leaves a dark rim. Progress is shown by
    // the fill amount, so the image keeps its full width.
    Image* fill = UIKit::Panel("scoreTargetProgress", m.scoreBlock, {246, 26}, kGreen, {55, -24}, UIKit::kWhite);
    fill->type = Image::Type::Filled;
    fill->fillMethod = Image::FillMethod::Horizontal;
    fill->SetFillAmount(0);
    fill->raycastTarget = false;
    m.scoreTargetProgress = fill;
    Image* done = UIKit::Icon("scoreTargetComplete", m.scoreBlock, "Sprites/ui/icon_check", 56, {185, 30});
    done->color = kGreen;
    m.scoreTargetComplete = done->gameObject();
    done->gameObject()->SetActive(false);

    // The limit: the time left or the misses left, in one place; the level
    // shows one of them.
    m.timeCdBlock = LevelStartPanels::MakeTimeBlock(m.hud, {215, kRowY}).block;
    Image* misses = UIKit::Panel("ballCountBlock", m.hud, {280, 130}, kHudPanel, {215, kRowY});
    misses->raycastTarget = false;
    m.ballCountBlock = misses->gameObject()->AddComponent<BallsCountBlock>();
    UIKit::Label(misses->gameObject(), {.name = "caption", .size = {260, 36}, .pos = {0, 40}, .fontSize = 28,
                                         .text = "MISSES", .color = kSoft, .bold = true});
    Image* icon = UIKit::Icon("ballIcon", misses->gameObject(), "Sprites/ball/1", 60, {-70, -16});
    m.ballCountBlock->ballIcon = icon->gameObject();
    m.ballsCountTxt = UIKit::Label(misses->gameObject(), {.name = "ballsCountTxt",
                                                           .size = {120, 80},
                                                           .pos = {40, -16},
                                                           .fontSize = 66,
                                                           .text = "0",
                                                           .bold = true});
    // The block and the returned struct hold the same text, so a write through either shows in
    // this one counter.
    m.ballCountBlock->ballCountText = m.ballsCountTxt;
    Image* sub = UIKit::Icon("subBall", misses->gameObject(), "Sprites/ball/1", 50, {110, 0});
    // The motion changes just the alpha, so this red tint lasts through the drop.
    sub->color = {1, 0.35f, 0.3f, 1};
    auto* anim = sub->gameObject()->AddComponent<Animator>();
    // The state is known by this name; renaming it means renaming it wherever it is played.
    anim->AddState("SubBallCount", SubBall());
    m.ballCountBlock->subBall = sub->gameObject();
    // The time block and the miss counter share the place; the level shows one.

    m.plusScoreTxt = UIKit::Label(m.hud, {.name = "plusScoreTxt",
                                              .size = {300, 100},
                                              .pos = {-155, 530},
                                              .fontSize = 64,
                                              .color = kGold,
                                              .bold = true});
    // It lies over the play field, so it must let touches through.
    m.plusScoreTxt->raycastTarget = false;
    m.plusScoreTxt->gameObject()->SetActive(false);
    return m;
}

}  // namespace swish
