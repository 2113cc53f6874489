/*
 * Builds the whole canvas in one pass and hands back pointers to the parts that change during
 * play. The order of creation matters: the offer and result layers are made after the bars, so
 * they cover them, and AddUnderPanels slips later labels in below both. The two layers are built
 * hidden, and showing them is left to whoever holds the returned pointers. Home buttons on the bar
 * and on both layers run the same action.
 */
#include "content/MiniGameHud.h"

#include "content/UIKit.h"
#include "content/UIPalette.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/tween/Tweens.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"

namespace swish {

namespace {

using namespace palette;

// Canvas units at 1080 x 1920, origin at the centre.
constexpr float kBarY = 840, kBarHeight = 240;
// With a height of 110 the goal bar reaches from -935 to -825, which leaves 25 units above the
// screen's lower edge at -960.
constexpr float kGoalY = -880;
const Color kBar{0.07f, 0.09f, 0.17f, 0.88f};

}  // namespace

MiniGameHud::Made MiniGameHud::Build(const Texts& texts, const Actions& actions) {
    Made m;
    auto* canvasRt = RectTransform::Create("MiniGameCanvas", nullptr);
    canvasRt->gameObject()->AddComponent<Canvas>()->sortingOrder = 10;
    GameObject* c = m.canvas = canvasRt->gameObject();

    // At 240 high around 840 the bar spans 720 to 960 and so touches the top edge. The positions
    // of its children count from the bar's own centre.
    GameObject* bar = UIKit::Panel("topBar", c, {1040, kBarHeight}, kBar, {0, kBarY})->gameObject();
    m.homeButton = UIKit::MakeButton(bar, {.name = "home", .pos = {-430, 0}, .size = {130, 130}, .color = kBlue,
                                           .onClick = actions.home, .icon = "Sprites/ui/icon_home"});
    UIKit::Label(bar, "title", {0, 70}, {600, 70}, 46, texts.title, kGold, true);
    m.score = UIKit::Label(bar, "score", {0, -25}, {500, 120}, 110, "0", Color::white(), true);
    UIKit::Label(bar, "leftCaption", {-250, 60}, {240, 50}, 34, texts.leftCaption, kSoft);
    m.left = UIKit::Label(bar, "left", {-250, -20}, {240, 80}, 54, "", Color::white(), true);
    UIKit::Label(bar, "rightCaption", {340, 60}, {300, 50}, 34, texts.rightCaption, kSoft);
    m.right = UIKit::Label(bar, "right", {340, -20}, {320, 80}, 50, "", Color::white(), true);

    GameObject* goalBg = UIKit::Panel("goalBar", c, {900, 110}, kBar, {0, kGoalY})->gameObject();
    m.goal = UIKit::Label(goalBg, "goal", {0, 0}, {860, 100}, 46, texts.goal, Color::white(), true);
    // Called after the goal label is made, because it changes only graphics that already exist.
    // The top bar is left out, since its home button has to take presses.
    PassThrough(goalBg);

    // The replay offer: the day's free play is used.
    m.offer = UIKit::Layer("offerLayer", c);
    GameObject* ob = UIKit::PopBox(m.offer, {860, 820});
    UIKit::Icon("icon", ob, "Sprites/ui/icon_video", 150, {0, 250});
    UIKit::Label(ob, "title", {0, 120}, {800, 100}, 70, "PLAY AGAIN?", kGold, true);
    UIKit::Label(ob, "text", {0, 10}, {760, 130}, 44, "Today's free play is used.\nWatch a video for one more!", kSoft);
    m.watchButton = UIKit::MakeButton(ob, {.name = "watch", .pos = {0, -160}, .size = {480, 130}, .caption = "WATCH",
                                           .color = kGreen, .onClick = actions.watchAd,
                                           .icon = "Sprites/ui/icon_video", .fontSize = 54});
    m.offerHomeButton = UIKit::MakeButton(ob, {.name = "home", .pos = {0, -320}, .size = {480, 110}, .caption = "HOME",
                                               .color = kGrey, .onClick = actions.home, .fontSize = 48});
    m.adMissing = UIKit::Label(ob, "adMissing", {0, -75}, {760, 50}, 36, "Trying to find Ad", kOrange)->gameObject();
    // Hiding the layer's root hides the box, the buttons and the adMissing line together.
    m.offer->SetActive(false);

    // The result: score and prize; the gift panel opens over it.
    m.result = UIKit::Layer("resultLayer", c);
    GameObject* rb = UIKit::PopBox(m.result, {860, 900});
    m.resultTitle = UIKit::Label(rb, "title", {0, 330}, {800, 110}, 80, "WELL PLAYED!", kGold, true);
    UIKit::Label(rb, "scoreCaption", {0, 210}, {600, 60}, 42, "SCORE", kSoft);
    m.resultScore = UIKit::Label(rb, "score", {0, 100}, {700, 160}, 150, "0", Color::white(), true);
    UIKit::Panel("prizeWell", rb, {600, 140}, kInset, {0, -90});
    m.resultPrize = UIKit::Label(rb, "prize", {0, -90}, {560, 120}, 64, "", kGold, true);
    m.resultHomeButton = UIKit::MakeButton(rb, {.name = "home", .pos = {0, -300}, .size = {480, 130}, .caption = "HOME",
                                                .color = kGreen, .onClick = actions.home,
                                                .icon = "Sprites/ui/icon_home", .fontSize = 54});
    m.result->SetActive(false);
    return m;
}

void MiniGameHud::AddUnderPanels(const Made& made, GameObject* o) {
    if (!o) return;
    // Taking the offer's index pushes the offer and all after it up by one. With the bars at 0 and
    // 1, offer at 2, result at 3 and o at 4, o moves to 2 and the layers to 3 and 4. Only the
    // order changes, so o must already be a child of the canvas.
    if (made.offer) o->SetSiblingIndex(made.offer->GetSiblingIndex());
    PassThrough(o);
}

void MiniGameHud::PassThrough(GameObject* o) {
    if (!o) return;
    // Passing true takes in inactive children too, so a label that is switched on later lets
    // presses through as well.
    for (Graphic* g : o->GetComponentsInChildren<Graphic>(true)) g->raycastTarget = false;
}

void MiniGameHud::Popup(GameObject* canvas, const std::string& text, float y) {
    if (!canvas) return;
    Text* t = UIKit::Label(canvas, "popup", {0, y}, {700, 120}, 90, text, kGold, true);
    t->raycastTarget = false;
    RectTransform* rt = t->gameObject()->GetComponent<RectTransform>();
    Sequence& s = Tweens::CreateSequence();
    s.Append(Tweens::Fade(*t, 0, 0.9f));
    // Joined, not appended, so the rise runs during the fade: a popup at y 200 ends at 360 after
    // 0.9 s, just as it turns invisible.
    if (rt) s.Join(Tweens::AnchorPosY(*rt, y + 160, 0.9f));
    GameObject* o = t->gameObject();
    // The label is destroyed when the sequence completes, so repeated popups do not pile up on the
    // canvas.
    s.OnComplete([o] { Destroy(o); });
}

}  // namespace swish
