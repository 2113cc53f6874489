/*
 * Turns a press, drag and release of the pointer into a throw. In the fixed step, a press raycasts
 * for a ball and makes it kinematic, holding draws it after the pointer, and the release turns the
 * remaining gap between ball and pointer into an impulse. isPressed and currentBall carry the
 * gesture from step to step. The side limits come from the machine's blocks and are taken again
 * whenever the machine is replaced.
 */
#include "foundation/Const.h"
#include "shooting/BSKPlayerController.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Input.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/engine/physics/Physics.h"
#include "platform/engine/physics/RigidBody.h"
#include "platform/engine/render/Camera.h"
#include "shooting/BSKBall.h"
#include "shooting/BSKShooter.h"
#include "shooting/BasketMachine.h"
#include "shooting/ShootingPlay.h"

namespace swish {

Camera* BSKPlayerController::camera() const {
    if (cam) return cam.get();
    return Camera::main();
}

// The depth field goes in as the screen point's z. Without a camera the result is a default
// vector, not an error.
Vector3 BSKPlayerController::WorldPoint(Vector2 screen) const {
    Camera* c = camera();
    if (!c) return {};
    return c->ScreenToWorldPoint({screen.x, screen.y, depth});
}

void BSKPlayerController::Start() {
    // The mode controller may have replaced the machine before we subscribe.
    TakeEdgesFromMachine();
    if (auto* play = ShootingPlay::instance.get()) {
        play->MachineReplaced().Add(this, &BSKPlayerController::OnMachineReplace);
        // Remembered so that OnDestroy removes the handler only if it was added.
        subscribed_ = true;
    }
}

void BSKPlayerController::OnDestroy() {
    if (!subscribed_) return;
    if (auto* play = ShootingPlay::instance.get()) play->MachineReplaced().Remove(this, &BSKPlayerController::OnMachineReplace);
    subscribed_ = false;
}

void BSKPlayerController::OnMachineReplace() {
    Log::Info("BSKPlayerController.OnMachineReplace");
    TakeEdgesFromMachine();
}

// A block the machine lacks leaves the previous edge in place.
void BSKPlayerController::TakeEdgesFromMachine() {
    auto* play = ShootingPlay::instance.get();
    BasketMachine* m = play ? play->Machine() : nullptr;
    if (!m) return;
    if (m->leftBlock) leftEdge = m->leftBlock.get();
    if (m->rightBlock) rightEdge = m->rightBlock.get();
}

void BSKPlayerController::FixedUpdate() {
    auto* play = ShootingPlay::instance.get();
    if (!play || !play->AcceptsInput()) return;

    // With no edge known, the huge limits make the clamps below harmless.
    float left = leftEdge ? leftEdge->transform.position().x : -1e9f;
    float right = rightEdge ? rightEdge->transform.position().x : 1e9f;
    bool pressedNow = false;

    // A tap made wholly in frames without a physics step (on a layer over the
    // paused game) reaches the step as a down and an up at once: the finger
    // is already off, so it is no press (else the first real press after
    // the resume would be swallowed, or a ball under the tap thrown).
    if (Input::GetMouseButtonDown(0) && !isPressed && Input::GetMouseButton(0)) {
        // pressedNow keeps the release branch from running in the step that saw the press.
        // isPressed is set even when no ball is hit, so the drag also checks currentBall.
        pressedNow = true;
        isPressed = true;
        Camera* c = camera();
        RaycastHit hit;
        // The constant serves as a layer number here, hence the shift. createBall puts its balls
        // on the same layer.
        if (c && Physics::Raycast(c->ScreenPointToRay(Input::mousePosition()), hit, 1000.0f, 1 << Const::LAYER_MASK_BALL)) {
            GameObject* o = hit.gameObject;
            auto* ball = o->GetComponent<BSKBall>();
            if (play->LimitUsedUp()) {
                Log::Info("BSKPlayerController.FixedUpdate limit used up, no pick");
            } else if (o->CompareTag("Basketball") && ball && !ball->IsShooting()) {
                currentBall = o;
                // Kinematic while held, so that gravity and contacts do not move the ball away
                // from the pointer.
                if (auto* rb = o->GetComponent<RigidBody>()) rb->SetKinematic(true);
                Vector3 w = WorldPoint(Input::mousePosition());
                // With blocks at x -1 and 1, the ball is kept between -0.71 and 0.71.
                w.x = Mathf::Clamp(w.x, left + kPickInset, right - kPickInset);
                o->transform.SetPosition(w);
            } else {
                Log::Info("BSKPlayerController.FixedUpdate pick refused " + o->name);
            }
        }
    }

    if (!pressedNow && Input::GetMouseButtonUp(0) && isPressed) {
        isPressed = false;
        if (GameObject* ball = currentBall.get()) {
            Vector3 w = WorldPoint(Input::mousePosition());
            Vector3 b = ball->transform.position();
            // The gap is capped at 1, so the default power runs from 7.5 to 9.2; a gap of 0.5
            // gives 8.35. Its sign is dropped, so a downward flick gives the same power as an
            // upward one.
            power = powerArg1 + powerArg2 * std::min(1.0f, std::fabs(w.y - b.y));
            force = {w.x - b.x, power, speedZ};
            // A ball taken up before the limit ran out goes back to the tray.
            if (play->IsPlaying() && !play->LimitUsedUp()) Shoot(ball);
            else GiveUp(ball);
        }
        // Cleared whether the ball was thrown or given up, so the next press starts with none.
        currentBall.reset();
    }

    if (isPressed && currentBall) {
        GameObject* ball = currentBall.get();
        Vector3 w = WorldPoint(Input::mousePosition());
        w.x = Mathf::Clamp(w.x, left + kDragInset, right - kDragInset);
        // Outside the band, by default y 1.95 to 2.55, the ball stays where it is. A flick up out
        // of the band therefore opens the gap that sets the power.
        if (w.y > selectBallPosY - kBandHalf && w.y < selectBallPosY + kBandHalf) {
            Vector3 p = ball->transform.position();
            // Each step covers only part of the way, 0.16 of it at a 0.02 s step, so the ball
            // trails a fast pointer.
            float f = std::min(1.0f, Time::fixedDeltaTime() * 8.0f);
            ball->transform.SetPosition(Vector3::Lerp(p, {w.x, w.y, w.z}, f));
        }
    }
}

// Expects force to be set by the release branch. The body must stop being kinematic first, since a
// kinematic one ignores forces.
void BSKPlayerController::Shoot(GameObject* ball) {
    if (auto* rb = ball->GetComponent<RigidBody>()) {
        rb->SetKinematic(false);
        rb->AddTorque({-60, 0, 0}, ForceMode::Force);
        rb->AddForce(force, ForceMode::Impulse);
    }
    if (auto* b = ball->GetComponent<BSKBall>()) b->shoot();
    if (auto* play = ShootingPlay::instance.get()) play->ShootOnce();
}

// Returns the ball to physics without calling shoot, so OnThrow does not fire and its marks stay
// as they were.
void BSKPlayerController::GiveUp(GameObject* ball) {
    if (auto* rb = ball->GetComponent<RigidBody>()) rb->SetKinematic(false);
}

}  // namespace swish
