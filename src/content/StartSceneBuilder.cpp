#include "content/StartSceneBuilder.h"

#include "ads/AdController.h"
#include "ads/EventController.h"
#include "challenges/ChallengeController.h"
#include "content/AudioContent.h"
#include "content/EffectTemplates.h"
#include "content/UIKit.h"
#include "content/UIPalette.h"
#include "menus/BSKBmgController.h"
#include "menus/BSKSoundController.h"
#include "menus/Global.h"
#include "menus/SoundController.h"
#include "menus/StartScreen.h"
#include "menus/UIController.h"
#include "online/ProfileController.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "shooting/EffectController.h"

namespace swish {

namespace {
const Color kStartBackdrop{0.09f, 0.11f, 0.2f, 1};  // the home's bars

template <class T>
T* Persistent(const char* name) {
    // The object is marked to survive scene loads before its component is added.
    GameObject* o = GameObject::Create(name);
    DontDestroyOnLoad(o);
    return o->AddComponent<T>();
}
}  // namespace

void StartSceneBuilder::CreateProcessObjects() {
    if (Global::instance) return;
    // Inside a scene build the players have not woken yet: reach them on the holder.
    GameObject* holder = Global::Init();
    if (auto* m = holder->GetComponentInChildren<BSKBmgController>(true)) AudioContent::Fill(*m);
    if (auto* s = holder->GetComponentInChildren<BSKSoundController>(true)) AudioContent::Fill(*s);

    // The save, the server clock, the profile controller (records' start-up
    // step and login) and the uploader, one object each.
    ProfileController::CreateProcessObjects();
    Persistent<ChallengeController>("ChallengeController");

    GameObject* fxObj = GameObject::Create("EffectController");
    DontDestroyOnLoad(fxObj);
    auto* fx = fxObj->AddComponent<EffectController>();
    fx->clearGoalEffect = EffectTemplates::kClearGoal;
    fx->comboEffect = EffectTemplates::kCombo;
    fx->ballFire = EffectTemplates::kBallFire;

    // Music, effects and voice: the first three sources of its object.
    GameObject* sndObj = GameObject::Create("SoundController");
    DontDestroyOnLoad(sndObj);
    // The sources go on before SoundController, so they are already there when that component is
    // added.
    for (int i = 0; i < 3; ++i) sndObj->AddComponent<AudioSource>();
    auto* snd = sndObj->AddComponent<SoundController>();
    snd->voiceVolMul = 0.8f;
    AudioContent::Fill(*snd);

    Persistent<UIController>("UIController");
    // The app's services may have made these already.
    if (!AdController::instance) Persistent<AdController>("AdController");
    // A second controller must not appear beside one that exists, hence the instance test.
    if (!EventController::instance) Persistent<EventController>("EventController");
}

void StartSceneBuilder::Build(const std::string& next) {
    CreateProcessObjects();
    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->AddComponent<Camera>();
    auto* canvas = RectTransform::Create("CanvasStart", nullptr);
    canvas->gameObject()->AddComponent<Canvas>();
    // The home's look (its bar colour, its logo where the home shows it), so
    // that the game opens as it goes on.
    Image* back = UIKit::Panel("backdrop", canvas->gameObject(), {0, 0}, kStartBackdrop, {}, UIKit::kWhite);
    back->rectTransform()->Stretch();
    UIKit::Label(canvas->gameObject(), "logo", {0, 600}, {1000, 220}, 170, "SWISH", palette::kGold, true);
    UIKit::Label(canvas->gameObject(), "subtitle", {0, 475}, {900, 70}, 46, "Flick. Score. Clear the stages.",
                 palette::kSoft);
    UIKit::Icon("ball", canvas->gameObject(), "Sprites/ui/icon_ball", 200, {0, -40});
    Text* text = UIKit::Label(canvas->gameObject(), "status", {0, -260}, {800, 120}, 52, "", palette::kSoft, true);
    auto* screen = canvas->gameObject()->AddComponent<StartScreen>();
    screen->levelName = next;
    screen->text = text;
}

bool StartSceneBuilder::BuildIfFirst(const std::string& requestedScene) {
    // Tested before Build, which creates the process objects itself. When the requested scene is
    // built later, the test ends the detour and that scene's own builder runs on.
    if (Global::instance) return false;
    Build(requestedScene);
    return true;
}

void StartSceneBuilder::Register(const std::string& defaultNext) {
    // The name is captured by value because the builder runs long after this call has returned.
    SceneManager::Register(kSceneName, [defaultNext] { Build(defaultNext); });
}

}  // namespace swish
