/*
 * Hands out balls with a ready-made lob and turns a press, drag and lift into moving the machine
 * and launching that lob. HandOut draws a target and has PrepareLob store the velocity and
 * heading, which throwBall later combines into one impulse. Update handles press and lift, while
 * LateUpdate moves the machine by the pointer's travel since mouseLastPos. They share isPressed,
 * which LateUpdate clears at the screen edge so that the lift throws nothing.
 */
#include "shooting/ReverseShooter.h"

#include <algorithm>
#include <cmath>

#include "config/BSKGameConfig.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Log.h"
#include "platform/engine/ProcessState.h"
#include "platform/engine/Random.h"
#include "platform/engine/physics/Cloth.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/physics/RigidBody.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/ui/EventSystem.h"
#include "shooting/AdaptiveCamera.h"
#include "shooting/BSKBall.h"
#include "shooting/ShootHint.h"
#include "shooting/ShootingPlay.h"

namespace swish {

SubscriberList<int64_t, GameObject*> ReverseShooter::OnAddBall;

namespace {
ProcessStateRegistrar resetReverseList([] { ReverseShooter::OnAddBall.Clear(); });
}

void ReverseShooter::Awake() {
    RingShooter::Awake();
    for (auto& c : nets) {
        GameObject* parent = c ? c->gameObject()->parent() : nullptr;
        if (!parent || !parent->CompareTag("ring")) Log::Error("ReverseShooter.Awake net parent is not a ring");
    }
}

GameObject* ReverseShooter::Machine() const {
    auto* play = ShootingPlay::instance.get();
    return play ? play->MachineObject() : nullptr;
}

float ReverseShooter::LobHeight(Vector3 b, Vector3 t) {
    const float s = b.x - t.x;
    // With s 10 and a target at y 5.5 the result is 4 * 0.904 - 0, about 3.6; at y 7 it is about
    // 2.1. The 1.5 floor holds up to s 3.75.
    return std::max(1.5f, 0.4f * s) * std::pow(0.99f, std::max(s, 1.0f)) - (t.y - 5.5f);
}

void ReverseShooter::PrepareLob(Vector3 b, Vector3 t) {
    target = t;
    ThrowForce = ShootHint::hintForce(b, t, LobHeight(b, t));
    // Aimed straight at the target from wherever the ball waits.
    angleShoot = std::atan2(t.x - b.x, t.z - b.z);
}

Vector3 ReverseShooter::DraggedMachine(Vector3 from, Vector2 pixels) const {
    // 100 pixels are 2 units, so a drag right from x 0 stops at the default 1.5. The overshoot is
    // not kept, so moving back takes effect at once.
    return {Mathf::Clamp(from.x + kUnitsPerPixel * pixels.x, windowMin.x, windowMax.x),
            Mathf::Clamp(from.y + kUnitsPerPixel * pixels.y, windowMin.y, windowMax.y), 0};
}

void ReverseShooter::HandOut() {
    GameObject* ball = PoolBall();
    if (!ball) return;
    if (auto* sc = ball->GetComponent<SphereCollider>())
        for (auto& c : nets)
            if (c && netColliders_.Register(sc)) netColliders_.ApplyTo(c.get());
    if (auto* b = ball->GetComponent<BSKBall>()) b->SetRing(ring.get());
    if (isCameraFollow) AdaptiveCamera::AdaptCam(ball->transform.position(), {}, 1000);
    // Subscribers run before the lob is prepared: target and ThrowForce do not yet belong to this
    // ball.
    Announce(ball, OnAddBall);
    const Vector3 t{Random::Range(targetMin.x, targetMax.x), Random::Range(targetMin.y, targetMax.y), targetZ};
    PrepareLob(ball->transform.position(), t);
    if (GameObject* m = targetMark.get()) {
        m->transform.SetPosition(t);
        m->SetActive(true);
    }
}

void ReverseShooter::ChangeBall(int ballId) {
    ballTemplate = BSKGameConfig::GetBallTemplateById(ballId);
    GameObject* b = currentBall.get();
    auto* ball = b ? b->GetComponent<BSKBall>() : nullptr;
    if (!ball || ball->thrown) return;
    ball->ResetBall();
    // Inactive, it is back in the pool, where PoolBall takes it only for its own template name.
    b->SetActive(false);
    currentBall.reset();
    spawnBall();
}

void ReverseShooter::throwBall() {
    GameObject* ball = currentBall.get();
    RigidBody* rb = currentBody();
    if (!ball || !rb) return;
    rb->SetKinematic(false);
    const float h = ThrowForce.x;
    // This overwrites the (h, v, 0) form with a world vector, so each throw needs a fresh
    // PrepareLob first.
    ThrowForce = {h * std::sin(angleShoot), ThrowForce.y, h * std::cos(angleShoot)};
    // hintForce gives a velocity; the impulse carries the ball's mass.
    rb->AddForce(ThrowForce * rb->mass(), ForceMode::Impulse);
    auto* bb = ball->GetComponent<BSKBall>();
    const float e = (bb ? bb->getDistance() : 0) - 10;
    const float torque = e < 0 ? -30.0f : -30.0f * (1 + 0.05f * std::min(e, 10.0f));
    rb->AddTorque({0, 0, torque}, ForceMode::Force);
    isBallThrown = true;
    if (bb) bb->SetThrown();
    PlayWoof();
    if (GameObject* m = targetMark.get()) m->SetActive(false);
    if (auto* play = ShootingPlay::instance.get()) play->ShootOnce();
    _OnThrowBall.Invoke();
}

void ReverseShooter::Update() {
    // With a nonzero uid the pointer, play state and camera are ignored, and neither Update nor
    // LateUpdate throws the ball.
    if (uid != 0) {
        if (needBall) HandOut();
        return;
    }
    auto* play = ShootingPlay::instance.get();
    if (play && !play->IsPlaying()) {
        isPressed = false;
        return;
    }
    if (needBall && !CameraBusy()) HandOut();
    const Vector2 p = Input::mousePosition();
    if (Input::GetMouseButtonDown(0) && !isPressed) {
        if (EventSystem::IsPointerOverUI(p)) return;
        isPressed = true;
        outOfscreen = false;
        // The first drag is measured from here, so the machine does not jump to the finger.
        mouseLastPos = {p.x, p.y, 0};
        return;
    }
    if (Input::GetMouseButtonUp(0) && isPressed) {
        isPressed = false;
        if (!isBallThrown && !outOfscreen) throwBall();
    }
}

void ReverseShooter::LateUpdate() {
    if (uid != 0) return;
    auto* play = ShootingPlay::instance.get();
    if (play && !play->IsPlaying()) return;
    if (!isPressed || isBallThrown) return;
    const Vector2 p = Input::mousePosition();
    if (GameObject* m = Machine()) {
        Vector3 pos = m->transform.localPosition;
        m->transform.localPosition = DraggedMachine(pos, {p.x - mouseLastPos.x, p.y - mouseLastPos.y});
    }
    mouseLastPos = {p.x, p.y, 0};
    Camera* c = camera();
    if (!c) return;
    const float w = static_cast<float>(std::max(1, c->pixelWidth()));
    const float h = static_cast<float>(std::max(1, c->pixelHeight()));
    const float vx = p.x / w, vy = p.y / h;
    // On a view 1000 pixels wide, x below 30 or above 970 cancels; the machine stays where the
    // drag left it.
    if (vx > 1 - kEdge || vx < kEdge || vy < kEdge || vy > 1 - kEdge) {
        outOfscreen = true;
        isPressed = false;
    } else {
        outOfscreen = false;
    }
}

}  // namespace swish
