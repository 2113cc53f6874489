/*
 * Counts throws, goals and misses from the ball events, and gives trial runners the means to set
 * up a ball and let time pass. The counts add up until Clear, so a runner clears them before each
 * trial and then runs frames until one changes.
 */
#include "content/ShotWatch.h"

#include "content/ShootingTray.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/physics/RigidBody.h"
#include "scenes/GameController.h"
#include "shooting/BSKBall.h"

namespace swish {

void ShotWatch::OnEnable() {
    BSKBall::OnThrow.Add(this, &ShotWatch::Thrown);
    BSKBall::OnGoal.Add(this, &ShotWatch::Goal);
    BSKBall::OnFail.Add(this, &ShotWatch::Miss);
}

// Mirrors OnEnable handler for handler; one left subscribed would still be called while the watch
// is disabled.
void ShotWatch::OnDisable() {
    BSKBall::OnThrow.Remove(this, &ShotWatch::Thrown);
    BSKBall::OnGoal.Remove(this, &ShotWatch::Goal);
    BSKBall::OnFail.Remove(this, &ShotWatch::Miss);
}

void ShotWatch::Thrown() { ++throws; }

ShotWatch* ShotWatch::InScene() {
    GameObject* o = GameObject::Find("ShotWatch");
    // Found by name, so repeated calls share one object and one set of counts.
    if (!o) o = GameObject::Create("ShotWatch");
    auto* w = o->GetComponent<ShotWatch>();
    return w ? w : o->AddComponent<ShotWatch>();
}

void ShotWatch::RunRealSeconds(double s) {
    Engine& e = Engine::Get();
    double end = Time::unscaledTime() + s;
    while (Time::unscaledTime() < end) e.RunFrame();
}

void ShotWatch::Goal(const BallResultData& r) {
    ++goals;
    // Clean goals are counted in goals too: one clean and one plain goal give goals 2, cleanGoals
    // 1.
    if (r.clear) ++cleanGoals;
    lastGoal = r;
}

void ShotWatch::Miss(const BallResultData& r) {
    ++misses;
    lastMiss = r;
}

GameObject* ShotWatch::HoldBallAt(int slot) {
    GameController* gc = GameController::instance.get();
    if (!gc) return nullptr;
    gc->ClearBalls();
    Engine::Get().RunFrame();
    GameObject* ball = gc->CreateBall(1, slot);
    if (!ball) return nullptr;
    ball->transform.SetPosition(ShootingTray::RestSpot(slot));
    // Kinematic, so gravity cannot move the ball off its spot during the frames run next.
    if (auto* rb = ball->GetComponent<RigidBody>()) rb->SetKinematic(true);
    RunRealSeconds(0.1);
    return ball;
}

}  // namespace swish
