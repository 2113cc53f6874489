#pragma once
// Small real Bullet scenes for the physics tests: balls, boxes, a ring of
// thin capsules with its two goal triggers, and a component that records
// what its object hears.
#include <cmath>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/physics/Collision.h"
#include "platform/engine/physics/PhysicsWorld.h"
#include "platform/engine/physics/RigidBody.h"
#include "support/EngineFixture.h"

namespace swish {

// The layer these tests put their balls on (any but 0 and ignore-raycast).
constexpr int kTestBallLayer = 8;

struct Recorder : Component {
    std::vector<std::string> events;  // "enter:name", "exit:name", "hit:tag"
    int stays = 0;
    std::vector<float> hitSpeeds;
    void OnTriggerEnter(Collider& o) override { events.push_back("enter:" + o.gameObject()->name); }
    void OnTriggerExit(Collider& o) override { events.push_back("exit:" + o.gameObject()->name); }
    void OnTriggerStay(Collider&) override { ++stays; }
    void OnCollisionEnter(const Collision& c) override {
        events.push_back("hit:" + c.tag());
        hitSpeeds.push_back(c.relativeVelocity.magnitude());
    }
    int Count(const std::string& e) const {
        int n = 0;
        for (auto& s : events) n += s == e;
        return n;
    }
};

class PhysicsScene : public EngineFixture {
protected:
    struct Ball {
        GameObject* go;
        SphereCollider* collider;
        RigidBody* body;
        Recorder* rec;
    };

    Ball MakeBall(Vector3 pos, float radius = 0.3f, float mass = 1.0f, const std::string& name = "ball") {
        GameObject* go = GameObject::Create(name);
        go->layer = kTestBallLayer;
        go->tag = "Basketball";
        go->transform.SetPosition(pos);
        auto* sc = go->AddComponent<SphereCollider>();
        sc->radius = radius;
        auto* rb = go->AddComponent<RigidBody>();
        rb->SetMass(mass);
        auto* rec = go->AddComponent<Recorder>();
        return {go, sc, rb, rec};
    }

    BoxCollider* MakeBox(const std::string& name, Vector3 pos, Vector3 size, const std::string& tag = "Untagged",
                         bool trigger = false, GameObject* parent = nullptr) {
        GameObject* go = GameObject::Create(name, parent);
        go->tag = tag;
        go->transform.SetPosition(pos);
        auto* box = go->AddComponent<BoxCollider>();
        box->size = size;
        box->isTrigger = trigger;
        return box;
    }

    // A basket at `centre`: a ring of `n` capsules (radius `tube`) of radius
    // `ringRadius` in the xz plane, "trigger1" above it and "trigger2" below.
    GameObject* MakeBasket(Vector3 centre, float ringRadius = 0.5f, float tube = 0.02f, int n = 16) {
        GameObject* basket = GameObject::Create("basket");
        basket->tag = "basket";
        basket->transform.SetPosition(centre);
        float chord = 2.0f * ringRadius * std::sin(Mathf::PI / n);
        for (int i = 0; i < n; ++i) {
            float a = (i + 0.5f) * 2.0f * Mathf::PI / n;
            GameObject* seg = GameObject::Create("ring" + std::to_string(i), basket);
            seg->tag = "basket";
            seg->transform.localPosition = {ringRadius * std::cos(a), 0, ringRadius * std::sin(a)};
            seg->transform.localRotation = Quaternion::LookRotation({-std::sin(a), 0, std::cos(a)});
            auto* cap = seg->AddComponent<CapsuleCollider>();
            cap->radius = tube;
            cap->height = chord + 2 * tube;
            cap->direction = 2;
            segments.push_back(cap);
        }
        MakeBox("trigger1", centre + Vector3{0, 0.15f, 0}, {0.6f, 0.1f, 0.6f}, "Untagged", true, basket);
        MakeBox("trigger2", centre + Vector3{0, -0.25f, 0}, {0.6f, 0.1f, 0.6f}, "Untagged", true, basket);
        return basket;
    }

    // Distance from p to the axis segment of a capsule (along its local z).
    static float DistanceToCapsuleAxis(const CapsuleCollider* cap, Vector3 p) {
        const Transform& t = cap->transform();
        float half = cap->height * 0.5f - cap->radius;
        Vector3 a = t.position() - t.forward() * half, b = t.position() + t.forward() * half;
        Vector3 ab = b - a;
        float u = Mathf::Clamp01(Vector3::Dot(p - a, ab) / ab.sqrMagnitude());
        return Vector3::Distance(p, a + ab * u);
    }

    PhysicsWorld& world() { return PhysicsWorld::Ensure(); }
    // Fixed steps straight through the world (no frame around them).
    void Step(int n = 1) {
        for (int i = 0; i < n; ++i) world().Step(PhysicsSettings::kFixedStep);
    }

    std::vector<CapsuleCollider*> segments;
};

}  // namespace swish
