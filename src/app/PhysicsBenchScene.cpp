#include "app/PhysicsBenchScene.h"

#include <algorithm>
#include <cmath>

#include "config/BSKGameConfig.h"
#include "content/AutoThrower.h"
#include "content/BallTemplates.h"
#include "content/MachineTemplates.h"
#include "content/ShootingSceneBuilder.h"
#include "content/ShootingTray.h"
#include "foundation/Const.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/physics/BareBulletWorld.h"
#include "platform/engine/physics/Cloth.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/physics/PhysicsWorld.h"
#include "platform/engine/physics/RigidBody.h"
#include "shooting/BSKBall.h"
#include "shooting/BSKPlayerController.h"
#include "shooting/BasketMachine.h"
#include "shooting/NetColliderTable.h"

namespace swish {

namespace {

constexpr int kMachine = 2;
constexpr int kBasketsSet = 2;     // two baskets, at x -0.8 and 0.8
constexpr int kThrowSteps = 150;   // 3 s: up, at the basket (1.7 s), through it and rolling back
constexpr int kSettleSteps = 100;  // 2 s: the laid-out balls come to rest and sleep
const Vector3 kFlickTorque{-60, 0, 0};  // as the player's flick
constexpr int kNetSlots = 100;     // as the game controller's table

GameObject* MakeBall(Vector3 at) {
    GameObject* ball = Templates::Instantiate(BallTemplates::Name(1));
    ball->SetParent(nullptr);
    ball->layer = Const::LAYER_MASK_BALL;
    ball->transform.localScale = Vector3::one() * BSKGameConfig::unitScale;
    ball->transform.SetPosition(at);
    return ball;
}

}  // namespace

PhysicsBenchScene::PhysicsBenchScene(Options o) {
    ShootingSceneBuilder::RegisterTemplates();
    GameObject* root = GameObject::Create("SceneRoot");
    ShootingTray::Build(root);
    GameObject* machine = Templates::Instantiate(MachineTemplates::Name(kMachine), root);
    auto* bm = machine->GetComponent<BasketMachine>();
    bm->ChooseBasketsSet(kBasketsSet);
    for (auto& b : bm->Baskets())
        if (b) rings_.push_back(b->transform.position());

    std::vector<SphereCollider*> balls;
    for (int i = 0; i < o.restingBalls; ++i) {
        // In the tray's row, where returned balls rest; more stack above it.
        Vector3 at = ShootingTray::RestSpot(i % ShootingTray::kRestSpots);
        at.y += 0.6f * static_cast<float>(i / ShootingTray::kRestSpots);
        GameObject* ball = MakeBall(at);
        balls.push_back(ball->GetComponent<SphereCollider>());
        resting_.push_back(ball->GetComponent<RigidBody>());
    }
    // Thrown as the player throws: picked from a resting place, the ball is
    // held at the pointer's depth in front of the camera (inside the corridor
    // between the machine's side blocks) and flicked at the nearest basket
    // with the game's own aim, a little off the ring's centre so that some
    // hit the rim. Pick points over the slope are in open air.
    BSKPlayerController shooter;
    shooter.depth = ShootingSceneBuilder::kShooterDepth;
    Vector3 cam = MachineTemplates::CameraPosition();
    Vector3 forward = Quaternion::Euler(MachineTemplates::CameraEuler()) * Vector3{0, 0, 1};
    float left = bm->leftBlock ? bm->leftBlock->transform.position().x + BSKPlayerController::kPickInset : -1e9f;
    float right = bm->rightBlock ? bm->rightBlock->transform.position().x - BSKPlayerController::kPickInset : 1e9f;
    constexpr int kPickOrder[ShootingTray::kRestSpots] = {1, 4, 0, 5, 2, 3};
    for (int i = 0; i < o.flyingBalls; ++i) {
        Vector3 spot = ShootingTray::RestSpot(kPickOrder[i % ShootingTray::kRestSpots]);
        Vector3 ray = spot - cam;
        Vector3 start = cam + ray * (shooter.depth / Vector3::Dot(ray, forward));
        start.x = std::clamp(start.x, left, right);
        Vector3 ring = rings_.empty() ? Vector3{0, MachineTemplates::kRingY, MachineTemplates::kRingZ} : rings_[0];
        for (const Vector3& r : rings_)
            if (std::fabs(r.x - start.x) < std::fabs(ring.x - start.x)) ring = r;
        Vector3 aim = ring + Vector3{0.05f * static_cast<float>(i * 37 % 9 - 4), 0,
                                     0.04f * static_cast<float>(i * 53 % 7 - 3)};
        GameObject* ball = MakeBall(start);
        auto* rb = ball->GetComponent<RigidBody>();
        float mass = rb->mass();
        Vector3 release;
        if (!AutoThrower::Aim(shooter, start, aim, mass, release)) release = start + Vector3{0, 1, 0};
        float power = shooter.powerArg1 + shooter.powerArg2 * std::min(1.0f, std::fabs(release.y - start.y));
        Vector3 v = Vector3{release.x - start.x, power, shooter.speedZ} / mass;
        // The flick's torque, spread over one fixed step, on a solid sphere.
        auto* sphere = ball->GetComponent<SphereCollider>();
        float r = sphere->radius * BSKGameConfig::unitScale;
        Vector3 spin = kFlickTorque * (PhysicsSettings::kFixedStep / (0.4f * mass * r * r));
        balls.push_back(sphere);
        flyers_.push_back({rb, start, v, spin, 0, 0});
    }

    NetColliderTable table(std::max(kNetSlots, static_cast<int>(balls.size())));
    for (SphereCollider* c : balls) table.Register(c);
    for (Cloth* net : machine->GetComponentsInChildren<Cloth>()) {
        table.ApplyTo(net);
        if (!o.nets) net->SetEnabled(false);
    }

    // The resting balls settle in the trough and fall asleep while the
    // thrown ones are held at their pick points, as the player holds a
    // picked ball; then the throws begin, staggered over one cycle, so that
    // the timed steps start in the middle of play. The bare copy is made of
    // this moment, flights and all.
    for (Flyer& f : flyers_) f.body->SetKinematic(true);
    for (int i = 0; i < kSettleSteps; ++i) world().Step(PhysicsSettings::kFixedStep);
    for (size_t i = 0; i < flyers_.size(); ++i)
        flyers_[i].left = 1 + static_cast<int>(i * kThrowSteps / flyers_.size());
    for (int i = 0; i < kThrowSteps; ++i) StepGame();
    for (Flyer& f : flyers_) f.bareLeft = f.left;
    if (o.bare) bare_ = std::make_unique<BareBulletWorld>(world());
}

PhysicsBenchScene::~PhysicsBenchScene() = default;

std::vector<RigidBody*> PhysicsBenchScene::thrown() const {
    std::vector<RigidBody*> out;
    for (const Flyer& f : flyers_) out.push_back(f.body);
    return out;
}

PhysicsWorld& PhysicsBenchScene::world() { return PhysicsWorld::Ensure(); }

void PhysicsBenchScene::Launch(Flyer& f, bool bare) {
    if (bare) {
        bare_->Launch(f.body, f.start, f.velocity, f.spin);
        f.bareLeft = kThrowSteps;
        return;
    }
    if (f.body->isKinematic()) f.body->SetKinematic(false);
    f.body->transform().SetPosition(f.start);
    f.body->SetVelocity(f.velocity);
    f.body->SetAngularVelocity(f.spin);
    // Thrown as the game throws: the ball's judging starts afresh.
    if (auto* ball = f.body->gameObject()->GetComponent<BSKBall>()) ball->SetThrown();
    f.left = kThrowSteps;
}

void PhysicsBenchScene::StepGame() {
    for (Flyer& f : flyers_)
        if (--f.left <= 0) Launch(f, false);
    world().Step(PhysicsSettings::kFixedStep);
}

void PhysicsBenchScene::StepBare() {
    if (!bare_) return;
    for (Flyer& f : flyers_)
        if (--f.bareLeft <= 0) Launch(f, true);
    bare_->Step(PhysicsSettings::kFixedStep);
}

}  // namespace swish
