/*
 * Builds the start, loading, bootstrap and ball scenes of the classic modes in code and hands them
 * to the scene manager. Register is the way in: it ties a build function to each scene name, and
 * loading that scene runs it. BuildStart does the bulk, arranging camera, machine, buttons and
 * pop-up layers around one StartUIController, and returns the main pieces to its caller. Button
 * presses reach that controller through a Ref that is checked when the press comes. The ball
 * scenes take a finished arcade scene and add the button shooter to it.
 */
#include "content/OlderModeScenes.h"

#include <string>

#include "config/BSKGameConfig.h"
#include "content/ArcadeScenes.h"
#include "content/ButtonShooterRig.h"
#include "content/MachineTemplates.h"
#include "content/PanelPopIn.h"
#include "content/ShootingSceneBuilder.h"
#include "content/StartSceneBuilder.h"
#include "content/UIKit.h"
#include "content/UIPalette.h"
#include "foundation/SingleMode.h"
#include "menus/BSKBmgController.h"
#include "menus/BSKLoadingController.h"
#include "menus/BSKSettingController.h"
#include "menus/BSKStartController.h"
#include "menus/StartUIController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Slider.h"
#include "platform/engine/ui/Text.h"
#include "shooting/AdaptiveCamera.h"

namespace swish {

namespace {

using namespace palette;

const Color kRound{0.22f, 0.26f, 0.42f, 1};
const Color kFacebook{0.23f, 0.35f, 0.6f, 1};

// The camera starts high and far and glides down to the play view.
const Vector3 kCamFrom{0, 9.5f, -6.5f};
const Vector3 kCamFromEuler{28, 0, 0};

// Makes a root canvas, as it has no parent. Order 10 is the play canvas level that ModeOverlays
// stacks its own layers above.
GameObject* Canvas2D(const char* name) {
    auto* rt = RectTransform::Create(name, nullptr);
    rt->gameObject()->AddComponent<Canvas>()->sortingOrder = 10;
    return rt->gameObject();
}


// Makes a wide button that calls a member function of the start controller. The definition is
// taken by value and its onClick is replaced here, so a handler set by the caller would be lost.
template <class F>
GameObject* Press(GameObject* parent, UIKit::ButtonDef def, Ref<StartUIController> ui, F call) {
    // The Ref is resolved at press time, not now, so a press that arrives after the controller is
    // destroyed does nothing.
    def.onClick = [ui, call] {
        if (StartUIController* u = ui.get()) (u->*call)();
    };
    return UIKit::MakeButton(parent, def)->gameObject();
}

// A round button with an icon or a short word, and its caption under it.
template <class F>
GameObject* RoundPress(GameObject* parent, const std::string& name, Vector2 pos, const char* icon,
                       const std::string& word, const std::string& caption, Color color, Ref<StartUIController> ui,
                       F call) {
    // The button grid depends on these sizes. Columns lie 220 apart, so 200 wide captions leave 20
    // between them. The disc reaches 75 up and the caption 127 down from the disc's centre, 202 in
    // all, which fits the 230 between rows.
    Image* bg = UIKit::Panel(name, parent, {150, 150}, color, pos, "Sprites/ui/circle");
    auto* b = bg->gameObject()->AddComponent<Button>();
    b->onClick.AddListener([ui, call] {
        if (StartUIController* u = ui.get()) (u->*call)();
    });
    // The icon wins and the word is used only when the icon is null. Words of up to two
    // characters, such as "G+" or "f", get size 76; longer ones drop to 40 to fit the disc.
    if (icon) UIKit::Icon("icon", bg->gameObject(), icon, 86, {});
    else
        UIKit::Label(bg->gameObject(), {.name = "word",
                                        .size = {150, 150},
                                        .fontSize = word.size() > 2 ? 40 : 76,
                                        .text = word,
                                        .bold = true});
    UIKit::Label(bg->gameObject(), {.name = "caption",
                                    .size = {200, 44},
                                    .pos = {0, -105},
                                    .fontSize = 30,
                                    .text = caption,
                                    .color = kSoft});
    return bg->gameObject();
}

// Builds one on/off row: icon, caption and a slider used as a switch. The caller attaches the
// listener, and the slider's range is left at its default.
Slider* SwitchBar(GameObject* parent, const std::string& name, const std::string& caption, float y,
                  const char* icon) {
    UIKit::Icon(name + "Icon", parent, icon, 90, {-300, y});
    UIKit::Label(parent, {.name = name + "Caption",
                          .size = {300, 60},
                          .pos = {-100, y},
                          .fontSize = 46,
                          .text = caption,
                          .align = TextAnchor::MiddleLeft,
                          .bold = true});
    Image* track = UIKit::Panel(name, parent, {240, 90}, kInset, {220, y});
    auto* s = track->gameObject()->AddComponent<Slider>();
    // Whole values only, so the bar snaps from one end to the other instead of resting between
    // them.
    s->wholeNumbers = true;
    auto* fill = RectTransform::Create("fill", track->gameObject());
    // Inset by 8 on each side, so the full bar is 224 by 74 inside the 240 by 90 track and the
    // track shows as a frame.
    fill->Stretch({8, 8}, {-8, -8});
    Image* f = fill->gameObject()->AddComponent<Image>();
    f->sprite = UIKit::kRounded;
    f->type = Image::Type::Sliced;
    f->color = kGreen;
    // The fill takes no touches, so a press on the coloured part still lands on the track that
    // carries the slider.
    f->raycastTarget = false;
    // From here the slider drives the fill's extent from its value, so the fill must lie under the
    // track.
    s->fillRect = fill;
    return s;
}

// Builds the settings box and binds its two switches to the saved preferences. The layer is
// returned in the active state UIKit::Layer gave it, while BuildRankLayer switches its own off.
GameObject* BuildSettingLayer(GameObject* canvas) {
    GameObject* layer = UIKit::Layer("settingLayer", canvas);
    GameObject* box = UIKit::Panel("bg", layer, {860, 720}, kPanel)->gameObject();
    // The component sits on the layer because that is the object being switched on and off, which
    // is what fires OnEnable. It scales only the box, so the rest of the layer keeps its size.
    layer->AddComponent<PanelPopIn>()->box = box;
    UIKit::Label(box, {.name = "title",
                       .size = {700, 110},
                       .pos = {0, 250},
                       .fontSize = 80,
                       .text = "SETTINGS",
                       .color = kGold,
                       .bold = true});
    auto* c = layer->AddComponent<BSKSettingController>();
    c->rect = box->GetComponent<RectTransform>();
    c->musicBar = SwitchBar(box, "musicBar", "MUSIC", 70, "Sprites/ui/icon_music");
    c->audioBar = SwitchBar(box, "audioBar", "SOUND", -70, "Sprites/ui/icon_sound");
    // The preference is stored first, so it already holds the new value when the music controller
    // is called. Moving the bar to 1 saves 1 and starts the out-of-game music; moving it to 0
    // saves 0 and stops it. With no music controller alive, only the preference changes.
    c->musicBar->onValueChanged.AddListener([](float v) {
        BSKGameConfig::SaveBMGPrefs(v >= 0.5f ? 1 : 0);
        if (BSKBmgController* m = BSKBmgController::instance.get()) {
            if (v >= 0.5f) m->PlayOutGame();
            else m->Stop();
        }
    });
    // Sound has no running track to start or stop here, so storing 1 or 0 is the whole effect.
    c->audioBar->onValueChanged.AddListener([](float v) { BSKGameConfig::SaveAudioPrefs(v >= 0.5f ? 1 : 0); });
    // The close handler keeps a Ref instead of the raw pointer, so it can tell when the layer has
    // been destroyed.
    Ref<GameObject> ref = layer;
    UIKit::MakeButton(box, {.name = "closeButton",
                            .pos = {0, -250},
                            .size = {420, 120},
                            .caption = "OK",
                            .color = kGreen,
                            .onClick = [ref] {
                                if (GameObject* l = ref.get()) l->SetActive(false);
                            },
                            .fontSize = 54});
    return layer;
}

// Builds the leaderboard box, which holds a fixed text and a close button and needs no controller
// of its own.
GameObject* BuildRankLayer(GameObject* canvas) {
    GameObject* layer = UIKit::Layer("rankLayer", canvas);
    GameObject* box = UIKit::Panel("bg", layer, {860, 600}, kPanel)->gameObject();
    layer->AddComponent<PanelPopIn>()->box = box;
    UIKit::Label(box, {.name = "title",
                       .size = {700, 110},
                       .pos = {0, 190},
                       .fontSize = 76,
                       .text = "LEADERBOARD",
                       .color = kGold,
                       .bold = true});
    UIKit::Label(box, {.name = "text",
                       .size = {760, 90},
                       .pos = {0, 30},
                       .fontSize = 54,
                       .text = "Coming soon",
                       .color = Color::white(),
                       .bold = true});
    Ref<GameObject> ref = layer;
    UIKit::MakeButton(box, {.name = "closeButton",
                            .pos = {0, -180},
                            .size = {420, 120},
                            .caption = "OK",
                            .color = kBlue,
                            .onClick = [ref] {
                                if (GameObject* l = ref.get()) l->SetActive(false);
                            },
                            .fontSize = 54});
    // Hidden once complete. A later SetActive(true) is then enough to open it, and it triggers the
    // pop-in.
    layer->SetActive(false);
    return layer;
}

}  // namespace

// Builds the start scene and returns pointers to its parts; the scene registration ignores them.
// The pointers are plain and do not own anything, so they must not be used after the scene is
// unloaded.
OlderModeScenes::Start OlderModeScenes::BuildStart() {
    Start out;
    GameObject* camObj = GameObject::Create("Main Camera");
    camObj->tag = "MainCamera";
    camObj->transform.localPosition = kCamFrom;
    camObj->transform.localRotation = Quaternion::Euler(kCamFromEuler);
    auto* cam = camObj->AddComponent<Camera>();
    // The same field of view and target pose as the machine templates define, so that the glide
    // ends on the view they are framed for.
    cam->fieldOfView = MachineTemplates::kCameraFov;
    cam->backgroundColor = {0.1f, 0.1f, 0.16f, 1};
    camObj->AddComponent<AdaptiveCamera>();
    GameObject* root = GameObject::Create("SceneRoot");
    Templates::Instantiate(MachineTemplates::Name(1), root);
    // An empty object that only carries the end pose of the glide. The camera itself starts at
    // kCamFrom, pitched 28 degrees, and the controller receives this object as its target.
    GameObject* target = GameObject::Create("camTargetPos");
    target->transform.localPosition = MachineTemplates::CameraPosition();
    target->transform.localRotation = Quaternion::Euler(MachineTemplates::CameraEuler());

    GameObject* canvas = Canvas2D("CanvasStart");
    out.canvas = canvas;
    auto* ui = canvas->AddComponent<StartUIController>();
    out.ui = ui;
    ui->camTargetPos = target;
    // One handle is copied into every button handler below, so the controller has to exist before
    // the first button is made.
    Ref<StartUIController> u = ui;

    UIKit::Label(canvas, {.name = "logo",
                          .size = {900, 200},
                          .pos = {0, 700},
                          .fontSize = 170,
                          .text = "SWISH",
                          .color = kGold,
                          .bold = true});
    UIKit::Label(canvas, {.name = "subtitle",
                          .size = {900, 70},
                          .pos = {0, 575},
                          .fontSize = 50,
                          .text = "CLASSIC MODES",
                          .color = kSoft,
                          .bold = true});

    // The two mode buttons are 170 high and 200 apart, which leaves a gap of 30 between them.
    out.timeButton = Press(canvas,
                           {.name = "timeButton",
                            .pos = {0, -100},
                            .size = {640, 170},
                            .caption = "TIME",
                            .color = kOrange,
                            .icon = "Sprites/ui/icon_clock",
                            .fontSize = 66},
                           u, &StartUIController::playTime);
    out.endlessButton = Press(canvas,
                              {.name = "endlessButton",
                               .pos = {0, -300},
                               .size = {640, 170},
                               .caption = "ENDLESS",
                               .color = kBlue,
                               .icon = "Sprites/ui/icon_ball",
                               .fontSize = 66},
                              u, &StartUIController::playEndless);

    // Two rows of round buttons under the modes.
    const float r1 = -530, r2 = -760;
    out.ballsButton = RoundPress(canvas, "ballsButton", {-330, r1}, "Sprites/ui/icon_ball", "", "BALLS", kRound, u,
                                 &StartUIController::ballsBtnCallback);
    out.rankButton = RoundPress(canvas, "rankButton", {-110, r1}, "Sprites/ui/icon_rank", "", "RANK", kRound, u,
                                &StartUIController::rankBtnCallback);
    out.settingButton = RoundPress(canvas, "settingButton", {110, r1}, "Sprites/ui/icon_settings", "", "SETTINGS",
                                   kRound, u, &StartUIController::settingBtnCallback);
    out.spinButton = RoundPress(canvas, "spinButton", {330, r1}, "Sprites/ui/icon_gift", "", "SPIN", kRound, u,
                                &StartUIController::spinBtnCallback);
    // No icon is passed, so RoundPress falls back to the short word; the Facebook button does the
    // same.
    out.shareButton = RoundPress(canvas, "shareButton", {-330, r2}, nullptr, "G+", "SHARE", kRound, u,
                                 &StartUIController::shareBtnCallback);
    out.likeButton = RoundPress(canvas, "likeButton", {-110, r2}, "Sprites/ui/star", "", "LIKE", kRound, u,
                                &StartUIController::likeBtnCallback);
    out.facebookButton = RoundPress(canvas, "facebookButton", {110, r2}, nullptr, "f", "FACEBOOK", kFacebook, u,
                                    &StartUIController::FacebookBtnCallback);
    out.moreButton = RoundPress(canvas, "moreButton", {330, r2}, "Sprites/ui/icon_plus", "", "MORE", kRound, u,
                                &StartUIController::moreGameBtnCallback);

    // Built after the buttons, which makes the layers later children of the canvas, so an open one
    // covers the buttons. The controller gets the pointers last, when both layers are complete.
    out.settingLayer = BuildSettingLayer(canvas);
    out.rankLayer = BuildRankLayer(canvas);
    ui->settingLayer = out.settingLayer;
    ui->rankLayer = out.rankLayer;
    return out;
}

// Builds a static screen: the camera supplies only the background colour, and the controller on
// the canvas runs the scene.
void OlderModeScenes::BuildLoading() {
    GameObject* camObj = GameObject::Create("Main Camera");
    camObj->tag = "MainCamera";
    camObj->AddComponent<Camera>()->backgroundColor = {0.1f, 0.1f, 0.16f, 1};
    GameObject* canvas = Canvas2D("CanvasLoading");
    UIKit::Label(canvas, {.name = "logo",
                          .size = {900, 200},
                          .pos = {0, 200},
                          .fontSize = 150,
                          .text = "SWISH",
                          .color = kGold,
                          .bold = true});
    UIKit::Label(canvas, {.name = "text",
                          .size = {900, 80},
                          .pos = {0, -40},
                          .fontSize = 56,
                          .text = "Loading ...",
                          .color = kSoft});
    canvas->AddComponent<BSKLoadingController>();
}

// Builds no canvas. It makes a bare keeper object and hands it to BSKStartController, so the
// keeper has to be created first.
void OlderModeScenes::BuildBootstrap() {
    GameObject* camObj = GameObject::Create("Main Camera");
    camObj->tag = "MainCamera";
    camObj->AddComponent<Camera>()->backgroundColor = {0.1f, 0.1f, 0.16f, 1};
    GameObject* keeper = GameObject::Create("BSKGameController");
    GameObject::Create("BSKStartController")->AddComponent<BSKStartController>()->gameController = keeper;
}

void OlderModeScenes::BuildBallScene(bool time) {
    // The endless scene runs under SingleMode::ARCADE; there is no separate value for it here. The
    // rig comes second because it is built onto the finished shooting scene.
    ShootingScene s = ArcadeScenes::Build(static_cast<int>(time ? SingleMode::TIME : SingleMode::ARCADE));
    ButtonShooterRig::Build(s);
}

void OlderModeScenes::Register() {
    // Templates are registered before the scenes, since BuildStart instantiates a machine by its
    // template name.
    ShootingSceneBuilder::RegisterTemplates();
    // Takes a plain function pointer, so build functions that return a value or need an argument
    // are wrapped in lambdas without captures, as for the start and ball scenes.
    auto reg = [](const char* name, void (*build)()) {
        std::string scene = name;
        SceneManager::Register(scene, [scene, build] {
            // Asked on each load, before the scene's own build. When it returns true it has taken
            // over this load and the normal build is skipped; otherwise loading "GameTime", for
            // example, goes on to BuildBallScene(true).
            if (StartSceneBuilder::BuildIfFirst(scene)) return;
            build();
        });
    };
    reg(kBootstrap, BuildBootstrap);
    reg(kStart, [] { BuildStart(); });
    reg(kLoading, BuildLoading);
    reg(kTime, [] { BuildBallScene(true); });
    reg(kEndless, [] { BuildBallScene(false); });
}

}  // namespace swish
