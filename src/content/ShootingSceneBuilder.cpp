/*
 * Assembles the base of a shooting scene: camera, scene root with the tray, canvas, shooter and
 * GameController. The parts are collected in a ShootingScene, which is passed to the caller's
 * addMode hook and then returned. The order matters, since the controller needs the root and the
 * shooter, and the hook expects the finished set.
 */
#include "content/ShootingSceneBuilder.h"

#include "content/AutoThrower.h"
#include "content/BallTemplates.h"
#include "content/ContentKit.h"
#include "content/EffectTemplates.h"
#include "content/MachineTemplates.h"
#include "content/ShootingTray.h"
#include "content/UITemplates.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/RectTransform.h"
#include "scenes/GameController.h"
#include "shooting/BSKPlayerController.h"

namespace swish {

// Build does not call this itself, so registering the ball, machine, effect and UI templates is a
// separate step for the caller.
void ShootingSceneBuilder::RegisterTemplates() {
    BallTemplates::RegisterAll();
    MachineTemplates::RegisterAll();
    EffectTemplates::RegisterAll();
    UITemplates::RegisterAll();
}

ShootingScene ShootingSceneBuilder::Build(const ShootingSceneOptions& options) {
    ShootingScene s;
    GameObject* camObj = GameObject::Create("Main Camera");
    camObj->tag = "MainCamera";
    // Position, angle and field of view come from MachineTemplates, so the view changes together
    // with the machines' layout.
    camObj->transform.localPosition = MachineTemplates::CameraPosition();
    camObj->transform.localRotation = Quaternion::Euler(MachineTemplates::CameraEuler());
    s.camera = camObj->AddComponent<Camera>();
    s.camera->fieldOfView = MachineTemplates::kCameraFov;
    s.camera->backgroundColor = {0.1f, 0.1f, 0.16f, 1};

    s.root = GameObject::Create("SceneRoot");
    ShootingTray::Build(s.root);

    auto* canvasRt = RectTransform::Create("CanvasNonBlock", nullptr);
    // Lower than SharedPanels::kSorting (40), so the shared panels are drawn over this canvas.
    canvasRt->gameObject()->AddComponent<Canvas>()->sortingOrder = 10;
    s.canvas = canvasRt->gameObject();
    // No combo picture over the play: the combo counter in the top row
    // says it once, where no flight passes.

    GameObject* shooterObj = GameObject::Create("Shooter");
    s.shooter = shooterObj->AddComponent<BSKPlayerController>();
    s.shooter->depth = kShooterDepth;

    s.controllerObject = GameObject::Create("GameController");
    s.controller = s.controllerObject->AddComponent<GameController>();
    // The controller is connected before addMode runs, so a mode can already rely on its root,
    // shooter and level code.
    s.controller->sceneObj = s.root;
    s.controller->shooter = s.shooter;
    s.controller->levelCode = options.levelCode;

    // Optional: without a hook the scene is returned with no mode added. Anything the hook needs
    // from s must be set above this line.
    if (options.addMode) options.addMode(s);
    // Developer aid for --autoplay only.
    if (AutoThrower::enabledForScenes) s.controllerObject->AddComponent<AutoThrower>();
    return s;
}

}  // namespace swish
