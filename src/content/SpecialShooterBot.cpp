#include "content/SpecialShooterBot.h"

#include <algorithm>
#include <cmath>

#include "content/AutoThrower.h"
#include "level/LevelController.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Time.h"
#include "platform/engine/physics/RigidBody.h"
#include "platform/engine/render/Camera.h"
#include "scenes/GameController.h"
#include "shooting/BSKBall.h"
#include "shooting/BasketMachine.h"
#include "shooting/Dunker.h"
#include "shooting/ReverseShooter.h"

namespace swish {

namespace {
Vector2 Screen(Camera& cam, Vector3 world) {
    Vector3 p = cam.WorldToScreenPoint(world);
    return {p.x, p.y};
}
}  // namespace

void SpecialShooterBot::Start() {
    // Apart from the flick thrower's stream.
    rng_.seed(AutoThrower::seed * 7919u + 3u);
}

void SpecialShooterBot::Update() {
    auto* gc = GameController::instance.get();
    LevelController* lc = LevelController::instance.get();
    if (!gc || !lc || !gc->isPlaying || gc->gameStatus != GameController::GameStatus::Status_Normal) return;
    RingShooter* s = lc->SpecialShooter();
    if (!s || !s->gameObject()->activeInHierarchy()) return;
    if (s != shooter_) {
        shooter_ = s;
        handled_ = -1;
    }
    const double now = Time::unscaledTime();
    if (now < busyUntil_) return;
    if (auto* d = dynamic_cast<Dunker*>(s)) PlayDunk(*d, now);
    else if (auto* r = dynamic_cast<ReverseShooter*>(s)) PlayReverse(*r, now);
}

// Catch the ball on its way up, carry it over the ring, down through it.
void SpecialShooterBot::PlayDunk(Dunker& d, double now) {
    GameObject* ball = d.currentBall.get();
    Camera* cam = d.camera();
    auto* b = ball ? ball->GetComponent<BSKBall>() : nullptr;
    if (!b || !cam || !d.ring || !d.isBallThrown || d._dunkState != Dunker::DunkState::INIT) return;
    if (b->ballId == handled_ || d.isPressed) return;
    const Vector3 ring = d.ring->transform.position();
    const Vector3 pos = ball->transform.position();
    RigidBody* rb = ball->GetComponent<RigidBody>();
    const float vy = rb ? rb->velocity().y : 0;
    if (b->ballId != seen_) {
        seen_ = b->ballId;
        std::uniform_real_distribution<float> u(0, 1);
        // Some tosses are let go; the rest are caught somewhere on the way
        // up, below the score bar that hides the top of the toss.
        catchAt_ = u(rng_) < fumbleChance ? 1e9f : 0.5f + 0.6f * u(rng_);
    }
    // High enough to be well in sight, and still above the ring.
    if (pos.y < ring.y + catchAt_ && !(vy < 0 && pos.y < ring.y + 0.8f && catchAt_ < 1e8f)) return;
    if (pos.y < ring.y + 0.5f) return;
    handled_ = b->ballId;

    std::normal_distribution<float> err(0, dunkError);
    const float dx = err(rng_);
    const Vector3 over = ring + Vector3{dx, 0.55f, 0};
    const Vector3 under = ring + Vector3{dx + 0.3f * err(rng_), -0.9f, 0};
    auto& script = Engine::Get().script();
    const Vector2 start = Screen(*cam, pos);
    const Vector2 a = Screen(*cam, over), c = Screen(*cam, under);
    double t = now + 0.01;
    script.Down(t, start);
    // About a fifth of a second of real time in all: the hold times out at
    // 0.3 s of game time.
    constexpr int kToOver = 5, kHold = 1, kDown = 5;
    for (int k = 1; k <= kToOver; ++k) {
        const float f = static_cast<float>(k) / kToOver;
        script.Move(t + k * frame, start + (a - start) * f);
    }
    t += (kToOver + kHold) * frame;
    for (int k = 1; k <= kDown; ++k) {
        const float f = static_cast<float>(k) / kDown;
        script.Move(t + k * frame, a + (c - a) * f);
    }
    t += kDown * frame;
    script.Up(t, c);
    busyUntil_ = t + 2 * frame;
}

// Slide the machine so that a ring waits where the lob comes down.
void SpecialShooterBot::PlayReverse(ReverseShooter& r, double now) {
    GameObject* ball = r.currentBall.get();
    Camera* cam = r.camera();
    auto* gc = GameController::instance.get();
    BasketMachine* m = gc ? gc->Machine() : nullptr;
    if (!ball || !cam || !m || r.isBallThrown || r.isPressed || !ball->activeSelf()) return;
    auto* b = ball->GetComponent<BSKBall>();
    if (!b || b->ballId == handled_) return;
    if (b->ballId != seen_) {
        seen_ = b->ballId;
        std::uniform_real_distribution<float> u(thinkMin, thinkMax);
        readyAt_ = now + u(rng_);
    }
    if (now < readyAt_) return;
    handled_ = b->ballId;

    // The basket nearest the target, and where the machine must go for it.
    const Vector3 machine = m->transform().position();
    Vector3 best{};
    float bestD = 1e9f;
    for (auto& basket : m->Baskets()) {
        if (!basket) continue;
        const Vector3 off = basket->transform.position() - machine;
        const float dd = std::fabs(r.target.x - (machine.x + off.x));
        if (dd < bestD) {
            bestD = dd;
            best = off;
        }
    }
    std::normal_distribution<float> err(0, reverseError);
    Vector3 want{r.target.x - best.x + err(rng_), r.target.y - best.y, 0};
    const Vector3 to = r.DraggedMachine(machine, {(want.x - machine.x) / ReverseShooter::kUnitsPerPixel,
                                                  (want.y - machine.y) / ReverseShooter::kUnitsPerPixel});
    const Vector2 pixels{(to.x - machine.x) / ReverseShooter::kUnitsPerPixel,
                         (to.y - machine.y) / ReverseShooter::kUnitsPerPixel};
    const Vector2 start{cam->pixelWidth() * 0.5f, cam->pixelHeight() * 0.4f};
    auto& script = Engine::Get().script();
    double t = now + 0.01;
    script.Down(t, start);
    constexpr int kSteps = 12;
    for (int k = 1; k <= kSteps; ++k)
        script.Move(t + k * frame, start + pixels * (static_cast<float>(k) / kSteps));
    t += (kSteps + 3) * frame;
    script.Up(t, start + pixels);
    busyUntil_ = t + 2 * frame;
}

}  // namespace swish
