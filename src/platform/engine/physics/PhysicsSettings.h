#pragma once
#include "platform/engine/Math.h"

namespace swish {

// Every tuning number of the physics world, in one place. The game's shots
// (impulses, spin torques, ring sizes) were tuned against a Unity-like world,
// so these copy its behaviour where Bullet differs by default.
struct PhysicsSettings {
    // World units per second squared.
    static constexpr Vector3 kGravity{0.0f, -9.81f, 0.0f};
    // Seconds of game time per fixed step (what FixedUpdate sees).
    static constexpr float kFixedStep = 0.02f;
    // Internal substeps per fixed step: at 4 x 0.005 s a ball at 15 units/s
    // does not sink into a 0.02-radius rim (0.11 deep at one 0.02 s step).
    static constexpr int kSubsteps = 4;
    // Cloth steps per fixed step (nets are visual; 0.01 s is smooth enough
    // and halves their cost).
    static constexpr int kClothSubsteps = 2;
    // Solver iterations per substep.
    static constexpr int kSolverIterations = 10;

    // Contacts closing slower than this (units/s) do not bounce, so a resting
    // ball neither chatters nor keeps raising contact-enter events.
    static constexpr float kBounceThreshold = 2.0f;
    // Radians per second; the flick's back-spin torque would otherwise spin
    // a ball absurdly fast.
    static constexpr float kMaxAngularVelocity = 7.0f;

    // A body whose speeds stay below both thresholds for kSleepTime seconds
    // falls asleep (units/s, radians/s, seconds).
    static constexpr float kSleepLinearThreshold = 0.15f;
    static constexpr float kSleepAngularThreshold = 0.3f;
    static constexpr float kSleepTime = 0.5f;
    // A rolling sphere without rolling friction never slows down enough to
    // sleep; this small resistance (Bullet's rolling friction coefficient,
    // dimensionless) stops a rolling ball within a few seconds.
    static constexpr float kSphereRollingFriction = 0.02f;

    // Default body settings (Unity's): mass, linear drag and angular drag
    // (1/s).
    static constexpr float kDefaultMass = 1.0f;
    static constexpr float kDefaultDrag = 0.0f;
    static constexpr float kDefaultAngularDrag = 0.05f;

    // Default material: friction and bounciness combine by averaging the two
    // colliders' values (Bullet would multiply them).
    static constexpr float kDefaultFriction = 0.6f;
    static constexpr float kDefaultBounciness = 0.0f;

    // Continuous collision: a body moving more than this fraction of its
    // smallest extent in one substep is swept instead of teleported.
    static constexpr float kCcdMotionFraction = 0.5f;
    static constexpr float kCcdSweptRadiusFraction = 0.9f;

    // Contact bookkeeping (units): a pair starts touching when the manifold
    // has a point closer than kContactEnterDistance and stops touching when
    // no point is closer than kContactExitDistance (hysteresis against
    // chatter at rest).
    static constexpr float kContactEnterDistance = 0.005f;
    static constexpr float kContactExitDistance = 0.02f;

    // Layers: the engine reserves only the ignore-raycast one.
    static constexpr int kLayerCount = 32;
    static constexpr int kIgnoreRaycastLayer = 2;
};

}  // namespace swish
