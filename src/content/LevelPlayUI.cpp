/*
 * Builds the level's in-play UI as a tree under the play canvas: stageUI holds opNode with the
 * pause and target buttons, and hud with the limit blocks and the plus score. The split lets the
 * hud be hidden while the buttons stay. Each half has its own strip of the same top and height, so
 * their pieces still line up as one row. Build creates and places the parts; the caller uses the
 * pointers in Made to fill the texts, move the bar and switch blocks on and off.
 */
#include "content/LevelPlayUI.h"

#include "content/TimeCdBlockView.h"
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
#include "level/TimeCdBlock.h"
#include "shooting/BallsCountBlock.h"

namespace swish {

namespace {

using namespace palette;

const Color kHudPanel{0.13f, 0.16f, 0.28f, 0.92f};
const Color kTrack{0.05f, 0.06f, 0.12f, 0.9f};

// One row along the top edge, beside the machine's score in the middle
// (canvas units, x from the centre): every flight and the reverse lob pass
// below it. The pause button and the target at the left, the limit at the
// right, the combo in the right corner (the combo widget's own row).
constexpr float kRowTop = 12, kRowHeight = 126;
// On a canvas 1080 wide the pause button, 120 wide at 468, ends 12 units short of the edge at 540.
// A block 250 wide at 262 covers 137 to 387, which leaves 21 units to the button's inner edge at
// 408 and 274 in the middle for the machine's score.
constexpr float kCornerX = 468, kBlockX = 262;
constexpr Vector2 kBlockSize{250, 120};
// Under the row, at the very left only: a lob passes the middle.
constexpr float kPlusTop = 142, kPlusX = -350;

// A lost ball: a red ball icon drops and fades beside the counter.
AnimatorMotion SubBall() {
    // Position and alpha follow from t alone, so a replay from 0 brings the icon back in full. At
    // t 0.5 it sits at y -55 with alpha 0.5.
    AnimatorMotion m;
    m.duration = 0.6f;
    m.sample = [](GameObject& o, float t) {
        auto* rt = o.GetComponent<RectTransform>();
        if (rt) rt->SetAnchoredPosition({95, -30 - 50 * t});
        if (auto* img = o.GetComponent<Image>()) img->color.a = 1 - t;
        // The object stays inactive after the last sample, so it must be activated again before
        // the next lost ball can show.
        if (t >= 1) o.SetActive(false);
    };
    return m;
}
}  // namespace

RectTransform* LevelPlayUI::TopStrip(const std::string& name, GameObject* parent, float top, float height) {
    auto* rt = RectTransform::Create(name, parent);
    // Anchored to both top corners with the pivot on the top edge: a width of 0 means the parent's
    // full width, and -top moves the strip down. Top 12 and height 126 cover 12 to 138 below the
    // edge.
    rt->Set({0, 1}, {1, 1}, {0.5f, 1}, {0, height}, {0, -top});
    return rt;
}

LevelPlayUI::Made LevelPlayUI::Build(GameObject* playCanvas, const Actions& actions) {
    Made m;
    auto* root = RectTransform::Create("stageUI", playCanvas);
    root->Stretch();
    m.stageUI = root->gameObject();

    auto* op = RectTransform::Create("opNode", m.stageUI);
    op->Stretch();
    m.opNode = op->gameObject();
    GameObject* opRow = TopStrip("row", m.opNode, kRowTop, kRowHeight)->gameObject();
    Button* pause = UIKit::MakeButton(opRow, {.name = "pauseButton",
                                              .pos = {-kCornerX, 0},
                                              .size = {120, 120},
                                              .color = kHudPanel,
                                              .onClick = actions.pause});
    UIKit::Icon("icon", pause->gameObject(), "Sprites/ui/icon_pause", 78, {});
    m.pauseButton = pause->gameObject();

    // The target: what the level counts towards, with its bar; a press
    // opens the target panel.
    Button* target = UIKit::MakeButton(opRow, {.name = "targetButton",
                                               .pos = {-kBlockX, 0},
                                               .size = kBlockSize,
                                               .color = kHudPanel,
                                               .onClick = actions.target});
    m.targetButton = target->gameObject();
    // The star, the texts and the bar become children of the button, so hiding or moving it takes
    // the whole score display along.
    m.scoreBlock = m.targetButton;
    UIKit::Icon("star", m.scoreBlock, "Sprites/ui/star", 34, {-100, 38});
    m.targetTxt = UIKit::Label(m.scoreBlock, {.name = "targetTxt",
                                              .size = {170, 34},
                                              .pos = {0, 38},
                                              .fontSize = 26,
                                              .color = kSoft,
                                              .bold = true});
    // The box is 34 high for a 26 point font, with no room for a second line if a long target were
    // to wrap.
    m.targetTxt->wrap = false;
    m.scoreTxt = UIKit::Label(m.scoreBlock, {.name = "scoreTxt",
                                             .size = {230, 56},
                                             .pos = {0, 0},
                                             .fontSize = 50,
                                             .text = "0",
                                             .color = kGold,
                                             .bold = true});
    m.scoreTxt->wrap = false;
    UIKit::Panel("track", m.scoreBlock, {210, 18}, kTrack, {0, -40});
    // The fill is 206 x 14 on a track of 210 x 18, which leaves a rim of 2 units on every side.
    Image* fill = UIKit::Panel("scoreTargetProgress", m.scoreBlock, {206, 14}, kGreen, {0, -40}, UIKit::kWhite);
    fill->type = Image::Type::Filled;
    fill->fillMethod = Image::FillMethod::Horizontal;
    // An empty bar, a score of "0" and a hidden check mark together are the state before the first
    // goal.
    fill->SetFillAmount(0);
    // Keeps the fill out of hit testing, so that it does not take presses meant for the target
    // button it lies on.
    fill->raycastTarget = false;
    m.scoreTargetProgress = fill;
    Image* done = UIKit::Icon("scoreTargetComplete", m.scoreBlock, "Sprites/ui/icon_check", 36, {100, 38});
    done->color = kGreen;
    m.scoreTargetComplete = done->gameObject();
    done->gameObject()->SetActive(false);

    // Shown during play only: hidden at pauses, panels and the end.
    auto* hud = RectTransform::Create("hud", m.stageUI);
    hud->Stretch();
    m.hud = hud->gameObject();
    GameObject* row = TopStrip("row", m.hud, kRowTop, kRowHeight)->gameObject();

    // The limit: the time left or the misses left, in one place; the level
    // shows one of them (the machine's own limit display is not shown in a
    // level).
    m.timeCdBlock = TimeCdBlockView::Build(row, {kBlockX, 0}).block;
    GameObject* time = m.timeCdBlock->gameObject();
    // The clock comes from its own builder, so it is fitted to this row here: the block gets the
    // common size, and its parts are looked up by name, with a missing one skipped.
    RectTransform::Of(time)->sizeDelta = kBlockSize;
    for (const char* n : {"textMinute", "colon", "textSecond"})
        if (GameObject* d = time->FindChild(n)) d->transform.localScale = Vector3::one() * 0.85f;
    // The digits stand 52 units either side of the colon and 14 below the middle, under the
    // caption at 38. The misses block uses the same two heights, so the limit looks alike in both
    // forms.
    if (GameObject* d = time->FindChild("textMinute")) RectTransform::Of(d)->SetAnchoredPosition({-52, -14});
    if (GameObject* d = time->FindChild("colon")) RectTransform::Of(d)->SetAnchoredPosition({0, -14});
    if (GameObject* d = time->FindChild("textSecond")) RectTransform::Of(d)->SetAnchoredPosition({52, -14});
    if (GameObject* d = time->FindChild("caption")) RectTransform::Of(d)->SetAnchoredPosition({0, 38});

    Image* misses = UIKit::Panel("ballCountBlock", row, kBlockSize, kHudPanel, {kBlockX, 0});
    misses->raycastTarget = false;
    m.ballCountBlock = misses->gameObject()->AddComponent<BallsCountBlock>();
    UIKit::Label(misses->gameObject(), {.name = "caption", .size = {230, 34}, .pos = {0, 38}, .fontSize = 26,
                                         .text = "MISSES", .color = kSoft, .bold = true});
    Image* icon = UIKit::Icon("ballIcon", misses->gameObject(), "Sprites/ball/1", 52, {-60, -14});
    m.ballCountBlock->ballIcon = icon->gameObject();
    m.ballsCountTxt = UIKit::Label(misses->gameObject(), {.name = "ballsCountTxt",
                                                           .size = {110, 70},
                                                           .pos = {30, -14},
                                                           .fontSize = 58,
                                                           .text = "0",
                                                           .bold = true});
    m.ballsCountTxt->wrap = false;
    m.ballCountBlock->ballCountText = m.ballsCountTxt;
    // Starts at {95, -30}, the same place as the first sample of SubBall, so the icon does not
    // jump when the animation begins.
    Image* sub = UIKit::Icon("subBall", misses->gameObject(), "Sprites/ball/1", 40, {95, -30});
    sub->color = {1, 0.35f, 0.3f, 1};
    auto* anim = sub->gameObject()->AddComponent<Animator>();
    // The state is known by this name, so code that plays it must use the same string.
    anim->AddState("SubBallCount", SubBall());
    m.ballCountBlock->subBall = sub->gameObject();

    // The row ends at 12 + 126 = 138, so a strip that starts at 142 clears it by 4 units.
    GameObject* under = TopStrip("under", m.hud, kPlusTop, 60)->gameObject();
    m.plusScoreTxt = UIKit::Label(under, {.name = "plusScoreTxt",
                                          .size = {130, 60},
                                          .pos = {kPlusX, 0},
                                          .fontSize = 48,
                                          .color = kGold,
                                          .bold = true});
    m.plusScoreTxt->wrap = false;
    m.plusScoreTxt->raycastTarget = false;
    // It has no text yet and stays hidden until there is a goal to show.
    m.plusScoreTxt->gameObject()->SetActive(false);
    return m;
}

}  // namespace swish
