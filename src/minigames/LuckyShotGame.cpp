/*
 * Turns one upward swipe into a ball flight and judges it once. Update measures the swipe in
 * screen heights, Shoot makes a launch velocity of it and releases the ball, and FixedUpdate
 * watches the flight until Judge reports the result. IdealVelocity is the common base of the hint
 * dots, the flick and the correction, so moving ballStart or ring shifts all three together.
 */
#include "minigames/LuckyShotGame.h"

#include <algorithm>
#include <cmath>

#include "ads/EventController.h"
#include "platform/engine/Device.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Time.h"
#include "platform/engine/physics/Physics.h"
#include "platform/engine/physics/RigidBody.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/engine/ui/Text.h"

namespace swish {

// Three dots and two more for each day: 2 days give 7, while 7 days would give 17 and stop at 16.
// Negative days count as zero.
int LuckyShotGame::HintDots(int32_t failDays) {
    return std::clamp(3 + 2 * std::max(0, failDays), 3, kMaxDots);
}

// Day 1 gives 0, day 2 gives 0.1, and from day 6 the cap of 0.5 holds. Zero days would give -0.1,
// which the clamp lifts to 0.
float LuckyShotGame::Correction(int32_t failDays) {
    return std::clamp(0.1f * static_cast<float>(failDays - 1), 0.0f, kMaxCorrection);
}

int32_t LuckyShotGame::PrizeGems(int32_t failDays) { return 10 + 5 * std::clamp(failDays, 0, 6); }

// Solves ring = ballStart + v * t + g * t * t / 2 for v, with t fixed at kFlightSeconds. Along z,
// with the default 13.5 and no gravity on that axis, v is 13.5 / 2.2, about 6.14.
Vector3 LuckyShotGame::IdealVelocity() const {
    const float t = kFlightSeconds;
    const Vector3 g = Physics::gravity();
    const Vector3 d = ring - ballStart;
    return {d.x / t - 0.5f * g.x * t, d.y / t - 0.5f * g.y * t, d.z / t - 0.5f * g.z * t};
}

Vector3 LuckyShotGame::IdealPoint(float t) const {
    const Vector3 v = IdealVelocity();
    const Vector3 g = Physics::gravity();
    return ballStart + v * t + g * (0.5f * t * t);
}

Vector3 LuckyShotGame::FlickVelocity(Vector2 swipe) const {
    const Vector3 ideal = IdealVelocity();
    // A swipe 0.32 high gives power 1 and f = 1; 0.352 gives power 1.1 and f = 1.02. A downward
    // swipe counts as power 0, so f is 0.8.
    const float power = std::max(0.0f, swipe.y) / kIdealSwipe;
    const float aim = swipe.x / kIdealSwipe;
    // Power scales the whole arc, damped so that a tenth off the perfect
    // length is a near miss rather than an air ball; aim turns it sideways.
    const float f = std::max(0.0f, 1 + (power - 1) * kPowerDamping);
    return {ideal.x * f + aim * ideal.z * kAimGain, ideal.y * f, ideal.z * f};
}

bool LuckyShotGame::WouldScore(Vector3 v) const {
    const float g = Physics::gravity().y;
    // Time when the ball falls back through the ring's height: the later root.
    const float dy = ring.y - ballStart.y;
    const float a = 0.5f * g, b = v.y, c = -dy;
    const float disc = b * b - 4 * a * c;
    // A negative disc means the ball never gets up to the ring's height. Without a downward pull
    // it would not fall back, and a = 0 would divide by zero below.
    if (disc < 0 || a >= 0) return false;
    const float t = (-b - std::sqrt(disc)) / (2 * a);
    if (t <= 0) return false;
    const float x = ballStart.x + v.x * t - ring.x;
    const float z = ballStart.z + v.z * t - ring.z;
    // The ball's centre must pass within 0.4 - 0.12 = 0.28 of the ring's middle, tighter than the
    // full radius FixedUpdate accepts.
    return std::sqrt(x * x + z * z) < kRingRadius - kBallRadius * 0.5f;
}

void LuckyShotGame::BeginPlay() {
    playing_ = true;
    judged_ = made_ = corrected_ = false;
    // Must follow playing_ = true, because PlaceDots shows dots only during a play.
    PlaceDots();
}

// The spacing depends on kMaxDots and not on the number shown, so extra dots make the line longer
// instead of denser.
void LuckyShotGame::PlaceDots() {
    const int shown = HintDots(failDays);
    const int n = static_cast<int>(dots.size());
    for (int i = 0; i < n; ++i) {
        GameObject* d = dots[static_cast<size_t>(i)].get();
        if (!d) continue;
        // Evenly along the first 80% of the perfect flight.
        const float t = kFlightSeconds * 0.8f * static_cast<float>(i + 1) / static_cast<float>(kMaxDots + 1);
        d->transform.localPosition = IdealPoint(t);
        d->SetActive(playing_ && i < shown);
    }
    if (Text* t = hintText.get())
        t->SetText(failDays > 0 ? "Hint dots: " + std::to_string(shown) + "  (+" + std::to_string(failDays) + " days)"
                                : "Follow the dots!");
}

RigidBody* LuckyShotGame::ball() const {
    GameObject* b = ball_.get();
    return b ? b->GetComponent<RigidBody>() : nullptr;
}

bool LuckyShotGame::Shoot(Vector2 swipe) {
    if (!playing_ || ball_ || judged_ || !makeBall) return false;
    const Vector3 raw = FlickVelocity(swipe);
    const Vector3 ideal = IdealVelocity();
    const float k = Correction(failDays);
    const Vector3 v = raw + (ideal - raw) * k;
    // Both tests are forecasts of free flight; whether the shot counts is still decided in
    // FixedUpdate.
    corrected_ = k > 0 && WouldScore(v) && !WouldScore(raw);
    if (corrected_) EventController::luckShotCorrection();
    GameObject* b = makeBall(ballStart);
    if (!b) return false;
    ball_ = b;
    if (RigidBody* rb = ball()) {
        rb->WakeUp();
        rb->SetVelocity(v);
        rb->SetAngularVelocity({-8, 0, 0});  // back spin
    }
    flight_ = 0;
    // The default start lies below the ring, so the ball has to rise above it before a downward
    // crossing can count.
    lastY_ = ballStart.y;
    return true;
}

void LuckyShotGame::Update() {
    if (!playing_ || ball_ || judged_) return;
    const float h = static_cast<float>(std::max(1, Device::screenHeight()));
    if (Input::GetMouseButtonDown() && !EventSystem::IsPointerOverUI()) {
        down_ = true;
        downAt_ = Input::mousePosition();
    }
    if (down_ && Input::GetMouseButtonUp()) {
        down_ = false;
        const Vector2 d = Input::mousePosition() - downAt_;
        // Both axes are divided by the height, so a swipe means the same at any aspect ratio.
        // Short moves are ignored and leave the shot unused: on a screen 1000 high, d.y must
        // exceed 30.
        if (d.y > 0.03f * h) Shoot({d.x / h, d.y / h});
    }
}

void LuckyShotGame::FixedUpdate() {
    RigidBody* rb = ball();
    if (!rb || judged_) return;
    flight_ += Time::fixedDeltaTime();
    const Vector3 p = rb->position();
    const float dx = p.x - ring.x, dz = p.z - ring.z;
    // Compares two physics steps, as a ball is seldom exactly at ring height in one. A crossing
    // outside the ring is not yet a miss: the ball may bounce up and fall through later.
    if (lastY_ > ring.y && p.y <= ring.y && std::sqrt(dx * dx + dz * dz) < kRingRadius) {
        Judge(true);
        return;
    }
    lastY_ = p.y;
    if (flight_ > kShotSeconds || p.y < -2) Judge(false);
}

void LuckyShotGame::Judge(bool made) {
    judged_ = true;
    made_ = made;
    playing_ = false;
    for (auto& d : dots)
        if (GameObject* o = d.get()) o->SetActive(false);
    if (onShot) onShot(made);
    MiniGamePlay::Result r;
    r.score = made ? 1 : 0;
    r.stage = 1;
    r.goals = made ? 1 : 0;
    r.prizeType = made ? MoneyType::GEM : MoneyType::COIN;
    r.prize = made ? PrizeGems(failDays) : kMissCoins;
    r.note = std::string(made ? "made" : "missed") + " fail_days " + std::to_string(failDays) +
             (corrected_ ? " corrected" : "");
    if (onFinished) onFinished(r);
}

}  // namespace swish
