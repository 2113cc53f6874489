#include "content/LevelStartPanels.h"

#include <cmath>
#include <string>

#include "content/UIKit.h"
#include "content/UIPalette.h"
#include "level/GetBoosterAdItem.h"
#include "level/GetBoosterItem.h"
#include "level/LevelBooster.h"
#include "level/LevelStartBonusTargets.h"
#include "level/LevelStartTargetItem.h"
#include "level/LevelStartTargets.h"
#include "level/PanelGetBooster.h"
#include "level/PanelLevelStart.h"
#include "level/PanelLevelTarget.h"
#include "level/TimeCdBlock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/audio/AudioClip.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/tween/Animator.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"

namespace swish {

namespace {

using namespace palette;

// The look of the score modes' layers.
const Color kRow{0.08f, 0.1f, 0.18f, 1};
const Color kBoosterBack{0.24f, 0.3f, 0.5f, 1};
const Color kCross{0.3f, 0.34f, 0.48f, 1};  // as the home's panels' close

// Booster buttons are 104 units in their row, drawn 1.4 times larger; the
// row's first button (x = 17) sits on the panel's centre line.
constexpr float kBoosterSize = 104;
constexpr float kBoosterRowScale = 1.4f;


Text* Heading(GameObject* parent, const std::string& name, const std::string& text, float y) {
    return UIKit::Label(parent, {.name = name,
                                 .size = {800, 60},
                                 .pos = {0, y},
                                 .fontSize = 42,
                                 .text = text,
                                 .color = kSoft,
                                 .bold = true});
}

Text* Title(GameObject* parent, float y) {
    return UIKit::Label(parent, {.name = "title",
                                 .size = {820, 110},
                                 .pos = {0, y},
                                 .fontSize = 84,
                                 .text = "Stage 1-1",
                                 .color = kGold,
                                 .bold = true});
}

// A small round badge at the top-right corner of a booster button.
Image* Badge(const std::string& name, GameObject* parent, Color c) {
    Image* b = UIKit::Panel(name, parent, {50, 50}, c, {42, 42}, "Sprites/ui/circle");
    b->raycastTarget = false;
    return b;
}

GameObject* MakeBooster(GameObject* parent) {
    Image* bg = UIKit::Panel(LevelStartPanels::kBoosterTemplate, parent, {kBoosterSize, kBoosterSize}, kBoosterBack);
    GameObject* root = bg->gameObject();
    auto* b = root->AddComponent<LevelBooster>();
    auto* press = root->AddComponent<Button>();
    Ref<LevelBooster> self = b;
    press->onClick.AddListener([self] {
        if (LevelBooster* s = self.get()) s->Touch();
    });
    b->button = UIKit::Icon("button", root, "Sprites/ui/item_2", 82, {});

    Image* num = Badge("nodeNum", root, kRed);
    b->nodeNum = num->gameObject();
    b->textNum = UIKit::Label(num->gameObject(),
                              {.name = "textNum", .size = {50, 50}, .fontSize = 30, .text = "0", .bold = true});
    Image* add = Badge("iconAdd", root, kBlue);
    UIKit::Icon("plus", add->gameObject(), "Sprites/ui/icon_plus", 32, {});
    b->iconAdd = add->gameObject();
    Image* check = Badge("iconCheck", root, kGreen);
    UIKit::Icon("check", check->gameObject(), "Sprites/ui/icon_check", 34, {});
    b->iconCheck = check->gameObject();
    num->gameObject()->SetActive(false);
    add->gameObject()->SetActive(false);
    check->gameObject()->SetActive(false);
    return root;
}

// A target line: the text in the middle, the check mark at the right end
// and, on bonus lines, the star it is worth at the left end.
GameObject* MakeTargetItem(const char* name, GameObject* parent, bool bonus) {
    const Vector2 size = bonus ? Vector2{780, 70} : Vector2{780, 104};
    Image* bg = UIKit::Panel(name, parent, size, kRow);
    bg->raycastTarget = false;
    GameObject* root = bg->gameObject();
    auto* item = root->AddComponent<LevelStartTargetItem>();
    item->textTitle = UIKit::Label(root, {.name = "textTitle", .size = {600, 40}, .pos = {0, 30}, .fontSize = 30});
    item->textTitle->gameObject()->SetActive(false);
    const float textX = bonus ? 10.0f : 0.0f;
    item->textContent = UIKit::Label(root, {.name = "textContent",
                                            .size = {size.x - 200, size.y},
                                            .pos = {textX, 0},
                                            .fontSize = bonus ? 40 : 50,
                                            .text = "",
                                            .align = bonus ? TextAnchor::MiddleLeft : TextAnchor::MiddleCenter,
                                            .bold = !bonus});
    item->textContent->wrap = false;
    if (bonus) UIKit::Icon("star", root, "Sprites/ui/star", 56, {-size.x / 2 + 48, 0});
    GameObject* collects = UIKit::Node("nodeCollects", root, {600, 60})->gameObject();
    item->parentCollects = UIKit::Node("parentCollects", collects, {600, 60})->gameObject();
    item->nodeCollects = collects;
    collects->SetActive(false);
    Image* check = UIKit::Panel("iconCheck", root, {56, 56}, kGreen, {size.x / 2 - 48, 0}, "Sprites/ui/circle");
    check->raycastTarget = false;
    UIKit::Icon("check", check->gameObject(), "Sprites/ui/icon_check", 38, {});
    item->iconCheck = check->gameObject();
    check->gameObject()->SetActive(false);
    return root;
}

GameObject* MakePack(GameObject* parent) {
    Image* bg = UIKit::Panel(LevelStartPanels::kPackTemplate, parent, {760, 130}, kRow);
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
    pack->discount->wrap = false;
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
    if (GameObject* caption = buy->gameObject()->FindChild("caption")) pack->numGem = caption->GetComponent<Text>();
    return root;
}

// The targets, bonus targets and boosters of a panel, from y down.
struct TargetBlocks {
    LevelStartTargets* targets;
    LevelStartBonusTargets* bonus;
    GameObject* boosters;
};

TargetBlocks MakeTargetBlocks(GameObject* box, float y) {
    TargetBlocks out{};
    Heading(box, "targetHeading", "TARGET", y);
    auto* t = UIKit::Node("nodeTargets", box, {780, 104}, {0, y - 90});
    out.targets = t->gameObject()->AddComponent<LevelStartTargets>();
    out.targets->targetItem = LevelStartPanels::kTargetTemplate;
    Heading(box, "bonusHeading", "BONUS STARS", y - 200);
    auto* b = UIKit::Node("nodeBonus", box, {780, 70}, {0, y - 275});
    out.bonus = b->gameObject()->AddComponent<LevelStartBonusTargets>();
    out.bonus->targetItem = LevelStartPanels::kBonusTemplate;
    Heading(box, "boosterHeading", "BOOSTERS", y - 460);
    auto* row = UIKit::Node("nodeBoosters", box, {kBoosterSize, kBoosterSize}, {-17 * kBoosterRowScale, y - 575});
    row->gameObject()->transform.localScale = Vector3::one() * kBoosterRowScale;
    out.boosters = row->gameObject();
    return out;
}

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

LevelStartPanels::StartPanel BuildStart(GameObject* canvas, const LevelStartPanels::Actions& actions) {
    LevelStartPanels::StartPanel out;
    out.root = UIKit::Layer("LevelStartPanel", canvas);
    out.panel = out.root->AddComponent<PanelLevelStart>();
    out.panel->boosterTemplate = LevelStartPanels::kBoosterTemplate;
    Image* box = UIKit::Panel("bg", out.root, {920, 1320}, kPanel, {0, 20});
    out.box = box->gameObject();
    auto* anim = out.box->AddComponent<Animator>();
    anim->unscaledTime = true;
    AnimatorMotion idle;
    idle.onEnter = [](GameObject& g) { g.transform.localScale = Vector3::one(); };
    anim->AddState("Idle", idle);
    AnimatorMotion pop = Scale(0.3f, 0.6f, 1);
    pop.next = "Idle";
    anim->AddState("popup", pop);
    anim->AddState("close", Scale(0.2f, 1, 0.6f));
    anim->SetDefaultState("Idle");
    anim->AddTriggerTransition("popup", "popup");
    anim->AddTriggerTransition("close", "close");

    out.title = Title(out.box, 560);
    TargetBlocks blocks = MakeTargetBlocks(out.box, 440);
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
    out.closeButton = UIKit::MakeButton(out.box, {.name = "closeButton",
                                                  .pos = {boxSize.x / 2 - 70, boxSize.y / 2 - 70},
                                                  .size = {100, 100},
                                                  .color = kCross,
                                                  .onClick = actions.closeStart,
                                                  .icon = "Sprites/ui/icon_close",
                                                  .captionInset = 0});
    if (GameObject* shade = out.root->FindChild("shade"))
        if (actions.closeStart) shade->AddComponent<Button>()->onClick.AddListener(actions.closeStart);
    out.root->SetActive(false);
    return out;
}

LevelStartPanels::TargetPanel BuildTarget(GameObject* canvas, const LevelStartPanels::Actions& actions) {
    LevelStartPanels::TargetPanel out;
    out.root = UIKit::Layer("LevelTargetPanel", canvas);
    out.panel = out.root->AddComponent<PanelLevelTarget>();
    out.panel->boosterTemplate = LevelStartPanels::kBoosterTemplate;
    Image* box = UIKit::Panel("bg", out.root, {920, 1220}, kPanel, {0, 20});
    GameObject* b = box->gameObject();
    out.title = Title(b, 510);
    TargetBlocks blocks = MakeTargetBlocks(b, 390);
    out.targets = blocks.targets;
    out.bonus = blocks.bonus;
    out.nodeBoosters = blocks.boosters;
    out.panel->nodeTargets = blocks.targets;
    out.panel->nodeBonus = blocks.bonus;
    out.panel->nodeBoosters = blocks.boosters;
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
                                               .onClick = actions.closeTarget,
                                               .icon = "Sprites/ui/icon_play",
                                               .fontSize = 58});
    out.root->SetActive(false);
    return out;
}

LevelStartPanels::BoosterPanel BuildBooster(GameObject* canvas, const LevelStartPanels::Actions& actions) {
    LevelStartPanels::BoosterPanel out;
    out.root = UIKit::Layer("PanelGetBooster", canvas);
    out.root->SetActive(false);  // before the panel wakes: it reports each opening
    auto* p = out.root->AddComponent<PanelGetBooster>();
    p->itemTemplate = LevelStartPanels::kPackTemplate;
    out.panel = p;
    Ref<PanelGetBooster> self = p;
    Image* box = UIKit::Panel("bg", out.root, {880, 960}, kPanel);
    GameObject* b = box->gameObject();
    p->textTitle = UIKit::Label(
        b, {.name = "textTitle", .size = {600, 90}, .pos = {0, 415}, .fontSize = 72, .color = kGold, .bold = true});
    p->textDesc = UIKit::Label(
        b, {.name = "textDesc", .size = {760, 56}, .pos = {0, 322}, .fontSize = 40, .color = kSoft});
    out.itemsNode = UIKit::Node("itemsNode", b, {760, 130}, {0, 20})->gameObject();
    p->itemsNode = out.itemsNode;

    UIKit::Label(b, {.name = "orWatch",
                     .size = {780, 60},
                     .pos = {0, -170},
                     .fontSize = 38,
                     .text = "or watch a video",
                     .color = kSoft});
    Image* adRow = UIKit::Panel("itemAd", b, {760, 130}, kRow, {0, -265});
    adRow->raycastTarget = false;
    auto* ad = adRow->gameObject()->AddComponent<GetBoosterAdItem>();
    ad->icon = UIKit::Icon("icon", adRow->gameObject(), "Sprites/ui/item_1", 96, {-315, 0});
    p->itemAd = ad;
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
    out.loadingHint->SetActive(false);

    std::function<void()> close = [self, after = actions.closeBooster] {
        if (PanelGetBooster* s = self.get()) s->Close();
        if (after) after();
    };
    out.closeButton = UIKit::MakeButton(
        b, {.name = "closeButton", .pos = {370, 415}, .size = {110, 110}, .color = kRed, .onClick = close});
    UIKit::Icon("icon", out.closeButton->gameObject(), "Sprites/ui/icon_close", 64, {});
    return out;
}

}  // namespace

void LevelStartPanels::RegisterTemplates() {
    Templates::Register(kBoosterTemplate, MakeBooster);
    Templates::Register(kTargetTemplate, [](GameObject* parent) { return MakeTargetItem(kTargetTemplate, parent, false); });
    Templates::Register(kBonusTemplate, [](GameObject* parent) { return MakeTargetItem(kBonusTemplate, parent, true); });
    Templates::Register(kPackTemplate, MakePack);
}

LevelStartPanels::Panels LevelStartPanels::Build(GameObject* canvas, const Actions& actions) {
    if (!Templates::Exists(kBoosterTemplate)) RegisterTemplates();
    Panels out;
    out.start = BuildStart(canvas, actions);
    out.target = BuildTarget(canvas, actions);
    out.booster = BuildBooster(canvas, actions);
    out.start.panel->panelGetBooster = out.booster.panel;
    out.target.panel->panelGetBooster = out.booster.panel;
    return out;
}

LevelStartPanels::TimeBlock LevelStartPanels::MakeTimeBlock(GameObject* parent, Vector2 pos) {
    TimeBlock out;
    Image* bg = UIKit::Panel("timeCdBlock", parent, {280, 130}, kPanel, pos);
    bg->raycastTarget = false;
    out.root = bg->gameObject();
    out.root->AddComponent<AudioSource>();
    out.block = out.root->AddComponent<TimeCdBlock>();
    out.block->audioLastSeconds = AudioClip::Load("Sounds/countdown");
    UIKit::Label(out.root, {.name = "caption", .size = {260, 36}, .pos = {0, 40}, .fontSize = 28, .text = "TIME",
                            .color = kSoft, .bold = true});
    auto digits = [&](const char* name, float x, const char* text) {
        Text* t = UIKit::Label(out.root, {.name = name, .size = {110, 80}, .pos = {x, -16}, .fontSize = 66,
                                          .text = text, .bold = true});
        t->wrap = false;
        return t;
    };
    out.minute = digits("textMinute", -62, "01");
    digits("colon", 0, ":");
    out.second = digits("textSecond", 62, "00");
    out.block->textMinute = out.minute;
    out.block->textSecond = out.second;
    return out;
}

}  // namespace swish
