/*
 * Runs a play as three states held in playing_ and waiting_: idle, ball held on the plunger, ball
 * in flight. BeginPlay resets the counters and NextBall puts a ball on the plunger; Launch frees
 * it, and FixedUpdate then swings the flippers, pulls the ball down the table, scores, and goes on
 * to NextBall on a drain or to Finish when time is up. Update only turns presses into launches and
 * flipper flags and refreshes the texts. The result leaves through onFinished, after the state is
 * settled.
 */
#include "minigames/PinballGame.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/engine/Device.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Time.h"
#include "platform/engine/physics/RigidBody.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/engine/ui/Text.h"

namespace swish {

namespace {
constexpr float kDegToRad = 3.14159265f / 180.0f;
}

void PinballGame::Start() {
    PoseFlipper(leftFlipper, true);
    PoseFlipper(rightFlipper, false);
    // What a play holds, shown before it starts (under a replay offer).
    if (!playing_) {
        // RefreshTexts reads ballsLeft_, so the full count is lent to it for one call.
        ballsLeft_ = kBalls;
        RefreshTexts();
        ballsLeft_ = 0;
    }
}

void PinballGame::BeginPlay() {
    playing_ = true;
    ballsLeft_ = kBalls;
    score_ = 0;
    goals_ = 0;
    timeLeft_ = kPlaySeconds;
    // Comes last because it counts ballsLeft_ down from 3 to 2. With no makeBall set it goes
    // straight to Finish, which reports a play of stage 0.
    NextBall();
}

RigidBody* PinballGame::ball() const {
    GameObject* b = ball_.get();
    return b ? b->GetComponent<RigidBody>() : nullptr;
}

void PinballGame::SetFlipper(bool left, bool up) { (left ? leftFlipper : rightFlipper).up = up; }

bool PinballGame::Launch() {
    RigidBody* rb = ball();
    if (!playing_ || !waiting_ || !rb) return false;
    waiting_ = false;
    // Both belong to one launch: the lane gate stays inactive until this ball has risen past the
    // lane's top, and the roll-back check waits half a second.
    outOfLane_ = false;
    sinceLaunch_ = 0;
    rb->SetKinematic(false);
    rb->WakeUp();
    rb->SetVelocity({0, launchSpeed, 0});
    return true;
}

void PinballGame::NextBall() {
    if (GameObject* b = ball_.get()) Destroy(b);
    ball_ = {};
    if (ballsLeft_ <= 0 || !makeBall) {
        Finish();
        return;
    }
    // ballsLeft_ counts the balls still to come, without the one on the table.
    --ballsLeft_;
    GameObject* b = makeBall(launchPoint);
    ball_ = b;
    waiting_ = true;
    if (RigidBody* rb = ball()) rb->SetKinematic(true);  // held on the plunger
    // The basket test compares heights between steps, so it starts from the new ball's own height.
    lastY_ = launchPoint.y;
    RefreshTexts();
}

void PinballGame::Finish() {
    // Ends a play once: later calls return here. The flag is cleared before onFinished runs, so
    // the callback finds the play over.
    if (!playing_) return;
    playing_ = false;
    waiting_ = false;
    leftFlipper.up = rightFlipper.up = false;
    if (GameObject* b = ball_.get()) Destroy(b);
    ball_ = {};
    RefreshTexts();
    MiniGamePlay::Result r;
    r.score = score_;
    // Balls brought into play: a time-out on the second ball gives 3 - 1 = 2.
    r.stage = kBalls - ballsLeft_;
    r.goals = goals_;
    r.prizeType = MoneyType::COIN;
    // Whole division: 257 points pay 25 coins.
    r.prize = score_ / 10;  // about what a drop ball round pays
    r.note = "basket " + std::to_string(goals_);
    if (onFinished) onFinished(r);
}

void PinballGame::AddPoints(int32_t p, Vector3 where) {
    score_ += p;
    RefreshTexts();
    if (onPoints) onPoints(p, where);
}

void PinballGame::Update() {
    if (!playing_) return;
    if (Input::GetMouseButtonDown() && !EventSystem::IsPointerOverUI()) {
        if (waiting_) Launch();
        else SetFlipper(Input::mousePosition().x < static_cast<float>(Device::screenWidth()) * 0.5f, true);
    }
    // A release lowers both flippers, whichever side was pressed.
    if (Input::GetMouseButtonUp()) leftFlipper.up = rightFlipper.up = false;
    RefreshTexts();
}

void PinballGame::PoseFlipper(const Flipper& f, bool left) {
    GameObject* o = f.body.get();
    if (!o) return;
    const Quaternion q = Quaternion::Euler({0, 0, left ? f.angle : -f.angle});
    // A kinematic body is turned through the physics; an object without one has its transform set
    // directly.
    if (RigidBody* rb = o->GetComponent<RigidBody>(); rb && rb->isKinematic()) rb->MoveRotation(q);
    else o->transform.localRotation = q;
}

void PinballGame::StepFlipper(Flipper& f, bool left, float dt, RigidBody* rb) {
    const float target = f.up ? kUpAngle : kRestAngle;
    const float before = f.angle;
    const float step = kFlipSpeed * dt;
    // Moves towards the target without passing it: at a step of 0.02 s the angle changes by 36
    // degrees, so -28 goes to 8 and then stops at 32.
    f.angle = f.angle < target ? std::min(target, f.angle + step) : std::max(target, f.angle - step);
    PoseFlipper(f, left);
    GameObject* o = f.body.get();
    // Only a rising flipper bats. A null rb still gets the flipper posed, which FixedUpdate uses
    // for a ball on the plunger.
    if (!rb || !o || !(f.angle > before)) return;
    // A swinging flipper bats a ball lying on it: the kinematic body alone
    // would let a fast swing pass under the ball.
    const Vector3 pivot = o->transform.position();
    const Vector3 p = rb->position();
    const float dir = left ? 1.0f : -1.0f;
    const Vector3 along{dir * std::cos(before * kDegToRad), std::sin(before * kDegToRad), 0};
    const Vector3 rel = p - pivot;
    // The ball's place in the flipper's own frame before this step: s runs from the pivot towards
    // the tip, h is the height over the face.
    const float s = Vector3::Dot(rel, along);
    const Vector3 normal{-along.y * dir, along.x * dir, 0};  // up from the flipper's face
    const float h = Vector3::Dot(rel, normal);
    if (s < 0 || s > f.length + 0.2f || h < -0.2f || h > 0.75f) return;
    const float swing = (f.angle - before) * kDegToRad / dt;  // radians per second
    // Farther out hits harder: 1800 degrees/s is 31.4 rad/s, so s = 0.6 gives about 10.4, while s
    // = 1 gives 17.3 and is held to 17. The result replaces the ball's old velocity.
    const float speed = std::clamp(swing * std::max(s, 0.6f) * 0.55f, 8.0f, 17.0f);
    const Vector3 v = normal * speed;
    rb->WakeUp();
    rb->SetVelocity(v);
}

void PinballGame::FixedUpdate() {
    const float dt = Time::fixedDeltaTime();
    RigidBody* rb = ball();
    StepFlipper(leftFlipper, true, dt, waiting_ ? nullptr : rb);
    StepFlipper(rightFlipper, false, dt, waiting_ ? nullptr : rb);
    if (!playing_) return;
    timeLeft_ = std::max(0.0f, timeLeft_ - dt);
    if (timeLeft_ <= 0) {
        Finish();
        return;
    }
    if (!rb || waiting_) return;
    // The table's tilt: a part of gravity along it, none across it.
    rb->WakeUp();
    rb->AddForce({0, -kTiltGravity, 0}, ForceMode::Acceleration);
    const Vector3 p = rb->position();
    // The lane's one-way gate: a ball that left the lane is turned back
    // onto the table when it comes down over the lane's mouth.
    if (p.y > laneTop + 0.3f) outOfLane_ = true;
    // With laneTop 3.4 and laneX 3.6 the gate arms above y 3.7 and catches a falling ball right of
    // x 3.3 between y 2.8 and 4.1. It leaves leftwards at 3.5 or more.
    if (outOfLane_ && p.x > laneX - 0.3f && p.y < laneTop + 0.7f && p.y > laneTop - 0.6f && rb->velocity().y < 0) {
        const Vector3 v = rb->velocity();
        rb->SetVelocity({-std::max(3.5f, std::fabs(v.x)), std::fabs(v.y) * 0.3f, 0});
    }
    for (Bumper& b : bumpers) {
        b.cooldown = std::max(0.0f, b.cooldown - dt);
        const Vector3 d = p - b.center;
        const float dist = d.magnitude();
        // The lower bound on dist keeps the division below from a zero length when the ball sits
        // on the center.
        if (b.cooldown > 0 || dist > b.radius + 0.42f || dist < 1e-4f) continue;
        const Vector3 n = d * (1.0f / dist);
        Vector3 v = rb->velocity();
        const float in = Vector3::Dot(v, n);
        // Mirrors only an approaching ball: (0, -8) on a normal of (0, 1) becomes (0, 8), which
        // the next lines raise to speed 10.
        if (in < 0) v = v - n * (2 * in);
        const float speed = std::max(v.magnitude(), 10.0f);
        rb->SetVelocity(v.normalized() * speed);
        // Without this pause a ball still within reach would score again on the next step.
        b.cooldown = 0.15f;
        AddPoints(kBumperPoints, b.center);
        if (GameObject* l = b.look.get()) l->transform.localScale = {1.25f, 1.25f, 1.25f};
    }
    // Through the basket from above.
    if (lastY_ > basket.y && p.y <= basket.y && std::fabs(p.x - basket.x) < basketHalfWidth &&
        rb->velocity().y < 0) {
        // Counted by crossing, so a fast ball that goes from 5.4 to 5.2 in one step still scores
        // at height 5.3.
        ++goals_;
        AddPoints(kBasketPoints, basket);
    }
    lastY_ = p.y;
    if (p.y < drainY) {
        // NextBall destroys this ball, so rb must not be used after it.
        NextBall();
        return;
    }
    // A ball that rolled back down the lane goes back on the plunger.
    sinceLaunch_ += dt;
    if (sinceLaunch_ > 0.5f && p.x > laneX && p.y < launchPoint.y + 0.6f && rb->velocity().magnitude() < 0.5f) {
        // Back to the waiting state without touching ballsLeft_: a weak launch costs no ball.
        waiting_ = true;
        rb->SetKinematic(true);
        rb->transform().SetPosition(launchPoint);
    }
}

void PinballGame::RefreshTexts() {
    if (Text* t = scoreText.get()) t->SetText(std::to_string(score_));
    // The ball on the table is counted in: 2 to come and 1 in play show 3.
    if (Text* t = ballsText.get()) t->SetText(std::to_string(ballsLeft_ + (ball_ ? 1 : 0)));
    if (Text* t = timeText.get()) {
        char buf[16];
        std::snprintf(buf, sizeof buf, "%d s", static_cast<int>(std::ceil(timeLeft_)));
        t->SetText(buf);
    }
    for (Bumper& b : bumpers)
        if (GameObject* l = b.look.get()) {
            Vector3& s = l->transform.localScale;
            // Each refresh shrinks a hit bumper's look by 0.02, so 1.25 is back at 1 after 13
            // calls.
            const float k = std::max(1.0f, s.x - 0.02f);
            s = {k, k, k};
        }
}

}  // namespace swish
