#include "app/PhysicsBenchScene.h"

#include <algorithm>

#include "config/BSKGameConfig.h"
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
#include "shooting/BasketMachine.h"
#include "shooting/NetColliderTable.h"

namespace swish {

namespace {

constexpr int kMachine = 2;
constexpr int kBasketsSet = 2;     // two baskets, at x -0.8 and 0.8
constexpr int kThrowSteps = 90;    // 1.8 s: up, at the basket, through it and rolling back
constexpr float kFlightTime = 1.2f;  // to the ring, falling steeply enough to go in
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
    std::vector<Vector3> rings;
    for (auto& b : bm->Baskets())
        if (b) rings.push_back(b->transform.position());

    std::vector<SphereCollider*> balls;
    for (int i = 0; i < o.restingBalls; ++i) {
        // In the tray's row, where returned balls rest; more stack above it.
        Vector3 at = ShootingTray::RestSpot(i % ShootingTray::kRestSpots);
        at.y += 0.6f * static_cast<float>(i / ShootingTray::kRestSpots);
        balls.push_back(MakeBall(at)->GetComponent<SphereCollider>());
    }
    for (int i = 0; i < o.flyingBalls; ++i) {
        // From five lanes over the shelf, at the baskets in turn, a little
        // off the centre of the ring so that some hit the rim.
        Vector3 start{-1.6f + 0.8f * static_cast<float>(i % 5), 2.6f, 4.2f};
        Vector3 ring = rings.empty() ? Vector3{0, MachineTemplates::kRingY, MachineTemplates::kRingZ}
                                     : rings[static_cast<size_t>(i) % rings.size()];
        Vector3 aim = ring + Vector3{0.05f * static_cast<float>(i * 37 % 9 - 4), 0.1f,
                                     0.04f * static_cast<float>(i * 53 % 7 - 3)};
        Vector3 d = aim - start;
        float t = kFlightTime;
        Vector3 v{d.x / t, d.y / t - 0.5f * PhysicsSettings::kGravity.y * t, d.z / t};
        GameObject* ball = MakeBall(start);
        balls.push_back(ball->GetComponent<SphereCollider>());
        flyers_.push_back({ball->GetComponent<RigidBody>(), start, v, 0, 0});
    }

    NetColliderTable table(std::max(kNetSlots, static_cast<int>(balls.size())));
    for (SphereCollider* c : balls) table.Register(c);
    for (Cloth* net : machine->GetComponentsInChildren<Cloth>()) {
        table.ApplyTo(net);
        if (!o.nets) net->SetEnabled(false);
    }

    // Resting balls settle and sleep; throws start staggered over a cycle.
    for (int i = 0; i < 100; ++i) world().Step(PhysicsSettings::kFixedStep);
    for (size_t i = 0; i < flyers_.size(); ++i)
        flyers_[i].left = flyers_[i].bareLeft =
            1 + static_cast<int>(i * kThrowSteps / std::max<size_t>(1, flyers_.size()));
    if (o.bare) bare_ = std::make_unique<BareBulletWorld>(world());
}

PhysicsBenchScene::~PhysicsBenchScene() = default;

PhysicsWorld& PhysicsBenchScene::world() { return PhysicsWorld::Ensure(); }

void PhysicsBenchScene::Launch(Flyer& f, bool bare) {
    Vector3 spin{-7, 0, 0};
    if (bare) {
        bare_->Launch(f.body, f.start, f.velocity, spin);
        f.bareLeft = kThrowSteps;
        return;
    }
    f.body->transform().SetPosition(f.start);
    f.body->SetVelocity(f.velocity);
    f.body->SetAngularVelocity(spin);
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
