#pragma once
#include <memory>

#include "platform/engine/Math.h"

namespace swish {

class PhysicsWorld;
class RigidBody;

// The yardstick of the physics figures: the solid bodies and colliders of
// a PhysicsWorld copied into a plain Bullet world (same shapes, poses,
// masses, materials, solver settings and substeps) with none of ours on
// top: no triggers, nets, events, bounce or pose bookkeeping. Timing it
// beside the real world in the same run shows what our layer costs. The
// shapes stay the source world's; it must outlive this.
class BareBulletWorld {
public:
    explicit BareBulletWorld(PhysicsWorld& source);
    ~BareBulletWorld();
    BareBulletWorld(const BareBulletWorld&) = delete;
    BareBulletWorld& operator=(const BareBulletWorld&) = delete;

    // One fixed step of dt seconds in the source world's substeps.
    void Step(float dt);
    // Puts the copy of `body` at `position` with these speeds and wakes it.
    void Launch(const RigidBody* body, Vector3 position, Vector3 velocity, Vector3 angularVelocity);
    // Copy of `body`'s position and rest (for tests).
    Vector3 PositionOf(const RigidBody* body) const;
    bool IsSleeping(const RigidBody* body) const;
    int bodyCount() const;
    int objectCount() const;

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace swish
