#include "content/LevelResultPanels.h"

#include "config/BSKGameConfig.h"
#include "content/AlphaLink.h"
#include "content/AudioSwitches.h"
#include "content/ModeOverlays.h"
#include "content/SharedPanels.h"
#include "content/UIKit.h"
#include "content/UIPalette.h"
#include "level/LevelFailPanel.h"
#include "level/LevelRevivePanel.h"
#include "level/LevelWinHint.h"
#include "level/PanelLevelComplete.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "scenes/BSKUIManager.h"
#include "scenes/RevivePanelSingle.h"

namespace swish {

namespace {

using namespace palette;

// The look of the score modes' layers (canvas units at 1080 x 1920, origin
// at the centre).
const Color kFailRed{1, 0.45f, 0.4f, 1};
constexpr float kPurseY = -860;

// A full-screen layer, hidden; its shade takes the presses meant for what
// lies under it.
GameObject* Layer(const std::string& name, GameObject* canvas, bool shade) {
    GameObject* layer = UIKit::Layer(name, canvas, shade);
    layer->SetActive(false);
    return layer;
}

Text* Title(GameObject* parent, const std::string& name, const std::string& text, float y, Color color,
            int size = 84) {
    return UIKit::Label(parent, {.name = name,
                                 .size = {820, 120},
                                 .pos = {0, y},
                                 .fontSize = size,
                                 .text = text,
                                 .color = color,
                                 .bold = true});
}

GameObject* Button(GameObject* parent, const UIKit::ButtonDef& def) { return UIKit::MakeButton(parent, def)->gameObject(); }

// One line of the score breakdown: caption left, figure right.
Text* Row(GameObject* parent, const std::string& name, const std::string& caption, float y) {
    UIKit::Label(parent, {.name = name + "Caption",
                          .size = {440, 64},
                          .pos = {-150, y},
                          .fontSize = 44,
                          .text = caption,
                          .color = kSoft,
                          .align = TextAnchor::MiddleLeft});
    return UIKit::Label(parent, {.name = name,
                                 .size = {260, 64},
                                 .pos = {220, y},
                                 .fontSize = 48,
                                 .text = "0",
                                 .color = Color::white(),
                                 .align = TextAnchor::MiddleRight});
}

void BuildComplete(GameObject* canvas, const LevelResultPanels::Actions& a, LevelResultPanels::Complete& out) {
    GameObject* layer = Layer("PanelLevelComplete", canvas, true);
    out.root = layer;
    // The panel's object is inactive: its Awake waits for the first show.
    auto* p = layer->AddComponent<PanelLevelComplete>();
    out.panel = p;
    GameObject* b = UIKit::PopBox(layer, {920, 1500});
    // The purse under the panel (the banner holds the top), where the
    // earned gems land.
    SharedPanels::Purse purse = SharedPanels::MakePurse(layer);
    purse.root->transform.localPosition = {0, kPurseY, 0};
    p->gemTarget = purse.root->FindInDescendants("gem");
    p->flyLayer = layer;
    Title(b, "title", "STAGE CLEAR", 640, kGold, 88);
    out.stageText = UIKit::Label(
        b, {.name = "stageText", .size = {600, 70}, .pos = {0, 555}, .fontSize = 46, .text = "", .color = kSoft});
    p->stageText = out.stageText;

    // Three slots, the middle one raised and larger; the earned star lies
    // over the empty one.
    struct Slot {
        float x, y, size;
    };
    const Slot slots[3] = {{-240, 370, 200}, {0, 410, 250}, {240, 370, 200}};
    for (int i = 0; i < 3; ++i) {
        const Slot& s = slots[i];
        std::string n = std::to_string(i + 1);
        UIKit::Icon("starEmpty" + n, b, "Sprites/ui/star_empty", s.size, {s.x, s.y});
        Image* star = UIKit::Icon("star" + n, b, "Sprites/ui/star", s.size, {s.x, s.y});
        star->gameObject()->SetActive(false);
        p->stars[static_cast<size_t>(i)] = star->gameObject();
    }

    UIKit::Label(b, {.name = "scoreCaption",
                     .size = {500, 60},
                     .pos = {0, 225},
                     .fontSize = 44,
                     .text = "SCORE",
                     .color = kSoft,
                     .bold = true});
    Text* score =
        UIKit::Label(b, {.name = "scoreText", .size = {700, 150}, .pos = {0, 140}, .fontSize = 130, .text = "0"});
    score->bold = true;
    p->scoreText = score;

    // The score above is the whole total; the bonuses beside it are shown
    // only, so the box says they are not added instead of summing them.
    p->scoreTotalText = score;
    UIKit::Panel("breakdown", b, {780, 320}, kInset, {0, -90});
    UIKit::Label(b, {.name = "breakdownNote",
                     .size = {720, 56},
                     .pos = {0, 30},
                     .fontSize = 36,
                     .text = "Bonuses, not added to the score",
                     .color = kSoft});
    p->scoreComboText = Row(b, "scoreComboText", "Combo bonus", -35);
    p->scoreClearText = Row(b, "scoreClearText", "Clean goals", -110);
    p->scoreTimeText = Row(b, "scoreTimeText", "Time bonus", -185);

    // The gems earned, in a pill under the breakdown.
    Image* gems = UIKit::Panel("gems", b, {340, 110}, kInset, {0, -385});
    gems->raycastTarget = false;
    UIKit::Icon("gemIcon", gems->gameObject(), "Sprites/ui/gem_icon", 84, {-80, 0});
    Text* gemText = UIKit::Label(gems->gameObject(), {.name = "gemText",
                                                      .size = {170, 100},
                                                      .pos = {55, 0},
                                                      .fontSize = 64,
                                                      .text = "0",
                                                      .color = kGold,
                                                      .align = TextAnchor::MiddleLeft,
                                                      .bold = true});
    p->gemText = gemText;

    out.nextButton = Button(b, {.name = "nextButton",
                                .pos = {0, -535},
                                .size = {640, 140},
                                .caption = "NEXT",
                                .color = kGreen,
                                .onClick = a.next,
                                .icon = "Sprites/ui/icon_play",
                                .fontSize = 56});
    out.homeButton = Button(b, {.name = "homeButton",
                                .pos = {-165, -680},
                                .size = {310, 110},
                                .caption = "HOME",
                                .color = kBlue,
                                .onClick = a.home,
                                .icon = "Sprites/ui/icon_home",
                                .fontSize = 42});
    out.restartButton = Button(b, {.name = "restartButton",
                                   .pos = {165, -680},
                                   .size = {310, 110},
                                   .caption = "RETRY",
                                   .color = kGrey,
                                   .onClick = a.restart,
                                   .icon = "Sprites/ui/icon_back",
                                   .fontSize = 42});
}

// An offer line: a picture and what a revive gives.
GameObject* Offer(GameObject* parent, const std::string& name, const char* icon, const std::string& text, Text*& label) {
    GameObject* node = UIKit::Node(name, parent, {600, 170}, {0, 0})->gameObject();
    UIKit::Icon("icon", node, icon, 150, {-170, 0});
    label = UIKit::Label(node, {.name = "text",
                                .size = {420, 140},
                                .pos = {120, 0},
                                .fontSize = 76,
                                .text = text,
                                .color = Color::white(),
                                .align = TextAnchor::MiddleLeft,
                                .bold = true});
    return node;
}

void BuildRevive(GameObject* canvas, const LevelResultPanels::Actions& a, LevelResultPanels::Revive& out) {
    GameObject* layer = Layer("LevelRevivePanel", canvas, true);
    out.root = layer;
    auto* p = layer->AddComponent<LevelRevivePanel>();
    out.panel = p;
    GameObject* b = UIKit::PopBox(layer, {860, 1240});

    // The two titles share a place; the panel shows the one that ran out.
    p->titleBall = Title(b, "titleBall", "OUT OF BALLS!", 520, kGold, 80)->gameObject();
    p->titleTime = Title(b, "titleTime", "TIME'S UP!", 520, kGold, 80)->gameObject();
    p->titleTime->SetActive(false);
    UIKit::Label(b, {.name = "ask", .size = {760, 70}, .pos = {0, 430}, .fontSize = 48, .text = "Keep playing?", .color = kSoft});

    UIKit::Panel("offerBack", b, {700, 220}, kInset, {0, 250});
    GameObject* offers = UIKit::Node("offers", b, {700, 220}, {0, 250})->gameObject();
    out.reviveTextBall = Offer(offers, "reviveTextBall", "Sprites/ui/icon_ball", "+3 balls", out.ballText);
    // The time part of the panel carries the clock's offer.
    GameObject* contentTime = UIKit::Node("contentTime", offers, {700, 220}, {0, 0})->gameObject();
    p->contentTime = contentTime;
    out.reviveTextTime = Offer(contentTime, "reviveTextTime", "Sprites/ui/icon_clock", "+14 s", out.timeText);
    contentTime->SetActive(false);
    Text* site = UIKit::Label(b, {.name = "contentSite",
                                  .size = {760, 60},
                                  .pos = {0, 110},
                                  .fontSize = 38,
                                  .text = "Throw from the marked spot",
                                  .color = kSoft});
    p->contentSite = site->gameObject();
    site->gameObject()->SetActive(false);

    // The chances-left widget; its tip takes the count's place while no
    // video is ready.
    GameObject* chancesNode = UIKit::Node("chances", b, {760, 80}, {0, 60})->gameObject();
    auto* chances = chancesNode->AddComponent<RevivePanelSingle>();
    out.chances = chances;
    chances->textNumLeft = UIKit::Label(chancesNode, {.name = "textNumLeft",
                                                      .size = {760, 70},
                                                      .fontSize = 44,
                                                      .text = "5 chances left",
                                                      .color = kSoft});
    Text* tip = UIKit::Label(chancesNode, {.name = "tipAdLoading",
                                           .size = {780, 70},
                                           .fontSize = 40,
                                           .text = "Video is loading, try again soon",
                                           .color = kGold});
    chances->tipAdLoading = tip->gameObject();
    tip->gameObject()->SetActive(false);

    // Pay with gems: the price sits at the right end of the button.
    out.gemButton = Button(b, {.name = "gemButton",
                               .pos = {0, -100},
                               .size = {620, 140},
                               .caption = "REVIVE",
                               .color = kPurple,
                               .onClick = a.reviveGem,
                               .fontSize = 52,
                               .captionInset = 300});
    if (GameObject* cap = out.gemButton->FindChild("caption")) RectTransform::Of(cap)->SetAnchoredPosition({-110, 0});
    UIKit::Icon("gemIcon", out.gemButton, "Sprites/ui/gem_icon", 76, {125, 0});
    chances->gemNum = UIKit::Label(out.gemButton, {.name = "gemNum",
                                                   .size = {120, 110},
                                                   .pos = {225, 0},
                                                   .fontSize = 56,
                                                   .text = "20",
                                                   .align = TextAnchor::MiddleLeft,
                                                   .bold = true});
    chances->gemNode = out.gemButton;

    out.adButton = Button(b, {.name = "adButton",
                              .pos = {0, -270},
                              .size = {620, 140},
                              .caption = "WATCH VIDEO",
                              .color = kGreen,
                              .onClick = a.reviveAd,
                              .icon = "Sprites/ui/icon_video",
                              .fontSize = 52});
    chances->adNode = out.adButton;

    out.giveUpButton = Button(b, {.name = "giveUpButton",
                                  .pos = {0, -470},
                                  .size = {420, 110},
                                  .caption = "GIVE UP",
                                  .color = kGrey,
                                  .onClick = a.giveUp,
                                  .fontSize = 44});
}

void BuildWinHint(GameObject* canvas, const LevelResultPanels::Texts& texts, LevelResultPanels::WinHint& out) {
    // Over the play field, clear of the machine's ring.
    GameObject* node = UIKit::Node("LevelWinHint", canvas, {1080, 260}, {0, 360})->gameObject();
    out.root = node;
    out.hint = node->AddComponent<LevelWinHint>();
    // A band under the caption keeps it legible over the machine; it fades
    // with the caption.
    Image* band = UIKit::Panel("band", node, {1080, 250}, {kPanel.r, kPanel.g, kPanel.b, 0}, {}, UIKit::kWhite);
    band->raycastTarget = false;
    out.text = UIKit::Label(node, {.name = "text",
                                   .size = {1040, 150},
                                   .pos = {0, 35},
                                   .fontSize = 120,
                                   .text = texts.winCaption,
                                   .color = kGold,
                                   .bold = true});
    out.text->wrap = false;
    out.hint->text = out.text;
    // The word for the stars earned, under the caption; it fades with it.
    Text* praise = UIKit::Label(node, {.name = "praise",
                                       .size = {1000, 90},
                                       .pos = {0, -75},
                                       .fontSize = 76,
                                       .text = "",
                                       .color = Color::white(),
                                       .bold = true});
    praise->wrap = false;
    praise->gameObject()->AddComponent<AlphaLink>()->source = out.text;
    out.hint->praise = praise;
    band->gameObject()->AddComponent<AlphaLink>()->source = out.text;
    node->SetActive(false);
}

void BuildFail(GameObject* canvas, const LevelResultPanels::Actions& a, LevelResultPanels::Fail& out) {
    GameObject* layer = Layer("LevelFailPanel", canvas, true);
    out.root = layer;
    out.panel = layer->AddComponent<LevelFailPanel>();
    GameObject* b = UIKit::PopBox(layer, {860, 900});
    Title(b, "title", "STAGE FAILED", 330, kFailRed, 84);
    out.stageText = UIKit::Label(
        b, {.name = "stageText", .size = {600, 70}, .pos = {0, 240}, .fontSize = 46, .text = "", .color = kSoft});
    out.panel->stageText = out.stageText;
    UIKit::Label(b, {.name = "cheer",
                     .size = {760, 130},
                     .pos = {0, 110},
                     .fontSize = 48,
                     .text = "So close! Have another go.",
                     .color = Color::white()});
    out.restartButton = Button(b, {.name = "restartButton",
                                   .pos = {0, -80},
                                   .size = {600, 140},
                                   .caption = "RETRY",
                                   .color = kGreen,
                                   .onClick = a.restart,
                                   .icon = "Sprites/ui/icon_play",
                                   .fontSize = 54});
    out.homeButton = Button(b, {.name = "homeButton",
                                .pos = {0, -260},
                                .size = {600, 130},
                                .caption = "HOME",
                                .color = kBlue,
                                .onClick = a.home,
                                .icon = "Sprites/ui/icon_home",
                                .fontSize = 50});
}

void BuildPause(GameObject* canvas, const LevelResultPanels::Actions& a, LevelResultPanels::Pause& out) {
    GameObject* layer = Layer("LevelPausePanel", canvas, true);
    out.root = layer;
    // The sound switches act through the scene's button handlers.
    BSKUIManager* mgr = canvas->GetComponent<BSKUIManager>();
    if (!mgr) mgr = canvas->AddComponent<BSKUIManager>();
    Ref<BSKUIManager> mgrRef = mgr;
    GameObject* b = UIKit::PopBox(layer, {800, 820});
    Title(b, "title", "PAUSED", 300, Color::white(), 84);
    out.continueButton = Button(b, {.name = "continueButton",
                                    .pos = {0, 120},
                                    .size = {520, 130},
                                    .caption = "CONTINUE",
                                    .color = kGreen,
                                    .onClick = a.pauseContinue,
                                    .icon = "Sprites/ui/icon_play"});
    out.quitButton = Button(b, {.name = "quitButton",
                                .pos = {0, -50},
                                .size = {520, 130},
                                .caption = "END STAGE",
                                .color = kRed,
                                .onClick = a.pauseQuit,
                                .icon = "Sprites/ui/icon_close"});
    // Music and sound switches: grey while off.
    AudioSwitches::Make(b, {0, -240}, mgrRef);
}

}  // namespace

GameObject* LevelResultPanels::MakeCanvas() {
    auto* rt = RectTransform::Create("CanvasLevelPanels", nullptr);
    rt->gameObject()->AddComponent<Canvas>()->sortingOrder = ModeOverlays::kLayersSorting;
    return rt->gameObject();
}

LevelResultPanels::Panels LevelResultPanels::Build(GameObject* canvas, const Actions& actions, const Texts& texts) {
    Panels out;
    out.canvas = canvas ? canvas : MakeCanvas();
    // Later siblings draw on top: the caption under the panels, the pause
    // panel last.
    BuildWinHint(out.canvas, texts, out.winHint);
    BuildComplete(out.canvas, actions, out.complete);
    BuildRevive(out.canvas, actions, out.revive);
    BuildFail(out.canvas, actions, out.fail);
    BuildPause(out.canvas, actions, out.pause);
    return out;
}

LevelResultPanels::Panels LevelResultPanels::Build(GameObject* canvas, const Actions& actions) {
    return Build(canvas, actions, Texts());
}

}  // namespace swish
