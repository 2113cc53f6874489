#include "content/AutoThrower.h"

#include <cmath>

#include "foundation/Const.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/engine/physics/Physics.h"
#include "platform/engine/physics/RigidBody.h"
#include "platform/engine/render/Camera.h"
#include "scenes/GameController.h"
#include "shooting/BSKBall.h"
#include "shooting/BSKPlayerController.h"
#include "shooting/BasketMachine.h"

namespace swish {

bool AutoThrower::enabledForScenes = false;
uint64_t AutoThrower::seed = 1;

bool AutoThrower::Aim(const BSKPlayerController& shooter, Vector3 from, Vector3 ring, float mass, Vector3& release) {
    float g = -Physics::gravity().y;
    float vz = shooter.speedZ / mass;
    float dz = ring.z - from.z;
    if (dz <= 0 || vz <= 0 || g <= 0) return false;
    float t = dz / vz;
    // Arrive at the ring's height when crossing it, coming down.
    float vy = (ring.y - from.y + 0.5f * g * t * t) / t;
    float h = (vy * mass - shooter.powerArg1) / shooter.powerArg2;
    // A little beyond the full power the ball still lands on the ring or
    // banks off the board: a long flick (the power stops growing at one unit).
    if (h > 1 && h < 1.5f) h = 1.2f;
    if (h < 0 || h > 1.2f) return false;
    float dx = (ring.x - from.x) / t * mass;
    release = {from.x + dx, from.y + h, from.z};
    return true;
}

void AutoThrower::Start() {
    rng_.seed(seed);
    nextAt_ = Time::unscaledTime() + 0.5;
}

GameObject* AutoThrower::ChooseRing(Vector3 from) const {
    auto* gc = GameController::instance.get();
    BasketMachine* m = gc ? gc->Machine() : nullptr;
    if (!m) return nullptr;
    GameObject* best = nullptr;
    float bestD = 1e9f;
    for (auto& b : m->Baskets()) {
        if (!b) continue;
        float d = std::fabs(b->transform.position().x - from.x);
        if (d < bestD) {
            bestD = d;
            best = b.get();
        }
    }
    return best;
}

GameObject* AutoThrower::ChooseBall(Vector2& screen) const {
    auto* gc = GameController::instance.get();
    Camera* cam = Camera::main();
    if (!gc || !cam) return nullptr;
    for (auto& ref : gc->balls) {
        GameObject* b = ref.get();
        if (!b || !b->activeInHierarchy()) continue;
        auto* ball = b->GetComponent<BSKBall>();
        auto* rb = b->GetComponent<RigidBody>();
        if (!ball || !rb || ball->IsShooting() || rb->isKinematic()) continue;
        if (rb->velocity().magnitude() > 0.05f) continue;  // still rolling back
        Vector3 sp = cam->WorldToScreenPoint(b->transform.position());
        if (sp.z <= 0 || sp.x < 0 || sp.y < 0 || sp.x > cam->pixelWidth() || sp.y > cam->pixelHeight()) continue;
        // Only a ball the finger would really land on (not one behind another).
        RaycastHit hit;
        if (!Physics::Raycast(cam->ScreenPointToRay(Vector2{sp.x, sp.y}), hit, 1000.0f, 1 << Const::LAYER_MASK_BALL) || hit.gameObject != b)
            continue;
        screen = {sp.x, sp.y};
        return b;
    }
    return nullptr;
}

void AutoThrower::TrackBaskets(double now) {
    auto* gc = GameController::instance.get();
    BasketMachine* m = gc ? gc->Machine() : nullptr;
    GameObject* set = m ? m->BasketsSet() : nullptr;
    if (!set) {
        tracked_ = 0;
        return;
    }
    // Samples a tenth of a second apart: enough to read speed and its change.
    if (tracked_ > 0 && now - track_[tracked_ - 1].t < 0.1) return;
    Sample s{now, set->transform.position().x};
    if (tracked_ == 3) {
        track_[0] = track_[1];
        track_[1] = track_[2];
        track_[2] = s;
    } else {
        track_[tracked_++] = s;
    }
}

float AutoThrower::LeadX(float realSeconds) const {
    if (tracked_ < 3) return 0;
    const Sample& a = track_[0];
    const Sample& b = track_[1];
    const Sample& c = track_[2];
    if (c.t - a.t > 1.0) return 0;  // old samples: a pause or a fresh machine
    float v1 = static_cast<float>((b.x - a.x) / (b.t - a.t));
    float v2 = static_cast<float>((c.x - b.x) / (c.t - b.t));
    float acc = static_cast<float>((v2 - v1) / ((c.t - a.t) / 2));
    // From the last sample to the ball's arrival.
    float dt = realSeconds + holdSeconds + 0.02f + static_cast<float>(Time::unscaledTime() - c.t);
    // Leading by the whole predicted drift overshoots: over four seeded
    // minutes at a moving basket half of it scored most (45 goals against
    // 19 with all of it and 13 with none).
    constexpr float kLeadShare = 0.5f;
    return kLeadShare * (v2 * dt + 0.5f * acc * dt * dt);
}

void AutoThrower::Update() {
    TrackBaskets(Time::unscaledTime());
    auto* gc = GameController::instance.get();
    if (!gc || !gc->isPlaying || gc->gameStatus != GameController::GameStatus::Status_Normal) return;
    BSKPlayerController* shooter = gc->Shooter();
    Camera* cam = Camera::main();
    if (!shooter || !cam) return;
    double now = Time::unscaledTime();
    if (shooter->isPressed) {
        // A lift seen while input was shut (a layer over the play) leaves the
        // press open: lift the finger again, as a player would.
        if (now > lastUpAt_ + 1.0) {
            Engine::Get().script().Up(now, lastUp_);
            lastUpAt_ = now;
        }
        return;
    }
    if (now < nextAt_) return;

    Vector2 down;
    GameObject* ball = ChooseBall(down);
    if (!ball) return;
    Vector3 from = shooter->WorldPoint(down);
    float left = shooter->leftEdge ? shooter->leftEdge->transform.position().x + BSKPlayerController::kPickInset : -1e9f;
    float right = shooter->rightEdge ? shooter->rightEdge->transform.position().x - BSKPlayerController::kPickInset : 1e9f;
    from.x = Mathf::Clamp(from.x, left, right);
    GameObject* ring = ChooseRing(from);
    if (!ring) return;
    Vector3 release;
    float mass = ball->GetComponent<RigidBody>()->mass();
    Vector3 target = ring->transform.position();
    // A moving basket is met where it will be: flight time in game seconds,
    // the baskets move in real ones.
    if (float vz = shooter->speedZ / mass; vz > 0 && target.z > from.z && Time::timeScale() > 0)
        target.x += LeadX((target.z - from.z) / vz / Time::timeScale());
    if (!Aim(*shooter, from, target, mass, release)) return;

    std::normal_distribution<float> eh(0, errorHeight), es(0, errorSide);
    release.y += eh(rng_);
    release.x += es(rng_);
    Vector3 up = cam->WorldToScreenPoint(release);
    auto& script = Engine::Get().script();
    double t0 = now + 0.02;
    script.Down(t0, down);
    // A quick flick: the finger moves and lifts within one frame.
    script.Move(t0 + holdSeconds, {up.x, up.y});
    script.Up(t0 + holdSeconds, {up.x, up.y});
    lastUp_ = {up.x, up.y};
    lastUpAt_ = t0 + holdSeconds;
    ++throws;
    nextAt_ = now + throwInterval;
}

}  // namespace swish
