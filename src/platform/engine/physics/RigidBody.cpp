/*
 * Applies one body's settings, forces and poses to a btRigidBody. Damping, axis locks and
 * velocities are written to Bullet directly; mass, gravity, the kinematic switch and swept
 * collision only mark the body dirty, so the world applies them later. Continuous forces are
 * summed and move targets stored in the shared Bullet state until a fixed step, while impulses
 * change the velocity at once. Reads of the pose come from Bullet while the body is in the world
 * and from the Transform otherwise.
 */
#include "platform/engine/physics/RigidBody.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/EngineState.h"
#include "platform/engine/physics/PhysicsInternal.h"
#include "platform/engine/physics/PhysicsWorld.h"

namespace swish {

namespace {

// Unity's drag slows by about (1 - drag * dt) per step; Bullet keeps
// (1 - damping)^dt of the speed. Equal for exp(-drag * dt).
float DragToDamping(float drag) { return std::clamp(1.0f - std::exp(-std::max(0.0f, drag)), 0.0f, 1.0f); }

}  // namespace

// The body starts with an empty shape, zero inertia and no motion state, so Bullet does not push
// poses out by itself. The user pointer and kind index lead from a Bullet object back to this
// component.
RigidBody::RigidBody() : bt_(std::make_unique<Bullet>()) {
    btRigidBody::btRigidBodyConstructionInfo info(mass_, nullptr, &bt_->empty, btVector3(0, 0, 0));
    bt_->body = std::make_unique<btRigidBody>(info);
    bt_->body->setUserPointer(this);
    bt_->body->setUserIndex(kKindBody);
    bt_->body->setSleepingThresholds(PhysicsSettings::kSleepLinearThreshold,
                                     PhysicsSettings::kSleepAngularThreshold);
    // Drag 1 gives damping 1 - exp(-1) = 0.632, so 0.368 of the speed is left after a second; drag
    // 0 gives no damping.
    bt_->body->setDamping(DragToDamping(drag_), DragToDamping(angularDrag_));
}

// The stored world pointer may outlive its world, so it is followed only while it is still the
// installed one.
RigidBody::~RigidBody() {
    if (bt_->world && bt_->world == PhysicsWorld::Current()) bt_->world->Remove(this);
}

void RigidBody::OnEnable() { PhysicsWorld::Ensure().Add(this); }

void RigidBody::OnDisable() {
    if (bt_->world) bt_->world->Remove(this);
}

void RigidBody::SetMass(float m) {
    // Bullet treats mass 0 as a static body, and AddForce divides by the mass, so it is kept at
    // 0.0001 or more.
    mass_ = std::max(1e-4f, m);
    if (bt_->world) bt_->world->MarkDirty(this);
}

void RigidBody::SetDrag(float d) {
    drag_ = std::max(0.0f, d);
    bt_->body->setDamping(DragToDamping(drag_), DragToDamping(angularDrag_));
}

void RigidBody::SetAngularDrag(float d) {
    angularDrag_ = std::max(0.0f, d);
    bt_->body->setDamping(DragToDamping(drag_), DragToDamping(angularDrag_));
}

void RigidBody::SetUseGravity(bool on) {
    if (useGravity_ == on) return;
    useGravity_ = on;
    if (bt_->world) bt_->world->MarkDirty(this);
}

void RigidBody::SetKinematic(bool on) {
    // Without this return, a repeated SetKinematic(false) would stop a body in flight.
    if (kinematic_ == on) return;
    kinematic_ = on;
    Bullet& b = *bt_;
    // Both ways the body starts from rest: a released ball must not keep
    // the speed it had before it was picked (a throw adds its own impulse
    // right after this).
    b.body->setLinearVelocity(btVector3(0, 0, 0));
    b.body->setAngularVelocity(btVector3(0, 0, 0));
    // Bullet keeps a second pose and velocity pair for interpolation, which would otherwise still
    // carry the motion from before the switch.
    b.body->setInterpolationWorldTransform(b.body->getWorldTransform());
    b.body->setInterpolationLinearVelocity(btVector3(0, 0, 0));
    b.body->setInterpolationAngularVelocity(btVector3(0, 0, 0));
    b.kinMoving = false;
    // Forces gathered but not yet stepped are dropped too, or they would push the body after the
    // switch.
    b.force = b.torque = b.accel = b.angularAccel = b.angularImpulse = btVector3(0, 0, 0);
    if (b.world) b.world->MarkDirty(this);
}

void RigidBody::SetConstraints(int c) {
    constraints_ = c;
    // A locked axis gets factor 0, a free one 1. FreezePositionY | FreezeRotation is 4 + 112 =
    // 116, which gives linear (1, 0, 1) and angular (0, 0, 0).
    btVector3 lin(c & FreezePositionX ? 0 : 1, c & FreezePositionY ? 0 : 1, c & FreezePositionZ ? 0 : 1);
    btVector3 ang(c & FreezeRotationX ? 0 : 1, c & FreezeRotationY ? 0 : 1, c & FreezeRotationZ ? 0 : 1);
    bt_->body->setLinearFactor(lin);
    bt_->body->setAngularFactor(ang);
    // The factors act on later changes only, so speed the body already has along a locked axis is
    // removed here. The mask covers three bits, and one of them is enough to enter.
    if (c & FreezePosition) {
        btVector3 v = bt_->body->getLinearVelocity() * lin;
        bt_->body->setLinearVelocity(v);
    }
    if (c & FreezeRotation) {
        btVector3 w = bt_->body->getAngularVelocity() * ang;
        bt_->body->setAngularVelocity(w);
    }
}

void RigidBody::SetContinuousCollision(bool on) {
    ccd_ = on;
    if (bt_->world) bt_->world->MarkDirty(this);
}

Vector3 RigidBody::velocity() const { return FromBt(bt_->body->getLinearVelocity()); }

void RigidBody::SetVelocity(Vector3 v) {
    if (kinematic_) return;
    bt_->body->activate(true);
    bt_->body->setLinearVelocity(ToBt(v) * bt_->body->getLinearFactor());
}

Vector3 RigidBody::angularVelocity() const { return FromBt(bt_->body->getAngularVelocity()); }

void RigidBody::SetAngularVelocity(Vector3 w) {
    if (kinematic_) return;
    bt_->body->activate(true);
    btVector3 a = ToBt(w) * bt_->body->getAngularFactor();
    // Scales the whole vector so the spin axis stays the same: with a limit of 10, (0, 20, 0)
    // becomes (0, 10, 0).
    if (a.length() > maxAngularVelocity_) a *= maxAngularVelocity_ / a.length();
    bt_->body->setAngularVelocity(a);
}

Vector3 RigidBody::position() const {
    // Outside the world Bullet's pose may not match the scene, so the Transform is the one to
    // trust.
    if (!bt_->inWorld) return transform().position();
    return FromBt(bt_->body->getWorldTransform().getOrigin());
}

Quaternion RigidBody::rotation() const {
    if (!bt_->inWorld) return transform().rotation();
    return FromBt(bt_->body->getWorldTransform().getRotation());
}

void RigidBody::AddForce(Vector3 f, ForceMode mode) {
    if (kinematic_) return;
    Bullet& b = *bt_;
    btVector3 v = ToBt(f);
    switch (mode) {
        // Force and Acceleration are kept in separate sums because only the first depends on mass.
        case ForceMode::Force: b.force += v; break;
        case ForceMode::Acceleration: b.accel += v; break;
        case ForceMode::Impulse:
            // A sleeping body drops impulses unless woken first.
            b.body->activate(true);
            // An impulse of 2 on a mass of 0.5 adds a speed of 4. It reads mass_, so a new mass
            // counts even before the world has applied it to Bullet.
            b.body->setLinearVelocity(b.body->getLinearVelocity() + v * b.body->getLinearFactor() / mass_);
            break;
        case ForceMode::VelocityChange:
            b.body->activate(true);
            b.body->setLinearVelocity(b.body->getLinearVelocity() + v * b.body->getLinearFactor());
            break;
    }
    if (mode == ForceMode::Force || mode == ForceMode::Acceleration) b.body->activate(true);
}

void RigidBody::AddTorque(Vector3 t, ForceMode mode) {
    if (kinematic_) return;
    Bullet& b = *bt_;
    btVector3 v = ToBt(t);
    b.body->activate(true);
    switch (mode) {
        case ForceMode::Force: b.torque += v; break;
        case ForceMode::Acceleration: b.angularAccel += v; break;
        case ForceMode::Impulse: {
            // An angular impulse needs the inverse inertia of the final shape. Before the body is
            // built that tensor is zero or out of date, so the impulse is stored instead of being
            // lost or misjudged.
            if (b.dirty || !b.inWorld) {
                b.angularImpulse += v;
                break;
            }
            btVector3 w = b.body->getAngularVelocity() +
                          b.body->getInvInertiaTensorWorld() * v * b.body->getAngularFactor();
            b.body->setAngularVelocity(w);
            break;
        }
        case ForceMode::VelocityChange:
            b.body->setAngularVelocity(b.body->getAngularVelocity() + v * b.body->getAngularFactor());
            break;
    }
    // The limit is checked after the switch, so it covers both modes that change the spin at once.
    btVector3 w = b.body->getAngularVelocity();
    if (w.length() > maxAngularVelocity_) b.body->setAngularVelocity(w * (maxAngularVelocity_ / w.length()));
}

// Only records the target; a second call before the step replaces the first.
void RigidBody::MovePosition(Vector3 p) {
    bt_->movePos = true;
    bt_->movePosition = p;
}

void RigidBody::MoveRotation(Quaternion q) {
    bt_->moveRot = true;
    bt_->moveRotation = q;
}

namespace {

// How far the frame's game time has run into the fixed step after the last
// one, 0..1.
float StepFraction() {
    const auto& s = Engine::Get().internals();
    // With no usable step length the fraction is 1, which draws the newest pose. Otherwise 0.005 s
    // gathered of a 0.02 s step gives 0.25, a quarter of the way from drawFrom to drawTo.
    if (!(s.fixedDeltaTime > 0)) return 1.0f;
    return std::clamp(static_cast<float>(s.fixedAccumulator / s.fixedDeltaTime), 0.0f, 1.0f);
}

}  // namespace

Vector3 RigidBody::drawnPosition() const {
    const Bullet& b = *bt_;
    // A Transform version other than the recorded one means the pose was set since the step, so
    // blending is skipped. drawnRotation tests the same conditions, which keeps position and
    // rotation in agreement.
    if (!interpolate_ || !b.drawn || !b.inWorld || transform().version() != b.drawVersion)
        return transform().position();
    return FromBt(b.drawFrom.getOrigin().lerp(b.drawTo.getOrigin(), StepFraction()));
}

Quaternion RigidBody::drawnRotation() const {
    const Bullet& b = *bt_;
    if (!interpolate_ || !b.drawn || !b.inWorld || transform().version() != b.drawVersion)
        return transform().rotation();
    return FromBt(b.drawFrom.getRotation().slerp(b.drawTo.getRotation(), StepFraction()));
}

bool RigidBody::IsSleeping() const {
    if (kinematic_ || !bt_->inWorld) return false;
    // A body that Bullet merely wants to deactivate still counts as awake.
    return bt_->body->getActivationState() == ISLAND_SLEEPING;
}

void RigidBody::Sleep() {
    if (kinematic_) return;
    // Speeds are cleared first, so that a later wake-up does not resume the old motion.
    bt_->body->setLinearVelocity(btVector3(0, 0, 0));
    bt_->body->setAngularVelocity(btVector3(0, 0, 0));
    bt_->body->setActivationState(ISLAND_SLEEPING);
}

void RigidBody::WakeUp() {
    if (!kinematic_) bt_->body->activate(true);
}

}  // namespace swish
