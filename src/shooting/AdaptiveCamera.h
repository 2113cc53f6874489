#pragma once
#include <functional>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace swish {

class Camera;
class BSKPlayerController;

// Sits on the main camera: glides it to a new pose and field of view on
// request (on real time, so it also finishes while paused) and posts
// "cam_finish_move" at the end; optionally follows a special clean ball.
class AdaptiveCamera : public Component {
public:
    enum class Mode { Off = 0, FollowBall = 1, RandomChoice = 2 };

    static Ref<AdaptiveCamera> instance;

    float ResizeTime = 1.0f;  // seconds of real time of the current glide
    Mode CamExtraMode = Mode::Off;
    bool extraMode = false;
    // Where the current ball is looked up. The button shooter is found on
    // "Shooter" when the camera wakes; the other two are wired by scenes.
    Ref<BSKPlayerController> shooter;
    std::function<GameObject*()> dunker;
    std::function<GameObject*()> reverseShooter;
    // What the follow-ball mode looks at; empty: the game controller's machine.
    Ref<GameObject> target;
    Vector3 lastPos;
    Quaternion lastRot;
    float lastFov = 60;
    float InitCameraFov = 60;

    // Glide state, shared by the class: the latest request wins.
    static float currentLerpTime;
    static bool needResize;
    static float fromSize, toSize;
    static Vector3 fromPos, toPos;
    static Quaternion fromRotate, toRotate;
    static Ref<Camera> cam;

    static void AdaptCam(float newSize, Vector3 newPos, Quaternion newRotate, float rTime);
    // Per-ball request of the dunker and the reverse shooter: nothing to do
    // beyond noticing a missing camera.
    static void AdaptCam(Vector3 ballPos, const std::vector<GameObject*>& allBalls, int timeMs);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    GameObject* CurrentBall() const;
    void StartExtraMode();
    void EndExtraMode();
    void FollowBall(GameObject* ball);
    void GlideStep();
};

}  // namespace swish
