/*
 * Builds a second Bullet world from a PhysicsWorld's solid colliders and bodies, then steps it on
 * its own. The constructor copies settings and state once, so later changes to the source's poses
 * or speeds do not reach the copies. Each RigidBody of the source is the key to its copy, which is
 * how Launch, PositionOf and IsSleeping find the object they act on. The destructor takes the
 * objects out of the world before they are freed.
 */
#include "platform/engine/physics/BareBulletWorld.h"

#include <unordered_map>
#include <vector>

#include "platform/engine/physics/PhysicsInternal.h"
#include "platform/engine/physics/PhysicsSettings.h"
#include "platform/engine/physics/PhysicsWorld.h"

namespace swish {

namespace {

// Bullet's own pair rule: the layer masks, and nothing between two objects
// that never move.
struct StaticPairFilter : btOverlapFilterCallback {
    // Both checks must pass: the layers have to meet, and at least one of the two must be dynamic.
    // A kinematic body against a static wall is dropped here, before any contact is computed.
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        if (!LayersMeet(p0, p1)) return false;
        auto* a = static_cast<const btCollisionObject*>(p0->m_clientObject);
        auto* b = static_cast<const btCollisionObject*>(p1->m_clientObject);
        return !(a->isStaticOrKinematicObject() && b->isStaticOrKinematicObject());
    }
};

// Bullet's default restitution rule (the world swaps it in while it steps:
// the game's world gives bounces itself and has Bullet's switched off).
btScalar MultiplyRestitution(const btCollisionObject* a, const btCollisionObject* b) {
    return a->getRestitution() * b->getRestitution();
}

// The user index says what the user pointer points at, so it has to be tested before the cast. For
// a body of several parts the first part's material stands for the whole; a body without parts
// gets 0.
float Bounciness(const btCollisionObject* o) {
    if (o->getUserIndex() == kKindCollider) return static_cast<const Collider*>(o->getUserPointer())->material.bounciness;
    auto* rb = static_cast<const RigidBody*>(o->getUserPointer());
    auto& parts = rb->bullet().parts;
    return parts.empty() ? 0.0f : parts[0]->material.bounciness;
}

}  // namespace

// Member order matters: the world holds pointers to the dispatcher, broadphase, solver and config,
// so they are declared first and destroyed after it.
struct BareBulletWorld::Impl {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    StaticPairFilter filter;
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    // Borrowed pointers into `objects`, which owns the copies. Static collider copies have no
    // entry here.
    std::unordered_map<const RigidBody*, btRigidBody*> copies;
    int substeps = 1;
};

BareBulletWorld::BareBulletWorld(PhysicsWorld& source) : impl_(std::make_unique<Impl>()) {
    Impl& I = *impl_;
    // Sync runs before anything is read, because the copies below are taken only once.
    source.Sync();
    I.substeps = source.substeps();
    I.broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&I.filter);
    btContactSolverInfo& info = I.world.getSolverInfo();
    info.m_numIterations = PhysicsSettings::kSolverIterations;
    info.m_restitutionVelocityThreshold = PhysicsSettings::kBounceThreshold;
    info.m_splitImpulse = 1;
    info.m_splitImpulsePenetrationThreshold = 0.0f;
    I.world.getDispatchInfo().m_useContinuous = true;
    // Bullet then refreshes bounds only for active objects, so sleeping and static ones cost
    // nothing in that pass.
    I.world.setForceUpdateAllAabbs(false);
    I.world.setGravity(ToBt(PhysicsSettings::kGravity));

    // An object without a broadphase proxy falls back to group 1 and a mask with every bit set.
    auto mask = [](const btCollisionObject* o, int& group, int& filter) {
        const btBroadphaseProxy* p = o->getBroadphaseHandle();
        group = p ? p->m_collisionFilterGroup : 1;
        filter = p ? p->m_collisionFilterMask : -1;
    };
    for (Collider* c : source.colliders()) {
        auto& s = c->bullet();
        if (!s.inWorld || !s.object || s.trigger) continue;
        const btCollisionObject* from = s.object.get();
        auto o = std::make_unique<btCollisionObject>();
        o->setCollisionShape(s.shape.get());
        o->setWorldTransform(from->getWorldTransform());
        o->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
        o->setFriction(from->getFriction());
        o->setRestitution(c->material.bounciness);
        int group, filter;
        mask(from, group, filter);
        I.world.addCollisionObject(o.get(), group, filter);
        // A new collision object starts out active; put to sleep, it is skipped by the bounds
        // refresh.
        o->forceActivationState(ISLAND_SLEEPING);
        I.objects.push_back(std::move(o));
    }
    for (RigidBody* b : source.bodies()) {
        auto& s = b->bullet();
        if (!s.inWorld) continue;
        const btRigidBody* from = s.body.get();
        btScalar invMass = from->getInvMass();
        // Bullet stores the inverse mass, so 0.5 becomes a mass of 2. An inverse of 0 stays 0,
        // Bullet's mark for a body that forces cannot move, and its inertia stays zero.
        btScalar mass = invMass > 0 ? 1 / invMass : 0;
        btVector3 inertia(0, 0, 0);
        if (mass > 0) from->getCollisionShape()->calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo ci(mass, nullptr, const_cast<btCollisionShape*>(from->getCollisionShape()),
                                                    inertia);
        // With no motion state, Bullet takes the starting pose from this field.
        ci.m_startWorldTransform = from->getWorldTransform();
        ci.m_linearDamping = from->getLinearDamping();
        ci.m_angularDamping = from->getAngularDamping();
        ci.m_friction = from->getFriction();
        ci.m_rollingFriction = from->getRollingFriction();
        ci.m_spinningFriction = from->getSpinningFriction();
        ci.m_restitution = Bounciness(from);
        ci.m_linearSleepingThreshold = from->getLinearSleepingThreshold();
        ci.m_angularSleepingThreshold = from->getAngularSleepingThreshold();
        auto o = std::make_unique<btRigidBody>(ci);
        // The flags must be set before addRigidBody, which reads them to decide whether the body
        // gets gravity and joins the list of non-static bodies.
        o->setCollisionFlags(from->getCollisionFlags());
        o->setLinearFactor(from->getLinearFactor());
        o->setAngularFactor(from->getAngularFactor());
        o->setCcdMotionThreshold(from->getCcdMotionThreshold());
        o->setCcdSweptSphereRadius(from->getCcdSweptSphereRadius());
        o->setLinearVelocity(from->getLinearVelocity());
        o->setAngularVelocity(from->getAngularVelocity());
        int group, filter;
        mask(from, group, filter);
        I.world.addRigidBody(o.get(), group, filter);
        // Adding the body has just given it the world's gravity, so that is zeroed here; the flag
        // keeps a later change of world gravity from bringing it back.
        if (from->getFlags() & BT_DISABLE_WORLD_GRAVITY) {
            o->setFlags(o->getFlags() | BT_DISABLE_WORLD_GRAVITY);
            o->setGravity(btVector3(0, 0, 0));
        }
        if (from->getActivationState() == DISABLE_DEACTIVATION) o->forceActivationState(DISABLE_DEACTIVATION);
        else if (!from->isActive()) o->forceActivationState(ISLAND_SLEEPING);
        I.copies[b] = o.get();
        I.objects.push_back(std::move(o));
    }
}

BareBulletWorld::~BareBulletWorld() {
    Impl& I = *impl_;
    // A body must leave through removeRigidBody, which also clears the dynamics world's own lists;
    // upcast returns null for the plain static objects. If the objects stayed in, the world's
    // destructor would reach for objects already freed.
    for (auto it = I.objects.rbegin(); it != I.objects.rend(); ++it) {
        if (auto* body = btRigidBody::upcast(it->get())) I.world.removeRigidBody(body);
        else I.world.removeCollisionObject(it->get());
    }
}

void BareBulletWorld::Step(float dt) {
    Impl& I = *impl_;
    if (dt <= 0) return;
    // The callback is global to Bullet, so the previous one is saved and put back for other worlds
    // to use.
    CalculateCombinedCallback restitution = gCalculateCombinedRestitutionCallback;
    gCalculateCombinedRestitutionCallback = &MultiplyRestitution;
    float h = dt / static_cast<float>(I.substeps);
    // Zero as the maximum substep count makes Bullet advance by exactly h, with no leftover time
    // carried over. A dt of 0.02 in 4 substeps gives four steps of 0.005.
    for (int i = 0; i < I.substeps; ++i) I.world.stepSimulation(h, 0, h);
    gCalculateCombinedRestitutionCallback = restitution;
}

void BareBulletWorld::Launch(const RigidBody* body, Vector3 position, Vector3 velocity, Vector3 angularVelocity) {
    auto it = impl_->copies.find(body);
    if (it == impl_->copies.end()) return;
    btRigidBody* b = it->second;
    // Starting from the current transform keeps the rotation; only the origin is replaced.
    btTransform t = b->getWorldTransform();
    t.setOrigin(ToBt(position));
    b->setWorldTransform(t);
    // With continuous collision on, Bullet's bounds cover both the world and the interpolation
    // transform. A stale one would stretch them from the old place to the new.
    b->setInterpolationWorldTransform(t);
    b->setLinearVelocity(ToBt(velocity));
    b->setAngularVelocity(ToBt(angularVelocity));
    b->activate(true);
    impl_->world.updateSingleAabb(b);
}

// An unknown body yields a default Vector3, so the result alone does not tell it from a real
// position.
Vector3 BareBulletWorld::PositionOf(const RigidBody* body) const {
    auto it = impl_->copies.find(body);
    return it == impl_->copies.end() ? Vector3() : FromBt(it->second->getWorldTransform().getOrigin());
}

bool BareBulletWorld::IsSleeping(const RigidBody* body) const {
    auto it = impl_->copies.find(body);
    return it != impl_->copies.end() && !it->second->isActive();
}

int BareBulletWorld::bodyCount() const { return static_cast<int>(impl_->copies.size()); }
// Counts static colliders as well: 3 of them and 2 bodies give 5 here and 2 from bodyCount.
int BareBulletWorld::objectCount() const { return static_cast<int>(impl_->objects.size()); }

}  // namespace swish
