/*
 * Runs toss-and-grab turns, one ball at a time. HandOut places a pooled ball and starts TossLater,
 * whose ThrowBall sets isBallThrown; only then can LateUpdate turn a press on the grab target into
 * TOUCH. Update projects the finger onto the drag plane, carries the held ball there and ends the
 * hold through SetDunkStateFinish. Update needs last frame's point for both the drag step and the
 * release impulse, so LateUpdate copies _dunkPos into _dunkLastPos as its last act.
 */
#include "shooting/Dunker.h"

#include <algorithm>
#include <cmath>

#include "foundation/CommonUtil.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/ProcessState.h"
#include "platform/engine/Random.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/engine/physics/Physics.h"
#include "platform/engine/physics/RigidBody.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/ui/EventSystem.h"
#include "shooting/AdaptiveCamera.h"
#include "shooting/BSKBall.h"
#include "shooting/ShootingPlay.h"

namespace swish {

SubscriberList<int64_t, GameObject*> Dunker::OnAddBall;

namespace {
ProcessStateRegistrar resetDunkerList([] { Dunker::OnAddBall.Clear(); });

Vector3 Horizontal(Vector3 v) { return {v.x, 0, v.z}; }
}  // namespace

// Heights are dropped first, so the plane is upright: a camera at (0, 6, -10) and a ring at (0, 5,
// 0) give (0, 0, -1).
Vector3 Dunker::DragPlaneNormal(Vector3 ring, Vector3 cameraPos, Vector3 start) {
    Vector3 n = Horizontal(cameraPos - ring);
    if (n.magnitude() > 1e-5f) return n / n.magnitude();
    // Across the flight from the start point to the ring.
    n = {ring.z - start.z, 0, start.x - ring.x};
    // This normal is at right angles to the horizontal line from start to ring, so a plane through
    // the ring contains that line: start z -4 and ring z 0 at equal x give (1, 0, 0).
    if (n.magnitude() > 1e-5f) return n / n.magnitude();
    return {0, 0, -1};
}

bool Dunker::RayOnPlane(const Ray& ray, Vector3 onPlane, Vector3 normal, Vector3& hit) {
    const float denom = Vector3::Dot(ray.direction, normal);
    if (std::fabs(denom) < 1e-6f) return false;
    const float t = Vector3::Dot(onPlane - ray.origin, normal) / denom;
    if (t < 0) return false;
    hit = ray.GetPoint(t);
    return true;
}

// The spin stays at 30 below distance 10, then grows by 5% of that per unit up to distance 20: 15
// gives 37.5, and 20 or more gives 45.
float Dunker::TossSpin(float d) {
    const float e = d - 10;
    return e < 0 ? 30.0f : 30.0f * (1 + 0.05f * std::min(e, 10.0f));
}

void Dunker::Awake() {
    // The base creates spawned_, the parent of the grab target below, so it has to run first.
    RingShooter::Awake();
    nextBallId = 1;
    Balls.clear();
    if (!grabTargetTemplate.empty() && Templates::Exists(grabTargetTemplate)) {
        GameObject* t = Templates::Instantiate(grabTargetTemplate, spawned_.get());
        t->SetActive(false);
        currentBiggerBall = t;
    }
    _dunkState = DunkState::INIT;
}

void Dunker::HandOut() {
    GameObject* ball = PoolBall();
    // PoolBall has already cleared needBall, so a failed hand-out is not repeated on every frame.
    if (!ball) return;
    AdaptiveCamera::AdaptCam(ball->transform.position(), {}, 1000);
    StartRoutine(TossLater(ball));
    _dunkState = DunkState::INIT;
    _dunkPos = _dunkLastPos = ball->transform.position();
    if (GameObject* t = currentBiggerBall.get()) {
        t->transform.SetPosition(ball->transform.position());
        t->SetActive(true);
    }
    Announce(ball, OnAddBall);
}

Routine Dunker::TossLater(Ref<GameObject> ball) {
    co_await WaitSeconds(kTossDelay);
    // A ball taken back meanwhile (or another handed out) is not tossed.
    if (ball && ball.get() == currentBall.get() && ball->activeSelf() && !isBallThrown) ThrowBall();
}

void Dunker::ThrowBall() {
    GameObject* ball = currentBall.get();
    RigidBody* rb = currentBody();
    if (!ball || !rb || !ring) return;
    // PoolBall left the body kinematic, and forces do not move a kinematic body.
    rb->SetKinematic(false);
    const Vector3 b = ball->transform.position();
    const Vector3 r = ring->transform.position();
    const float angle = std::atan2(r.x - b.x, r.z - b.z);
    auto* bb = ball->GetComponent<BSKBall>();
    const float d = bb ? bb->getDistance() : 0;
    // At distance 2 TossMinUp is 7, so u falls between 7 and 10; beyond 4 it is 10 every time. The
    // push towards the ring is only 3% of u.
    const float u = 10.0f * Random::Range(TossMinUp(d) / 10.0f, 1.0f);
    ThrowForce = {0.03f * u * std::sin(angle), u, 0.03f * u * std::cos(angle)};
    rb->AddForce(ThrowForce, ForceMode::Impulse);
    const float spin = TossSpin(d);
    rb->AddTorque({-spin * std::cos(angle), 0, spin * std::sin(angle)}, ForceMode::Force);
    rb->SetConstraints(0);
    isBallThrown = true;
    if (bb) bb->SetThrown();
    PlayWoof();
    // Every ball handed out is one shot of the play.
    if (auto* play = ShootingPlay::instance.get()) play->ShootOnce();
}

void Dunker::SetDunkStateFinish() {
    _dunkState = DunkState::FINISH;
    // kMaxDragStep limits the step to 0.8, so the impulse is at most 8.
    if (RigidBody* rb = currentBody()) rb->AddForce((_dunkPos - _dunkLastPos) * 10.0f, ForceMode::Impulse);
}

void Dunker::DrawTrail() {
    if (touchLine) Destroy(touchLine.get());
    touchLine = CommonUtil::DrawLine(points, trailColor, trailColor, trailWidth, trailWidth, trailSeconds);
}

void Dunker::Update() {
    if (!Playing()) {
        isPressed = false;
        return;
    }
    if (needBall && !CameraBusy()) HandOut();
    GameObject* ball = currentBall.get();
    Camera* cam = camera();
    if (ball && cam && ring) {
        // A ray that misses the plane keeps the last point: the ball stays
        // where it was instead of jumping to the origin.
        Vector3 p = _dunkLastPos;
        const Vector3 r = ring->transform.position();
        const Vector3 n = DragPlaneNormal(r, cam->transform().position(), newBallPosition);
        Vector3 hit;
        if (RayOnPlane(cam->ScreenPointToRay(Input::mousePosition()), r, n, hit)) p = hit;
        const Vector3 step = p - _dunkLastPos;
        // A jump of 2 units moves the point 0.8 this frame, and later frames catch up.
        if (step.magnitude() > kMaxDragStep) p = _dunkLastPos + step / step.magnitude() * kMaxDragStep;
        _dunkPos = p;
        if (GameObject* t = currentBiggerBall.get()) t->transform.SetPosition(ball->transform.position());
        if (_dunkState == DunkState::TOUCH) {
            auto* bb = ball->GetComponent<BSKBall>();
            if (bb && bb->collision) SetDunkStateFinish();
        }
        // Tested again because a hit just above may have ended the hold; moving the ball and
        // zeroing its velocity now would undo the release.
        if (_dunkState == DunkState::TOUCH) {
            ball->transform.SetPosition(_dunkPos);
            if (RigidBody* rb = currentBody()) rb->SetVelocity(Vector3::zero());
            points.push_back(_dunkPos);
            DrawTrail();
        } else if (isPressed) {
            CommonUtil::DrawLine({_dunkLastPos, _dunkPos}, fingerColor, fingerColor, fingerWidth, fingerWidth, trailSeconds);
        }
    }
    if (Input::GetMouseButtonDown(0) && !isPressed) {
        if (EventSystem::IsPointerOverUI(Input::mousePosition())) return;
        isPressed = true;
    }
    if (Input::GetMouseButtonUp(0) && isPressed) {
        isPressed = false;
        if (_dunkState == DunkState::TOUCH) SetDunkStateFinish();
        else return;
    }
    // isPressed stays set after a timeout, but FINISH blocks another grab until HandOut returns
    // the state to INIT.
    if (_dunkState == DunkState::TOUCH && Time::time() - _dunkStartTime >= touchDuration) SetDunkStateFinish();
}

void Dunker::LateUpdate() {
    if (!Playing()) {
        isPressed = false;
        return;
    }
    GameObject* ball = currentBall.get();
    Camera* cam = camera();
    GameObject* target = currentBiggerBall.get();
    if (isPressed && isBallThrown && _dunkState == DunkState::INIT && ball && cam && target) {
        RaycastHit hit;
        // Only the grab target answers: the machine's glass or the play
        // zone between the finger and the ball must not take the touch.
        if (Physics::Raycast(cam->ScreenPointToRay(Input::mousePosition()), hit, 1000.0f, 1 << target->layer,
                             QueryTriggerInteraction::Collide) &&
            hit.gameObject == target) {
            _dunkState = DunkState::TOUCH;
            _dunkStartPos = ball->transform.position();
            // Copied into _dunkLastPos below, so the first drag step starts at the ball and not at
            // the finger.
            _dunkPos = _dunkStartPos;
            _dunkStartTime = Time::time();
            points.clear();
            // Forgets the last grab's line without destroying it, so DrawTrail leaves that one
            // alone.
            touchLine.reset();
        }
    }
    _dunkLastPos = _dunkPos;
}

}  // namespace swish
