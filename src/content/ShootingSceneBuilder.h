#pragma once
#include <functional>
#include <string>

namespace swish {

class Camera;
class Canvas;
class GameController;
class GameObject;
class BSKPlayerController;

// What a built shooting scene hands to the mode that fills it.
struct ShootingScene {
    GameObject* root = nullptr;          // "SceneRoot": the machine goes under it
    GameObject* controllerObject = nullptr;  // carries GameController; add the mode controller here
    GameController* controller = nullptr;
    BSKPlayerController* shooter = nullptr;  // on "Shooter"
    Camera* camera = nullptr;            // "Main Camera"
    GameObject* canvas = nullptr;        // "CanvasNonBlock": the in-play UI
};

struct ShootingSceneOptions {
    int levelCode = 0;   // 0: no try record
    // Called while the scene is being built (no hook has run yet): add the
    // mode controller to controllerObject, overlays to canvas, and so on.
    std::function<void(ShootingScene&)> addMode;
};

// Builds the common part of every flick-shooting scene: camera, tray,
// return path, play zone, the game controller with its flick input, the
// in-play canvas and the goal widget. The machine is placed by the mode
// (GameController::ReplaceMachine), which may do so before the flick
// input starts.
class ShootingSceneBuilder {
public:
    // Just in front of the balls lying in the tray (5.3 along the view): a
    // picked ball comes a little towards the player, over everything else,
    // and its pick point lies in the drag band.
    static constexpr float kShooterDepth = 4.8f;

    static ShootingScene Build(const ShootingSceneOptions& options);
    // Registers every template the shooting scenes use (balls, machines,
    // effects, dialogs); safe to call more than once.
    static void RegisterTemplates();
};

}  // namespace swish
