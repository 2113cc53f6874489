#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Math.h"
#include "platform/engine/physics/Physics.h"
#include "platform/engine/physics/PhysicsSettings.h"

namespace swish {

class Cloth;
class Collider;
class RigidBody;

// The Bullet world of one Engine. It is made and installed (Engine::
// SetPhysics) when the first physics component is enabled, or by Ensure().
//
// Each fixed step runs PhysicsSettings::kSubsteps substeps. After every
// substep the world diffs trigger overlaps and contact manifolds against the
// previous substep and queues enter/exit events; it never acts inside
// Bullet's callbacks. After the last substep it writes poses back to the
// Transforms, then delivers the queued events in order and one
// OnTriggerStay per pair overlapping at the end of the step.
//
// Disabling, deactivating or destroying a collider ends its overlaps and
// contacts without exit events to either side (Unity does not send
// OnTriggerExit then either); enabled again inside a volume, it gets a fresh
// OnTriggerEnter. Without this a pooled ball hidden inside a basket's lower
// trigger would be judged a goal on its way out of the scene.
class PhysicsWorld : public PhysicsHook {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;

    // The world of the running Engine, made and installed if missing.
    static PhysicsWorld& Ensure();
    // The installed world, or nullptr.
    static PhysicsWorld* Current();

    void Step(float dt) override;
    // Brings Bullet up to date with the scene (new, changed and moved
    // colliders and bodies) without stepping; queries call it.
    void Sync();

    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask, bool hitTriggers);

    int substeps() const { return substeps_; }
    void SetSubsteps(int n) { substeps_ = n < 1 ? 1 : n; }
    // Counters for tests and benchmarks.
    uint64_t stepCount() const { return steps_; }
    size_t bodyCount() const;
    size_t colliderCount() const;
    // What is registered, in registration order.
    const std::vector<Collider*>& colliders() const;
    const std::vector<RigidBody*>& bodies() const;

    // Registration (the components call these from OnEnable/OnDisable).
    void Add(Collider* c);
    void Remove(Collider* c);
    void Add(RigidBody* b);
    void Remove(RigidBody* b);
    void Add(Cloth* c);
    void Remove(Cloth* c);
    // Shape, trigger flag, layer or body membership of these changed.
    void MarkDirty(Collider* c);
    void MarkDirty(RigidBody* b);

    struct Impl;
    Impl& impl() { return *impl_; }

private:
    std::unique_ptr<Impl> impl_;
    int substeps_ = PhysicsSettings::kSubsteps;
    uint64_t steps_ = 0;
};

}  // namespace swish
