#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace swish {

class Camera;

// The flick input: pick a resting ball, drag it along the corridor between
// the machine's side blocks, flick it up. Polls the pointer in the fixed step.
class BSKPlayerController : public Component {
public:
    bool isPressed = false;
    Ref<GameObject> currentBall;
    float depth = 4.0f;             // world units in front of the camera; tuned with the scene
    Vector3 force;
    float power = 0;
    float speedZ = 3.59f;
    Ref<GameObject> leftEdge, rightEdge;
    float selectBallPosY = 2.25f;
    float powerArg1 = 7.5f;
    float powerArg2 = 1.7f;
    Ref<Camera> cam;                // empty: the main camera

    static constexpr float kPickInset = 0.29f;   // from the side blocks at the pick
    static constexpr float kDragInset = 0.3f;    // while dragging
    static constexpr float kBandHalf = 0.3f;     // drag band around selectBallPosY

    void Start() override;
    void FixedUpdate() override;
    void OnDestroy() override;
    void OnMachineReplace();

    // The pointer's world point at `depth` in front of the camera.
    Vector3 WorldPoint(Vector2 screen) const;
    Camera* camera() const;

private:
    void TakeEdgesFromMachine();
    void Shoot(GameObject* ball);
    void GiveUp(GameObject* ball);
    bool subscribed_ = false;
};

}  // namespace swish
