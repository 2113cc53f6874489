/*
 * Builds a repeatable basket scene and drives it one fixed step at a time. The constructor places
 * the static machine, then the balls, and gives the nets their sphere table once the balls exist.
 * It then runs the world until things settle and sets staggered countdowns. From there Step counts
 * the flyers down, relaunches those that are due and advances the world.
 */
#include "platform/engine/physics/PhysicsBenchScene.h"

#include <cmath>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/physics/Cloth.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/physics/PhysicsWorld.h"
#include "platform/engine/physics/RigidBody.h"

namespace swish {

namespace {

// Sizes in world units, close to the game's machine.
constexpr float kBallRadius = 0.3f;
constexpr float kRingRadius = 0.5f;
constexpr float kRimTube = 0.02f;
constexpr int kRimSegments = 16;
constexpr float kRimHeight = 3.5f;
constexpr float kMachineZ = 4.0f;

BoxCollider* Box(const std::string& name, const std::string& tag, Vector3 pos, Vector3 size, bool trigger = false,
                 GameObject* parent = nullptr) {
    GameObject* go = GameObject::Create(name, parent);
    go->tag = tag;
    // Set after parenting and in world space, so callers pass world positions whatever the parent
    // is.
    go->transform.SetPosition(pos);
    auto* b = go->AddComponent<BoxCollider>();
    b->size = size;
    b->isTrigger = trigger;
    return b;
}

GameObject* Basket(GameObject* machine, Vector3 centre) {
    GameObject* basket = GameObject::Create("basket", machine);
    basket->tag = "basket";
    basket->transform.SetPosition(centre);
    // Side of the 16-sided ring: 2 * 0.5 * sin(pi / 16) is about 0.195. Adding a tube radius at
    // both ends makes the capsules about 0.235 long, so neighbours overlap at the joints and leave
    // no gap.
    float chord = 2.0f * kRingRadius * std::sin(Mathf::PI / kRimSegments);
    for (int i = 0; i < kRimSegments; ++i) {
        float a = (i + 0.5f) * 2.0f * Mathf::PI / kRimSegments;
        GameObject* seg = GameObject::Create("ring", basket);
        seg->tag = "basket";
        seg->transform.localPosition = {kRingRadius * std::cos(a), 0, kRingRadius * std::sin(a)};
        // Turns the segment's z axis along the ring's tangent, which is why the capsule uses
        // direction 2.
        seg->transform.localRotation = Quaternion::LookRotation({-std::sin(a), 0, std::cos(a)});
        auto* cap = seg->AddComponent<CapsuleCollider>();
        cap->radius = kRimTube;
        cap->height = chord + 2 * kRimTube;
        cap->direction = 2;
    }
    Box("trigger1", "Untagged", centre + Vector3{0, 0.15f, 0}, {0.6f, 0.1f, 0.6f}, true, basket);
    Box("trigger2", "Untagged", centre + Vector3{0, -0.25f, 0}, {0.6f, 0.1f, 0.6f}, true, basket);
    return basket;
}

}  // namespace

PhysicsBenchScene::PhysicsBenchScene(Options o) {
    GameObject* machine = GameObject::Create("machine");
    machine->tag = "machine";
    Box("floor", "floor", {0, -0.5f, 0}, {12, 1, 20});
    Box("board", "board", {0, kRimHeight + 0.6f, kMachineZ + 0.65f}, {3, 2, 0.05f}, false, machine);
    {
        GameObject* pole = GameObject::Create("pole", machine);
        pole->tag = "pole";
        pole->transform.SetPosition({0, 2.5f, kMachineZ + 0.9f});
        auto* cap = pole->AddComponent<CapsuleCollider>();
        cap->radius = 0.1f;
        cap->height = 5;
    }
    Box("leftBlock", "Untagged", {-2.2f, 1, 2}, {0.4f, 2, 6}, false, machine);
    Box("rightBlock", "Untagged", {2.2f, 1, 2}, {0.4f, 2, 6}, false, machine);
    Box("PlayZone", "Untagged", {0, 3, 2}, {5, 6, 8}, true);
    Box("deadZone", "deadZone", {0, -3, 2}, {30, 1, 30}, true);

    std::vector<Cloth*> nets;
    const float xs[2] = {-0.8f, 0.8f};
    for (int i = 0; i < 2; ++i) {
        GameObject* basket = Basket(machine, {xs[i], kRimHeight, kMachineZ});
        if (i < o.nets) {
            GameObject* netObj = GameObject::Create("net", basket);
            netObj->tag = "net";
            netObj->transform.SetPosition({xs[i], kRimHeight, kMachineZ});
            auto* net = netObj->AddComponent<Cloth>();
            net->topRadius = kRingRadius;
            net->bottomRadius = 0.3f;
            net->length = 0.6f;
            nets.push_back(net);
        }
    }

    std::vector<ClothSphereColliderPair> table;
    auto makeBall = [&](Vector3 pos) {
        GameObject* go = GameObject::Create("ball");
        go->layer = o.ballLayer;
        go->tag = "Basketball";
        go->transform.SetPosition(pos);
        auto* sc = go->AddComponent<SphereCollider>();
        sc->radius = kBallRadius;
        sc->material.bounciness = 0.6f;
        auto* rb = go->AddComponent<RigidBody>();
        // The table takes in resting and flying balls alike, so the nets react to both.
        table.emplace_back(sc);
        return rb;
    };
    for (int i = 0; i < o.restingBalls; ++i) {
        // In rows behind the throwing line, clear of the side blocks.
        int row = i / 10, col = i % 10;
        makeBall({-4.05f + 0.9f * col, kBallRadius, -1.6f - 0.9f * row});
    }
    for (int i = 0; i < o.flyingBalls; ++i) {
        // Two flyers start under the baskets; more take lanes 0.8 apart.
        float x = i < 2 ? (i ? 0.8f : -0.8f) : -1.6f + 0.8f * static_cast<float>(i % 5);
        float z = i < 2 ? 0.0f : -0.7f * static_cast<float>(i / 5 % 4);
        Vector3 start{x, 1, z};
        // Covers the horizontal way to the basket in 1.1 s. Flyer 0 goes from z 0 to 4 at about
        // 3.64 units/s; starting at y 1 it is then near y 4.5 and falling, if nothing touched it.
        Vector3 v{(xs[i % 2] - x) / 1.1f, 8.6f, (kMachineZ - z) / 1.1f};  // at the rim after about 1.1 s
        Flyer f{makeBall(start), start, v, 0};
        flyers_.push_back(f);
    }
    for (Cloth* n : nets) n->SetSphereColliders(table);

    // Resting balls settle and sleep; flyers start staggered.
    for (int i = 0; i < 100; ++i) world().Step(PhysicsSettings::kFixedStep);
    // Flyer 0 gets 0 and launches on the first Step, flyer 1 gets 7 and launches on the seventh;
    // the remainder keeps the wait under one 75-step cycle.
    for (size_t i = 0; i < flyers_.size(); ++i) flyers_[i].left = static_cast<int>(i * 7 % 75);
}

PhysicsWorld& PhysicsBenchScene::world() { return PhysicsWorld::Ensure(); }

void PhysicsBenchScene::Launch(Flyer& f) {
    // Sync notices the changed Transform at the start of the step that follows and teleports the
    // body there, waking it.
    f.body->transform().SetPosition(f.start);
    f.body->SetVelocity(f.velocity);
    f.body->SetAngularVelocity({-7, 0, 0});
    f.left = 75;  // 1.5 s: up, at the basket and down again
}

void PhysicsBenchScene::Step() {
    // Launches come before the world step, so a relaunched ball already flies in this same step.
    for (Flyer& f : flyers_)
        if (--f.left <= 0) Launch(f);
    world().Step(PhysicsSettings::kFixedStep);
}

}  // namespace swish
