/*
 * Runs a peg-board play from the first drop to the result. Update reads the pointer and calls
 * DropAt, which stores the new ball in ball_; FixedUpdate follows that ball until Land scores it
 * and clears ball_, which lets the next one go. The Land that finds no balls left ends the play
 * and passes the totals to onFinished. BeginPlay must come first, since drops are refused while
 * playing_ is false.
 */
#include "minigames/DropBallGame.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Time.h"
#include "platform/engine/physics/Physics.h"
#include "platform/engine/physics/RigidBody.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/engine/ui/Text.h"

namespace swish {

void DropBallGame::BeginPlay() {
    playing_ = true;
    ballsLeft_ = kBalls;
    score_ = 0;
    landed_.clear();
    RefreshTexts();
}

void DropBallGame::Start() {
    // What a play holds, shown before it starts (under a replay offer).
    if (playing_) return;
    ballsLeft_ = kBalls;
    RefreshTexts();
    // Back to zero, so that only BeginPlay hands out balls; the text keeps showing the full count.
    ballsLeft_ = 0;
}

RigidBody* DropBallGame::ball() const {
    GameObject* b = ball_.get();
    return b ? b->GetComponent<RigidBody>() : nullptr;
}

int DropBallGame::SlotAt(float x) const {
    const int n = static_cast<int>(slotValues.size());
    if (n == 0) return 0;
    // The slots share the width equally: from -4.5 to 4.5 with five slots, x = 1 gives 5.5 / 9 * 5
    // = 3.05, so slot 3. At x = right the result is n, which the clamp turns into the last slot.
    const int slot = static_cast<int>(std::floor((x - left) / (right - left) * static_cast<float>(n)));
    return std::clamp(slot, 0, n - 1);
}

bool DropBallGame::DropAt(float x) {
    if (!playing_ || ball_ || ballsLeft_ <= 0 || !makeBall) return false;
    const float margin = 0.35f;
    x = std::clamp(x, left + margin, right - margin);
    GameObject* b = makeBall({x, dropY, 0});
    // The count goes down only once a ball exists, so a failed makeBall costs no ball.
    if (!b) return false;
    ball_ = b;
    --ballsLeft_;
    flight_ = still_ = 0;
    nudges_ = 0;
    RefreshTexts();
    return true;
}

bool DropBallGame::AimX(float& x) const {
    Camera* cam = camera.get();
    if (!cam) return false;
    const Ray ray = cam->ScreenPointToRay(Input::mousePosition());
    // A ray almost parallel to the plane z = 0 has no usable crossing; x then stays as the caller
    // set it.
    if (std::fabs(ray.direction.z) < 1e-5f) return false;
    const float t = -ray.origin.z / ray.direction.z;
    x = ray.origin.x + ray.direction.x * t;
    return true;
}

void DropBallGame::Update() {
    if (!playing_) return;
    float x = 0;
    const bool held = Input::GetMouseButton() || Input::GetMouseButtonUp();
    if (GameObject* m = aimMarker.get()) {
        if (held && AimX(x)) m->transform.localPosition = {std::clamp(x, left + 0.35f, right - 0.35f), dropY, 0};
        m->SetActive(!ball_ && ballsLeft_ > 0);
    }
    if (Input::GetMouseButtonUp() && !EventSystem::IsPointerOverUI() && AimX(x)) DropAt(x);
}

void DropBallGame::FixedUpdate() {
    RigidBody* rb = ball();
    if (!rb) return;
    const float dt = Time::fixedDeltaTime();
    flight_ += dt;
    const Vector3 p = rb->position();
    if (p.y < slotY || flight_ > kMaxFlightSeconds) {
        Land(SlotAt(p.x));
        return;
    }
    // A falling ball never sleeps; one balanced on a peg top, or wedged
    // by a wall, would sit there for ever: roll it off, to alternate sides.
    rb->WakeUp();
    // Adds only the share beyond the normal pull: a scale of 2.2 adds 1.2 times gravity, and a
    // scale of 1 adds nothing.
    rb->AddForce(Physics::gravity() * (gravityScale - 1), ForceMode::Acceleration);
    if (rb->velocity().magnitude() < kStillSpeed) still_ += dt;
    else still_ = 0;
    if (still_ > kStillSeconds) {
        still_ = 0;
        const float side = (nudges_++ % 2 == 0) ? 1.0f : -1.0f;
        rb->WakeUp();
        rb->SetVelocity({side * 1.2f, 0.5f, 0});
    }
}

void DropBallGame::Land(int slot) {
    // With no slot values SlotAt still answers 0, and the ball then scores 0.
    const int32_t value = slot < static_cast<int>(slotValues.size()) ? slotValues[static_cast<size_t>(slot)] : 0;
    score_ += value;
    landed_.push_back(slot);
    if (GameObject* b = ball_.get()) Destroy(b);
    ball_ = {};
    RefreshTexts();
    if (onSlot) onSlot(slot, value);
    if (ballsLeft_ > 0) return;
    // Cleared before onFinished, which is the last thing done here, so the callback may call
    // BeginPlay again.
    playing_ = false;
    if (GameObject* m = aimMarker.get()) m->SetActive(false);
    MiniGamePlay::Result r;
    r.score = score_;
    r.stage = kBalls;
    r.goals = static_cast<int32_t>(landed_.size());
    r.prizeType = MoneyType::COIN;
    r.prize = score_;
    std::string note;
    for (int s : landed_) note += (note.empty() ? "" : ",") + std::to_string(s);
    r.note = note;
    if (onFinished) onFinished(r);
}

void DropBallGame::RefreshTexts() {
    if (Text* t = scoreText.get()) t->SetText(std::to_string(score_));
    if (Text* t = ballsText.get()) t->SetText(std::to_string(ballsLeft_));
}

}  // namespace swish
