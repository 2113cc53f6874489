/*
 * Builds balls from templates, and runs a press-and-hold throw. Update takes the first ready ball
 * and raises the power while the button is held; shootBtnClickStart begins the charge and
 * shootBtnClickEnd stops it. The throw itself happens in shootEndEvent, which uses the force last
 * stored on the player and frees the slot for the next ball. currentBall links these steps:
 * without it, the button handlers and the throw do nothing.
 */
#include "foundation/Const.h"
#include "shooting/BSKShooter.h"

#include "config/BSKGameConfig.h"
#include "platform/engine/ProcessState.h"
#include "platform/engine/Random.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/physics/RigidBody.h"
#include "platform/engine/render/ParticleSystem.h"
#include "shooting/BSKBall.h"
#include "shooting/BallSoundBank.h"
#include "shooting/EffectController.h"
#include "shooting/Player.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/physics/Cloth.h"
#include "platform/engine/physics/Collider.h"
#include <cmath>

namespace swish {

int32_t BSKShooter::ballId = 1;
Ref<BSKShooter> BSKShooter::shooter;

namespace {
ProcessStateRegistrar resetCounter([] {
    BSKShooter::ballId = 1;
    BSKShooter::shooter.reset();
});
}

// Separate statements fix the order of the three draws; as arguments of one call, C++ would leave
// it open.
Quaternion BSKShooter::GetRandomRot() {
    float x = static_cast<float>(Random::Range(0, 360));
    float y = static_cast<float>(Random::Range(0, 360));
    float z = static_cast<float>(Random::Range(0, 360));
    return Quaternion::Euler(x, y, z);
}

// Returns null for an empty or unknown template name, so callers must check. An id is used up only
// when the ball has a BSKBall.
GameObject* BSKShooter::createBall(const std::string& templateName) {
    if (templateName.empty() || !Templates::Exists(templateName)) return nullptr;
    GameObject* ball = Templates::Instantiate(templateName);
    if (auto* b = ball->GetComponent<BSKBall>()) b->ballId = ballId++;
    ball->SetParent(nullptr);
    ball->layer = Const::LAYER_MASK_BALL;
    ball->transform.SetRotation(GetRandomRot());
    ball->transform.localScale = Vector3::one() * BSKGameConfig::unitScale;
    if (auto* rb = ball->GetComponent<RigidBody>()) rb->SetKinematic(false);
    ball->name = templateName;

    auto* fx = EffectController::instance.get();
    if (fx && !fx->ballFire.empty() && Templates::Exists(fx->ballFire)) {
        for (const char* n : {"combo_fire", "tail_fire"}) {
            GameObject* f = Templates::Instantiate(fx->ballFire, ball);
            f->name = n;
            f->transform.localPosition = Vector3::zero();
            // World space leaves emitted particles behind the moving ball as a tail; combo_fire
            // keeps its template's setting.
            if (std::string(n) == "tail_fire")
                for (auto* ps : f->GetComponentsInChildren<ParticleSystem>(true))
                    ps->main.simulationSpace = ParticleSystem::SimulationSpace::World;
        }
    }
    return ball;
}

}  // namespace swish

namespace swish {

// The latest shooter to start becomes the shared one. Candidates added to balls before this point
// are dropped.
void BSKShooter::Start() {
    shooter = this;
    clothColliders_ = NetColliderTable(clothSphereColliderPairNum);
    balls.clear();
}

void BSKShooter::OnDestroy() {
    // The check keeps an older shooter, destroyed late, from clearing a newer one's registration.
    if (shooter.get() == this) shooter.reset();
}

void BSKShooter::Update() {
    if (shootStart) {
        const float dt = Time::deltaTime();
        // The guard avoids dividing by zero when game time stands still. With the defaults, power
        // climbs from 2 to 2.8 in 0.36 s, about 0.037 per frame at 60 frames a second.
        if (dt > 0) power += (maxPower - minPower) / (poseTime / dt);
        if (Player* p = player.get()) p->shootForce = throwForce * power;
    }
    // A ball becomes ready by touching the tray's front wall. Making it kinematic holds it there
    // until the throw.
    if (!currentBall) {
        for (const Ref<BSKBall>& b : balls) {
            BSKBall* ball = b.get();
            if (!ball || !ball->isReady) continue;
            currentBall = ball;
            if (RigidBody* body = ball->body()) body->SetKinematic(true);
            break;
        }
    }
}

void BSKShooter::shootBtnClickStart() {
    BSKBall* ball = currentBall.get();
    Player* p = player.get();
    // Refused while the player is still throwing, so a second press cannot restart the charge in
    // mid-throw.
    if (!ball || !p || p->isShootting) return;
    shootStart = true;
    power = minPower;
    if (auto* sphere = ball->gameObject()->GetComponent<SphereCollider>())
        if (clothColliders_.Register(sphere)) clothColliders_.ApplyTo(net.get());
    p->TakeBall(ball);
}

// Only ends the charge; the ball leaves later, at the figure's release frame.
void BSKShooter::shootBtnClickEnd() {
    if (currentBall) shootStart = false;
}

void BSKShooter::shootEndEvent() {
    Player* p = player.get();
    BSKBall* ball = currentBall.get();
    if (!p || !ball) return;
    Vector3 dir{};
    if (p->ballPoint && p->hoopPoint) dir = p->hoopPoint->transform.position() - p->ballPoint->transform.position();
    // Only the horizontal direction to the hoop matters: an offset of (1, 0, 1) gives 45 degrees.
    // If either point is missing, dir stays zero, the heading is 0 and the force is not turned.
    const float heading = std::atan2(dir.x, dir.z) * 57.29578f;
    const Vector3 force = Quaternion::Euler({0, heading, 0}) * p->shootForce;
    if (BallSoundBank* bank = BallSoundBank::instance.get())
        if (const auto& woofs = bank->BallClips(BallSoundBank::Set::Woof); !woofs.empty())
            if (AudioSource* a = ball->audio())
                a->PlayOneShot(woofs[static_cast<size_t>(Random::Range(0, static_cast<int>(woofs.size())))], 1);
    // Cleared before currentBall is, or Update would pick the thrown ball again.
    ball->isReady = false;
    // Detached first, so that the figure's movement no longer carries the ball.
    ball->gameObject()->SetParent(nullptr, true);
    if (RigidBody* body = ball->body()) {
        body->SetKinematic(false);
        body->AddTorque({-30, 0, 0});
        body->AddForce(force, ForceMode::Impulse);
    }
    ball->shoot();
    p->currentBall.reset();
    currentBall.reset();
    shootStart = false;
    Log::Info("BSKShooter.shootEndEvent power " + std::to_string(power));
    // Runs last, when the shooter has already let go of the ball and can take another.
    if (onShot) onShot();
}

}  // namespace swish
