/*
 * Builds the two score modes on top of the shared shooting scene. Build turns the mode into a
 * level code and hands AddMode to ShootingSceneBuilder as the addMode hook. AddMode puts the mode
 * component on the controller object, binds the overlay buttons to it, and gives the resulting
 * layers back to the controllers. Registered scene loaders reach Build only when StartSceneBuilder
 * has not taken over the load.
 */
#include "content/ArcadeScenes.h"

#include "content/AutoThrower.h"
#include "content/ContentKit.h"
#include "content/LampBlink.h"
#include "content/ModeAutoPlayer.h"
#include "content/ModeOverlays.h"
#include "content/ModeSummary.h"
#include "content/PanelGiftView.h"
#include "content/StartSceneBuilder.h"
#include "foundation/SingleMode.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/render/MeshRenderer.h"
#include "scenes/GameController.h"
#include "scenes/GameControllerEndless.h"
#include "scenes/GameControllerTime.h"
#include "shooting/AdaptiveCamera.h"

namespace swish {

namespace {

// The moving-basket light: two orange lamps high on the machine's side walls.
constexpr float kLampX = 2.15f, kLampY = 5.6f, kLampZ = 7.6f, kLampSize = 0.3f;
const Color kLampColor{1.0f, 0.55f, 0.1f, 1};

// Mirrors one lamp across the machine: sx -1 gives lampLeft at x -2.15, sx 1 gives lampRight at x
// 2.15. The light is returned inactive, and AddMode hands it to the controller's flashLight.
GameObject* MakeFlashLight(GameObject* root) {
    GameObject* light = ContentKit::Empty("flashLight", root);
    for (float sx : {-1.0f, 1.0f}) {
        GameObject* lamp = ContentKit::Empty(sx < 0 ? "lampLeft" : "lampRight", light, {sx * kLampX, kLampY, kLampZ});
        MeshRenderer* r = ContentKit::Look(lamp, static_cast<int>(MeshRenderer::Primitive::Sphere),
                                           Vector3::one() * kLampSize, kLampColor);
        if (Material* m = r->sharedMaterial().get()) m->emission = kLampColor;
    }
    light->AddComponent<LampBlink>();
    light->SetActive(false);
    return light;
}

template <class Mode>
ModeOverlays::Actions ActionsOf(Mode* mode) {
    // The callbacks hold a Ref and test it on each press, so a press that finds the component gone
    // does nothing.
    Ref<Mode> m = mode;
    ModeOverlays::Actions a;
    a.revive = [m] {
        if (Mode* p = m.get()) p->PressReviveButton();
    };
    a.giveUp = [m] {
        if (Mode* p = m.get()) p->PressGiveupButton();
    };
    a.quitEarly = [m] {
        if (Mode* p = m.get()) p->TouchQuitEarly();
    };
    return a;
}

// Needs a scene whose controllerObject, controller, canvas, root and camera are already set, since
// they are used without a null check. Exactly one of endless and time is non-null after the
// branch.
void AddMode(ShootingScene& s, bool timeMode) {
    GameObject* obj = s.controllerObject;
    GameController* gc = s.controller;
    ModeOverlays::Actions actions;
    ModeOverlays::Texts texts;
    GameControllerEndless* endless = nullptr;
    GameControllerTime* time = nullptr;
    if (timeMode) {
        time = obj->AddComponent<GameControllerTime>();
        actions = ActionsOf(time);
        // Line breaks chosen so that no word is left alone on a line.
        texts = {"Score all you can in 60 s", "TIME'S UP!", "Watch a video\nfor 24 more seconds"};
    } else {
        endless = obj->AddComponent<GameControllerEndless>();
        actions = ActionsOf(endless);
        texts = {"Every miss costs a ball", "OUT OF BALLS!", "Watch a video\nfor 20 more balls"};
    }
    Ref<GameController> gcRef = gc;
    // Home goes to the shared controller, not the mode, so ActionsOf leaves it out and it is added
    // before Build receives the actions.
    actions.home = [gcRef] {
        if (GameController* g = gcRef.get()) g->TouchQuit();
    };

    ModeOverlays::Layers ui = ModeOverlays::Build(s.canvas, texts, actions);
    gc->opNode = ui.opNode;
    gc->pausePanel = ui.pause;
    gc->countDownLayer = ui.countDown;
    gc->reviveLayer = ui.revive;
    gc->flashLight = MakeFlashLight(s.root);
    // The result layer is held by the mode component, while the other layers belong to the shared
    // controller.
    if (endless) endless->overLayer = ui.over;
    if (time) time->overLayer = ui.over;

    s.camera->gameObject()->AddComponent<AdaptiveCamera>();
    obj->AddComponent<ModeSummary>();
    // Read while the scene is being built, so switching it on later adds no bot to this scene.
    if (AutoThrower::enabledForScenes) {
        auto* ap = obj->AddComponent<ModeAutoPlayer>();
        ap->reviveLayer = ui.revive;
        ap->reviveButton = ui.reviveButton;
        ap->giveUpButton = ui.giveUpButton;
        ap->overLayer = ui.over;
        ap->homeButton = ui.homeButton;
        ap->pauseButton = ui.pauseButton;
        ap->pauseLayer = ui.pause;
        ap->quitButton = ui.quitButton;
    }
}

void RegisterMode(const char* name, int mode) {
    std::string scene = name;
    SceneManager::Register(scene, [scene, mode] {
        if (StartSceneBuilder::BuildIfFirst(scene)) return;
        ArcadeScenes::Build(mode);
    });
}

}  // namespace

ShootingScene ArcadeScenes::Build(int mode) {
    // Any mode other than TIME falls back to ARCADE, in the level code as well as in the hook.
    bool timeMode = mode == static_cast<int>(SingleMode::TIME);
    ShootingSceneOptions o;
    o.levelCode = timeMode ? static_cast<int>(SingleMode::TIME) : static_cast<int>(SingleMode::ARCADE);
    o.addMode = [timeMode](ShootingScene& s) { AddMode(s, timeMode); };
    return ShootingSceneBuilder::Build(o);
}

void ArcadeScenes::Register() {
    ShootingSceneBuilder::RegisterTemplates();
    PanelGiftView::RegisterTemplates();  // the result's coin gift
    RegisterMode(kArcade, static_cast<int>(SingleMode::ARCADE));
    RegisterMode(kTimeAttack, static_cast<int>(SingleMode::TIME));
}

}  // namespace swish
