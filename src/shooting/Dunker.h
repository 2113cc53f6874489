#pragma once
#include <string>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/Routine.h"
#include "shooting/RingShooter.h"

namespace swish {

struct Ray;

// The shooter of dunk levels: a ball placed at the start point is tossed up
// a second later; the player grabs it through the enlarged grab target and
// drags it across a vertical plane through the ring, and it leaves with ten
// times the last frame's drag step when the finger lifts, the hold times
// out or the ball hits a solid part.
class Dunker : public RingShooter {
public:
    enum class DunkState { INIT = 0, TOUCH = 1, FINISH = 2 };

    static SubscriberList<int64_t, GameObject*> OnAddBall;

    static constexpr float kMaxDragStep = 0.8f;  // world units per frame
    static constexpr float kTossDelay = 1.0f;    // seconds of game time

    // Template of the grab target (an enlarged trigger that follows the ball).
    std::string grabTargetTemplate;
    Ref<GameObject> currentBiggerBall;
    Vector3 ThrowForce;
    DunkState _dunkState = DunkState::INIT;
    Vector3 _dunkStartPos, _dunkPos, _dunkLastPos;
    double _dunkStartTime = 0;
    float touchDuration = 0.3f;
    std::vector<Vector3> points;
    Ref<GameObject> touchLine;

    // The drawn trails: the held ball's and the finger's before a grab.
    Color trailColor{0, 1, 0, 0.4f};
    float trailWidth = 0.2f;
    Color fingerColor{0.5f, 0.5f, 0.5f, 0.3f};
    float fingerWidth = 0.1f;
    float trailSeconds = 2.0f;

    void TouchDuration(float seconds) { touchDuration = seconds; }
    Vector3 getThrowForce() const { return ThrowForce; }

    // The drag plane stands through the ring and faces the camera (its
    // horizontal direction to the ring); with the camera straight above,
    // it stands across the line from the start point to the ring.
    static Vector3 DragPlaneNormal(Vector3 ring, Vector3 cameraPos, Vector3 start);
    // Where the ray meets the plane through `onPlane`; false when it runs
    // along the plane, points away from it or the normal is zero.
    static bool RayOnPlane(const Ray& ray, Vector3 onPlane, Vector3 normal, Vector3& hit);
    // The toss's upward impulse range [min, 10] and spin for a ball at
    // distance d from its target.
    static float TossMinUp(float d) { return d > 4 ? 10.0f : 10.0f * (0.5f + 0.1f * d); }
    static float TossSpin(float d);

    void Awake() override;
    void Update() override;
    void LateUpdate() override;

    void ThrowBall();
    void SetDunkStateFinish();

private:
    void HandOut();
    Routine TossLater(Ref<GameObject> ball);
    void DrawTrail();
};

}  // namespace swish
