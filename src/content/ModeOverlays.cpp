#include "content/ModeOverlays.h"

#include <string>

#include "config/BSKGameConfig.h"
#include "content/AlphaLink.h"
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

// Look of the layers (canvas units at 1080 x 1920, origin at the centre).
const Color kShade{0, 0, 0, 0.62f};
const Color kPanel{0.13f, 0.16f, 0.28f, 0.97f};
const Color kGreen{0.22f, 0.72f, 0.34f, 1};
const Color kRed{0.78f, 0.28f, 0.26f, 1};
const Color kGold{0.96f, 0.72f, 0.16f, 1};
const Color kGrey{0.38f, 0.4f, 0.48f, 1};
const Color kBlue{0.2f, 0.46f, 0.86f, 1};
const Color kSoft{0.78f, 0.82f, 0.92f, 1};
constexpr float kReviveHiddenY = 640;  // where the revive panel waits, above the centre
constexpr float kOverHiddenY = 834;    // where the result panel waits

RectTransform* Node(const std::string& name, GameObject* parent, Vector2 size, Vector2 pos = {}) {
    auto* rt = RectTransform::Create(name, parent);
    rt->sizeDelta = size;
    rt->SetAnchoredPosition(pos);
    return rt;
}

Image* Panel(const std::string& name, GameObject* parent, Vector2 size, Color c, Vector2 pos = {},
             const char* sprite = "Sprites/ui/rounded") {
    auto* img = Node(name, parent, size, pos)->gameObject()->AddComponent<Image>();
    img->sprite = sprite;
    img->color = c;
    // Rounded panels keep their corners at any size.
    if (std::string(sprite) == "Sprites/ui/rounded") img->type = Image::Type::Sliced;
    return img;
}

Text* Label(const std::string& name, GameObject* parent, Vector2 size, Vector2 pos, int fontSize,
            const std::string& t = "", Color c = Color::white(), TextAnchor align = TextAnchor::MiddleCenter) {
    auto* txt = Node(name, parent, size, pos)->gameObject()->AddComponent<Text>();
    txt->fontSize = fontSize;
    txt->text = t;
    txt->color = c;
    txt->alignment = align;
    return txt;
}

Image* Icon(const std::string& name, GameObject* parent, const char* sprite, float size, Vector2 pos) {
    Image* img = Panel(name, parent, {size, size}, Color::white(), pos, sprite);
    img->preserveAspect = true;
    img->raycastTarget = false;
    return img;
}

Button* MakeButton(const std::string& name, GameObject* parent, Vector2 pos, Vector2 size, const std::string& caption,
                   Color c, std::function<void()> onClick, const char* icon = nullptr) {
    Image* bg = Panel(name, parent, size, c, pos);
    auto* b = bg->gameObject()->AddComponent<Button>();
    float textX = 0;
    if (icon) {
        Icon("icon", bg->gameObject(), icon, size.y * 0.62f, {-size.x / 2 + size.y * 0.55f, 0});
        textX = size.y * 0.3f;
    }
    if (!caption.empty()) Label("caption", bg->gameObject(), {size.x - 40, size.y}, {textX, 0}, 46, caption)->bold = true;
    b->onClick.AddListener(std::move(onClick));
    return b;
}

// A full-screen layer: hidden, with a shade that also takes the presses
// meant for what lies under it.
GameObject* Layer(const std::string& name, GameObject* canvas, bool shade) {
    auto* rt = RectTransform::Create(name, canvas);
    rt->Stretch();
    if (shade) {
        Image* s = Panel("shade", rt->gameObject(), {0, 0}, kShade, {}, "Sprites/ui/white");
        s->rectTransform()->Stretch();
    }
    rt->gameObject()->SetActive(false);
    return rt->gameObject();
}

// A READY / GO badge: the picture fades and grows, its caption follows.
Image* Badge(const std::string& name, GameObject* parent, const std::string& caption, Color c, Vector2 size) {
    Image* img = Panel(name, parent, size, c);
    img->raycastTarget = false;
    Text* t = Label("caption", img->gameObject(), size, {}, 130, caption);
    t->bold = true;
    t->gameObject()->AddComponent<AlphaLink>()->source = img;
    return img;
}

template <class T>
std::function<void()> Call(Ref<T> target, void (T::*method)()) {
    return [target, method] {
        if (T* t = target.get()) (t->*method)();
    };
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
    // Below the machine's scoreboard, on the left.
    Button* pause = MakeButton("pauseButton", op, {-445, 650}, {130, 130}, "", kPanel,
                               Call(uiRef, &GameUIController::PauseBtnCallback));
    Icon("icon", pause->gameObject(), "Sprites/ui/icon_pause", 84, {});
    out.pauseButton = pause->gameObject();
    return op;
}

GameObject* BuildCountDown(GameObject* canvas, const ModeOverlays::Texts& texts) {
    GameObject* layer = Layer("CountDownLayer", canvas, false);
    auto* cd = layer->AddComponent<BSKCountDownLayer>();
    cd->readyImg = Badge("readyImg", layer, "READY", kBlue, {620, 240});
    cd->goImg = Badge("goImg", layer, "GO!", kGreen, {480, 240});
    Text* target = Label("targetText", layer, {900, 100}, {0, -260}, 54, texts.target);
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
    Image* box = Panel("bg", layer, {800, 820}, kPanel);
    Label("title", box->gameObject(), {700, 120}, {0, 300}, 84, "PAUSED")->bold = true;
    out.continueButton = MakeButton("continueButton", box->gameObject(), {0, 120}, {520, 130}, "CONTINUE", kGreen,
                                    Call(plRef, &BSKPauseLayer::ContinueGame), "Sprites/ui/icon_play")
                             ->gameObject();
    // Quitting ends the game: the result layer books what was scored.
    std::function<void()> quit = Call(plRef, &BSKPauseLayer::TouchQuit);
    Then(quit, actions.quitEarly);
    out.quitButton =
        MakeButton("quitButton", box->gameObject(), {0, -50}, {520, 130}, "END GAME", kRed, quit, "Sprites/ui/icon_close")
            ->gameObject();

    // Music and sound switches: grey while off.
    struct Switch {
        const char* name;
        const char* icon;
        float x;
        bool music;
    };
    for (Switch s : {Switch{"musicButton", "Sprites/ui/icon_music", -110, true},
                     Switch{"soundButton", "Sprites/ui/icon_sound", 110, false}}) {
        Image* bg = Panel(s.name, box->gameObject(), {150, 150}, kGrey, {s.x, -240});
        Ref<Image> look = bg;
        bool music = s.music;
        auto paint = [look, music] {
            bool on = music ? BSKGameConfig::IsBMGOn() : BSKGameConfig::IsAudioOn();
            if (Image* i = look.get()) i->color = on ? kBlue : kGrey;
        };
        auto* b = bg->gameObject()->AddComponent<Button>();
        b->onClick.AddListener([mgr, music, paint] {
            BSKUIManager* m = mgr.get();
            if (!m) return;
            bool on = music ? BSKGameConfig::IsBMGOn() : BSKGameConfig::IsAudioOn();
            if (music) m->MusicSetting(on ? 0.0f : 1.0f);
            else m->EffectSetting(on ? 0.0f : 1.0f);
            paint();
        });
        Icon("icon", bg->gameObject(), s.icon, 96, {});
        paint();
    }
    return layer;
}

GameObject* BuildRevive(GameObject* canvas, const ModeOverlays::Texts& texts, const ModeOverlays::Actions& actions,
                        ModeOverlays::Layers& out) {
    GameObject* layer = Layer("ReviveLayer", canvas, true);
    auto* rl = layer->AddComponent<BSKReviveLayer>();
    Ref<BSKReviveLayer> rlRef = rl;
    rl->hiddenLocalPos = {0, kReviveHiddenY, 0};
    Image* box = Panel("bg", layer, {860, 900}, kPanel, {0, kReviveHiddenY});
    rl->bg = box->gameObject();
    GameObject* b = box->gameObject();
    Label("title", b, {800, 120}, {0, 330}, 80, texts.overTitle, kGold)->bold = true;
    Label("offer", b, {760, 160}, {0, 170}, 50, texts.reviveOffer, kSoft);
    // A rounded track with a plain bar inside: a rounded picture filled part
    // way, or squeezed this thin, draws pinched ends.
    Panel("progressBack", b, {660, 52}, {0.08f, 0.1f, 0.18f, 1}, {0, 50});
    Image* bar = Panel("progressBar", b, {630, 26}, kGold, {0, 50}, "");
    bar->type = Image::Type::Filled;
    bar->fillMethod = Image::FillMethod::Horizontal;
    rl->progressBar = bar;

    std::function<void()> revive = Call(rlRef, &BSKReviveLayer::PressRevive);
    Then(revive, actions.revive);
    out.reviveButton =
        MakeButton("reviveButton", b, {0, -110}, {560, 150}, "REVIVE", kGreen, revive, "Sprites/ui/icon_video")
            ->gameObject();
    out.giveUpButton =
        MakeButton("giveUpButton", b, {0, -290}, {420, 110}, "NO, THANKS", kGrey, actions.giveUp)->gameObject();

    Text* tip = Label("noAdTip", b, {780, 80}, {0, -395}, 40, "No video ready yet, try again in a moment", kGold);
    rl->noAdTip = tip->gameObject();
    tip->gameObject()->SetActive(false);
    return layer;
}

Text* ResultRow(GameObject* parent, const std::string& name, const std::string& caption, float y) {
    Label(name + "Caption", parent, {420, 64}, {-170, y}, 44, caption, kSoft, TextAnchor::MiddleLeft);
    return Label(name, parent, {260, 64}, {250, y}, 48, "0", Color::white(), TextAnchor::MiddleRight);
}

GameObject* BuildResult(GameObject* canvas, GameObject* ui, const ModeOverlays::Actions& actions,
                        ModeOverlays::Layers& out) {
    GameObject* layer = Layer("OverLayer", canvas, true);
    auto* ol = layer->AddComponent<BSKSingleOverLayer>();
    Ref<BSKSingleOverLayer> olRef = ol;
    ol->hiddenLocalPos = {0, kOverHiddenY, 0};
    Image* box = Panel("bg", layer, {900, 1320}, kPanel, {0, kOverHiddenY});
    ol->bg = box->gameObject();
    GameObject* b = box->gameObject();
    Label("title", b, {800, 110}, {0, 560}, 76, "RESULT", kGold)->bold = true;
    Image* badge = Panel("recoredImage", b, {380, 84}, kRed, {0, 470});
    badge->raycastTarget = false;
    Label("caption", badge->gameObject(), {380, 84}, {}, 46, "NEW BEST!")->bold = true;
    ol->recoredImage = badge->gameObject();
    Text* score = Label("scoreText", b, {700, 170}, {0, 330}, 150, "0");
    score->bold = true;
    ol->scoreText = score;
    ol->bestText = ResultRow(b, "bestText", "Best", 190);
    ol->totalText = ResultRow(b, "totalText", "Shots", 115);
    ol->fieldGoalText = ResultRow(b, "fieldGoalText", "Goals", 40);
    ol->cleanShotsText = ResultRow(b, "cleanShotsText", "Clean shots", -35);
    ol->percentText = ResultRow(b, "percentText", "Accuracy %", -110);

    Icon("coinIcon", b, "Sprites/ui/coin_icon", 80, {-100, -215});
    Text* coins = Label("rewarText", b, {260, 90}, {90, -215}, 64, "0", kGold, TextAnchor::MiddleLeft);
    coins->bold = true;
    ol->rewarText = coins;

    out.doubleButton = MakeButton("doubleButton", b, {0, -345}, {520, 130}, "x2 COINS", kGold,
                                  Call(olRef, &BSKSingleOverLayer::DoubleUpBtnCallback), "Sprites/ui/icon_video")
                           ->gameObject();
    ol->doubleBtn = out.doubleButton;

    Ref<BSKUIManager> mgr = ui->GetComponent<BSKUIManager>();
    out.homeButton =
        MakeButton("homeButton", b, {-200, -530}, {340, 130}, "HOME", kBlue, actions.home, "Sprites/ui/icon_home")
            ->gameObject();
    out.replayButton = MakeButton("replayButton", b, {200, -530}, {340, 130}, "REPLAY", kGreen,
                                  Call(mgr, &BSKUIManager::ReplayBtnCallfun), "Sprites/ui/icon_play")
                           ->gameObject();
    return layer;
}

}  // namespace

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
    return out;
}

}  // namespace swish
