#include "content/ModeOverlays.h"

#include <string>

#include "config/BSKGameConfig.h"
#include "content/AlphaLink.h"
#include "content/AudioSwitches.h"
#include "content/CollapseWhenHidden.h"
#include "content/LevelPlayUI.h"
#include "content/PanelCover.h"
#include "content/UIKit.h"
#include "content/UIPalette.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "scenes/BSKCountDownLayer.h"
#include "scenes/BSKPauseLayer.h"
#include "scenes/BSKReviveLayer.h"
#include "scenes/BSKSingleOverLayer.h"
#include "scenes/BSKUIManager.h"
#include "scenes/GameUIController.h"

namespace swish {

namespace {

using namespace palette;

// Look of the layers (canvas units at 1080 x 1920, origin at the centre).
constexpr float kReviveHiddenY = 640;  // where the revive panel waits, above the centre
constexpr float kOverHiddenY = 834;    // where the result panel waits

// A full-screen layer: hidden, with a shade that also takes the presses
// meant for what lies under it.
GameObject* Layer(const std::string& name, GameObject* canvas, bool shade) {
    GameObject* layer = UIKit::Layer(name, canvas, shade);
    layer->SetActive(false);
    return layer;
}

// A READY / GO badge: the picture fades and grows, its caption follows.
Image* Badge(const std::string& name, GameObject* parent, const std::string& caption, Color c, Vector2 size) {
    Image* img = UIKit::Panel(name, parent, size, c);
    img->raycastTarget = false;
    Text* t = UIKit::Label(img->gameObject(), {.name = "caption", .size = size, .fontSize = 130, .text = caption});
    t->bold = true;
    t->gameObject()->AddComponent<AlphaLink>()->source = img;
    return img;
}

void Then(std::function<void()>& a, std::function<void()> b) {
    a = [first = a, b] {
        if (first) first();
        if (b) b();
    };
}

GameObject* BuildPlayControls(GameObject* playCanvas, GameObject* pauseLayer, ModeOverlays::Layers& out) {
    auto* rt = RectTransform::Create("opNode", playCanvas);
    rt->Stretch();
    GameObject* op = rt->gameObject();
    auto* ui = op->AddComponent<GameUIController>();
    ui->pauseLayer = pauseLayer;
    Ref<GameUIController> uiRef = ui;
    // In the top row's left corner, beside the machine's scoreboard: no
    // flight passes there.
    GameObject* row = LevelPlayUI::TopStrip("row", op, 12, 126)->gameObject();
    Button* pause = UIKit::MakeButton(row, {.name = "pauseButton",
                                           .pos = {-468, 0},
                                           .size = {120, 120},
                                           .color = kPanel,
                                           .onClick = UIKit::Call(uiRef, &GameUIController::PauseBtnCallback)});
    UIKit::Icon("icon", pause->gameObject(), "Sprites/ui/icon_pause", 78, {});
    out.pauseButton = pause->gameObject();
    return op;
}

GameObject* BuildCountDown(GameObject* canvas, const ModeOverlays::Texts& texts) {
    GameObject* layer = Layer("CountDownLayer", canvas, false);
    auto* cd = layer->AddComponent<BSKCountDownLayer>();
    cd->readyImg = Badge("readyImg", layer, "READY", kBlue, {620, 240});
    cd->goImg = Badge("goImg", layer, "GO!", kGreen, {480, 240});
    Text* target = UIKit::Label(
        layer, {.name = "targetText", .size = {900, 100}, .pos = {0, -260}, .fontSize = 54, .text = texts.target});
    target->bold = true;
    cd->targetText = target;
    return layer;
}

GameObject* BuildPause(GameObject* canvas, GameObject* ui, const ModeOverlays::Actions& actions,
                       ModeOverlays::Layers& out) {
    GameObject* layer = Layer("PauseLayer", canvas, true);
    auto* pl = layer->AddComponent<BSKPauseLayer>();
    Ref<BSKPauseLayer> plRef = pl;
    Ref<BSKUIManager> mgr = ui->GetComponent<BSKUIManager>();
    Image* box = UIKit::Panel("bg", layer, {800, 820}, kPanel);
    UIKit::Label(
        box->gameObject(),
        {.name = "title", .size = {700, 120}, .pos = {0, 300}, .fontSize = 84, .text = "PAUSED", .bold = true});
    out.continueButton = UIKit::MakeButton(box->gameObject(), {.name = "continueButton",
                                                               .pos = {0, 120},
                                                               .size = {520, 130},
                                                               .caption = "CONTINUE",
                                                               .color = kGreen,
                                                               .onClick = UIKit::Call(plRef, &BSKPauseLayer::ContinueGame),
                                                               .icon = "Sprites/ui/icon_play"})
                             ->gameObject();
    // Quitting ends the game: the result layer books what was scored.
    std::function<void()> quit = UIKit::Call(plRef, &BSKPauseLayer::TouchQuit);
    Then(quit, actions.quitEarly);
    out.quitButton = UIKit::MakeButton(box->gameObject(), {.name = "quitButton",
                                                           .pos = {0, -50},
                                                           .size = {520, 130},
                                                           .caption = "END GAME",
                                                           .color = kRed,
                                                           .onClick = quit,
                                                           .icon = "Sprites/ui/icon_close"})
                         ->gameObject();

    // Music and sound switches: grey while off.
    AudioSwitches::Make(box->gameObject(), {0, -240}, mgr);
    return layer;
}

GameObject* BuildRevive(GameObject* canvas, const ModeOverlays::Texts& texts, const ModeOverlays::Actions& actions,
                        ModeOverlays::Layers& out) {
    GameObject* layer = Layer("ReviveLayer", canvas, true);
    auto* rl = layer->AddComponent<BSKReviveLayer>();
    Ref<BSKReviveLayer> rlRef = rl;
    rl->hiddenLocalPos = {0, kReviveHiddenY, 0};
    Image* box = UIKit::Panel("bg", layer, {860, 900}, kPanel, {0, kReviveHiddenY});
    rl->bg = box->gameObject();
    GameObject* b = box->gameObject();
    UIKit::Label(b, {.name = "title",
                     .size = {800, 120},
                     .pos = {0, 330},
                     .fontSize = 80,
                     .text = texts.overTitle,
                     .color = kGold,
                     .bold = true});
    UIKit::Label(b, {.name = "offer",
                     .size = {760, 160},
                     .pos = {0, 170},
                     .fontSize = 50,
                     .text = texts.reviveOffer,
                     .color = kSoft});
    // A rounded track with a plain bar inside: a rounded picture filled part
    // way, or squeezed this thin, draws pinched ends.
    UIKit::Panel("progressBack", b, {660, 52}, {0.08f, 0.1f, 0.18f, 1}, {0, 50});
    Image* bar = UIKit::Panel("progressBar", b, {630, 26}, kGold, {0, 50}, "");
    bar->type = Image::Type::Filled;
    bar->fillMethod = Image::FillMethod::Horizontal;
    rl->progressBar = bar;

    std::function<void()> revive = UIKit::Call(rlRef, &BSKReviveLayer::PressRevive);
    Then(revive, actions.revive);
    out.reviveButton = UIKit::MakeButton(b, {.name = "reviveButton",
                                             .pos = {0, -110},
                                             .size = {560, 150},
                                             .caption = "REVIVE",
                                             .color = kGreen,
                                             .onClick = revive,
                                             .icon = "Sprites/ui/icon_video"})
                           ->gameObject();
    out.giveUpButton = UIKit::MakeButton(b, {.name = "giveUpButton",
                                             .pos = {0, -290},
                                             .size = {420, 110},
                                             .caption = "NO, THANKS",
                                             .color = kGrey,
                                             .onClick = actions.giveUp})
                           ->gameObject();

    Text* tip = UIKit::Label(b, {.name = "noAdTip",
                                 .size = {780, 80},
                                 .pos = {0, -395},
                                 .fontSize = 40,
                                 .text = "No video ready yet, try again in a moment",
                                 .color = kGold});
    rl->noAdTip = tip->gameObject();
    tip->gameObject()->SetActive(false);
    return layer;
}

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

GameObject* BuildResult(GameObject* canvas, GameObject* ui, const ModeOverlays::Actions& actions,
                        ModeOverlays::Layers& out) {
    GameObject* layer = Layer("OverLayer", canvas, true);
    auto* ol = layer->AddComponent<BSKSingleOverLayer>();
    Ref<BSKSingleOverLayer> olRef = ol;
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
    badge->raycastTarget = false;
    UIKit::Label(badge->gameObject(),
                 {.name = "caption", .size = {380, 84}, .fontSize = 46, .text = "NEW BEST!", .bold = true});
    ol->recoredImage = badge->gameObject();
    Text* score =
        UIKit::Label(b, {.name = "scoreText", .size = {700, 170}, .pos = {0, 330}, .fontSize = 150, .text = "0"});
    score->bold = true;
    ol->scoreText = score;
    ol->bestText = ResultRow(b, "bestText", "Best", 190);
    ol->totalText = ResultRow(b, "totalText", "Shots", 115);
    ol->fieldGoalText = ResultRow(b, "fieldGoalText", "Goals", 40);
    ol->cleanShotsText = ResultRow(b, "cleanShotsText", "Clean goals", -35);
    ol->percentText = ResultRow(b, "percentText", "Accuracy %", -110);

    UIKit::Icon("coinIcon", b, "Sprites/ui/coin_icon", 80, {-100, -215});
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
    ol->doubleBtn = out.doubleButton;

    Ref<BSKUIManager> mgr = ui->GetComponent<BSKUIManager>();
    out.homeButton = UIKit::MakeButton(b, {.name = "homeButton",
                                           .pos = {-200, -530},
                                           .size = {340, 130},
                                           .caption = "HOME",
                                           .color = kBlue,
                                           .onClick = actions.home,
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
    collapse->optional = out.doubleButton;
    collapse->below = {out.homeButton, out.replayButton};
    collapse->gap = 185;
    return layer;
}

}  // namespace

GameObject* ModeOverlays::BuildCountDownLayer(GameObject* canvas, const char* target) {
    Texts texts;
    texts.target = target;
    return BuildCountDown(canvas, texts);
}

ModeOverlays::Layers ModeOverlays::Build(GameObject* playCanvas, const Texts& texts, const Actions& actions) {
    Layers out;
    auto* rt = RectTransform::Create("CanvasLayers", nullptr);
    rt->gameObject()->AddComponent<Canvas>()->sortingOrder = kLayersSorting;
    GameObject* canvas = rt->gameObject();
    canvas->AddComponent<BSKUIManager>();

    out.countDown = BuildCountDown(canvas, texts);
    out.pause = BuildPause(canvas, canvas, actions, out);
    out.revive = BuildRevive(canvas, texts, actions, out);
    out.over = BuildResult(canvas, canvas, actions, out);
    out.opNode = BuildPlayControls(playCanvas, out.pause, out);
    for (GameObject* layer : {out.revive, out.over}) layer->AddComponent<PanelCover>()->covered = {out.opNode};
    return out;
}

}  // namespace swish
