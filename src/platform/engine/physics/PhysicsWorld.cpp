/*
 * Runs the Bullet world behind the collider, body and cloth components. Add registers colliders
 * and bodies and marks them dirty; Sync, called first by Step and Raycast, builds or moves their
 * Bullet objects, colliders before bodies because a body's shape is assembled from its colliders.
 * Step then runs the substeps, and after each one Bounce and ScanContacts read the contact
 * manifolds against velocities saved before it. Poses return to the Transforms before queued
 * events are told to components. A Transform version that differs from the stored one means that
 * code moved the object.
 */
#include "platform/engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <unordered_map>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/physics/Cloth.h"
#include "platform/engine/physics/Collision.h"
#include "platform/engine/physics/PhysicsInternal.h"
#include "platform/engine/physics/TriggerSphereBoxAlgorithm.h"

namespace swish {

namespace {

// Set by the constructor and cleared by the destructor; the Engine owns the world, this pointer
// does not.
PhysicsWorld* g_current = nullptr;

// Friction combines by the colliders' rules (Bullet would multiply). The
// rule rides in userIndex2.
PhysicMaterialCombine FrictionRule(const btCollisionObject* o) {
    // Two bits are enough for the four rules, 0 to 3, that ApplyMaterial stores.
    return static_cast<PhysicMaterialCombine>(o->getUserIndex2() & 3);
}
btScalar CombineFriction(const btCollisionObject* a, const btCollisionObject* b) {
    return PhysicMaterial::Combine(a->getFriction(), FrictionRule(a), b->getFriction(), FrictionRule(b));
}
// Bullet applies restitution to speculative contacts before they touch,
// which loses most of a bounce at our substep length; its contacts are made
// inelastic and the world gives the bounce itself (see Bounce()).
btScalar NoRestitution(const btCollisionObject*, const btCollisionObject*) { return 0; }
// Rolling resistance belongs to the ball, whatever it rolls on.
btScalar CombineRolling(const btCollisionObject* a, const btCollisionObject* b) {
    // A ball with 0.02 on a floor with 0 keeps 0.02; a product would cancel the ball's resistance.
    return std::max(a->getRollingFriction(), b->getRollingFriction());
}
btScalar CombineSpinning(const btCollisionObject* a, const btCollisionObject* b) {
    return std::max(a->getSpinningFriction(), b->getSpinningFriction());
}

// Bullet has one sliding friction per object, so dynamicFriction is the value handed over.
// Bounciness is left out because Bounce reads it from the colliders' materials directly.
void ApplyMaterial(btCollisionObject* o, const PhysicMaterial& m) {
    o->setFriction(m.dynamicFriction);
    o->setUserIndex2(static_cast<int>(m.frictionCombine));
}

// Pose of an object in the world without scale, moved by a scaled local
// offset.
btTransform PoseOf(const Transform& t, Vector3 localOffset) {
    // Bullet transforms carry no scale, and the shapes are built already scaled. The offset
    // therefore has to be scaled here, before it is rotated: with scale 2 an offset of (0, 1, 0)
    // moves the shape 2 units along the object's own y axis.
    Quaternion r = t.rotation();
    Vector3 p = t.position() + r * Vector3::Scale(t.lossyScale(), localOffset);
    return btTransform(ToBt(r), ToBt(p));
}

// Pairs the world looks at: contacts need a dynamic body on one side;
// triggers report against anything carried by a body (dynamic or
// kinematic). A body's own trigger never meets its own body.
struct PairFilter : btOverlapFilterCallback {
    // Decides whether Bullet keeps a pair at all, so a rejected pair never gets a manifold and
    // raises no events. A dynamic ball against a wall passes, a kinematic body against a wall does
    // not, and a trigger passes as soon as either side belongs to a body. It reads userIndex3,
    // which therefore has to be set before an object is added to the world.
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        if (!LayersMeet(p0, p1)) return false;
        auto* a = static_cast<const btCollisionObject*>(p0->m_clientObject);
        auto* b = static_cast<const btCollisionObject*>(p1->m_clientObject);
        int fa = a->getUserIndex3(), fb = b->getUserIndex3();
        bool trigA = fa & kFlagTrigger, trigB = fb & kFlagTrigger;
        bool ok = ((fa & kFlagDynamic) && !trigB) || ((fb & kFlagDynamic) && !trigA) ||
                  ((trigA || trigB) && ((fa & kFlagHasBody) || (fb & kFlagHasBody)));
        if (!ok) return false;
        if (trigA || trigB) {
            // The null test matters: two objects without an owner would otherwise compare equal
            // and be taken for parts of one body.
            const RigidBody* ba = OwnerBody(a);
            if (ba && ba == OwnerBody(b)) return false;
        }
        return true;
    }
    static const RigidBody* OwnerBody(const btCollisionObject* o) {
        // The user index has to be checked before the cast, since the user pointer is a RigidBody
        // for a body and a Collider for a standalone object.
        if (o->getUserIndex() == kKindBody) return static_cast<const RigidBody*>(o->getUserPointer());
        auto* c = static_cast<const Collider*>(o->getUserPointer());
        return c->bullet().triggerBody;
    }
};

// Puts the smaller index in the high half so that the order of the two sides does not matter:
// indices 7 and 3 give the same key as 3 and 7. Manifolds may list the two objects either way
// round, so the pair maps depend on this.
uint64_t PairKey(const Collider* a, const Collider* b) {
    uint32_t ia = a->id().index, ib = b->id().index;
    if (ia > ib) std::swap(ia, ib);
    return (static_cast<uint64_t>(ia) << 32) | ib;
}

// A pair that is touching at present. Its stamp equals the world's stamp when the latest scan
// still found it close enough; a pair left with an older stamp is dropped at the end of that scan.
struct PairState {
    Collider* a = nullptr;
    Collider* b = nullptr;
    bool trigger = false;
    uint32_t stamp = 0;
};

// Something a substep found, kept until the poses are written back. Handlers can destroy either
// side before the event's turn comes, so it carries ids to resolve as well as pointers, and a dead
// flag that ForgetPairs sets when a collider leaves the world.
struct Event {
    enum Kind { TriggerEnter, TriggerExit, CollisionEnter } kind;
    Collider* a = nullptr;
    Collider* b = nullptr;
    ObjectId ida, idb;
    Vector3 velA, velB;  // just before the substep that found it
    Vector3 point, normalOnB;
    float separation = 0;
    bool dead = false;
};

// Collider a manifold point belongs to, on one side.
Collider* ColliderOf(const btCollisionObject* o, int childIndex) {
    if (o->getUserIndex() == kKindCollider) return static_cast<Collider*>(o->getUserPointer());
    auto* rb = static_cast<RigidBody*>(o->getUserPointer());
    auto& parts = rb->bullet().parts;
    if (parts.empty()) return nullptr;
    // For a compound the manifold's index is the child number, which matches parts because
    // RebuildBody adds the children in that order. With a single plain shape the index says
    // nothing about parts, so the first one is returned.
    if (rb->bullet().compound && childIndex >= 0 && childIndex < static_cast<int>(parts.size()))
        return parts[childIndex];
    return parts[0];
}

// Velocity of the body before the substep, since the solver has already changed the live one when
// contacts are read. Static objects give zero; kinematic ones give the speed of their planned
// move.
Vector3 VelocityOf(const btCollisionObject* o) {
    if (o->getUserIndex() != kKindBody) return {};
    auto* rb = static_cast<RigidBody*>(o->getUserPointer());
    return FromBt(rb->bullet().preVelocity);
}

}  // namespace

// Declaration order matters: config comes first because the dispatcher, the world and the two
// sphere-box factories take it or its functions in their initialisers, and the world needs the
// dispatcher, broadphase and solver to exist before it.
struct PhysicsWorld::Impl {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    PairFilter filter;
    // Sphere-box pairs: closed form when a trigger is in them.
    TriggerSphereBoxAlgorithm::CreateFunc sphereBox{config.getCollisionAlgorithmCreateFunc(SPHERE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE)};
    TriggerSphereBoxAlgorithm::CreateFunc boxSphere{config.getCollisionAlgorithmCreateFunc(BOX_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE)};

    std::vector<Collider*> colliders;
    std::vector<RigidBody*> bodies;
    std::vector<Cloth*> cloths;
    std::vector<Collider*> carried;  // triggers carried by bodies, this step
    struct StayPair { uint64_t key; Collider* a; Collider* b; };
    std::vector<StayPair> stays;     // room for a step's trigger stays
    bool anyDirty = true;
    uint64_t matrixVersion = 0;
    // A value unlike any ordinary gravity, so the first Sync finds a difference and passes the
    // real one to Bullet.
    Vector3 gravity{1e30f, 0, 0};

    std::unordered_map<uint64_t, PairState> pairs;
    std::vector<Event> queue;
    uint32_t stamp = 0;
    // Pairs the solver pushed apart in a substep, by the substep's number:
    // a push that did not happen in the previous substep is an impact.
    std::unordered_map<uint64_t, uint32_t> pushes;
    uint32_t pushStamp = 0;
    bool delivering = false;

    Impl() {
        broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
        dispatcher.registerCollisionCreateFunc(SPHERE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, &sphereBox);
        dispatcher.registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE, &boxSphere);
        // Bullet then refreshes the bounds of active objects only. Whatever is moved by hand while
        // inactive, such as a static collider, needs its own updateSingleAabb call, or the
        // broadphase goes on using its old place.
        world.setForceUpdateAllAabbs(false);
        btContactSolverInfo& info = world.getSolverInfo();
        info.m_numIterations = PhysicsSettings::kSolverIterations;
        info.m_restitutionVelocityThreshold = PhysicsSettings::kBounceThreshold;
        // Penetration is pushed out without adding speed (Bullet would turn
        // shallow ones into velocity: a landing ball would hop).
        info.m_splitImpulse = 1;
        info.m_splitImpulsePenetrationThreshold = 0.0f;
        world.getDispatchInfo().m_useContinuous = true;
    }
};

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {
    // These hooks and the deactivation time are globals of Bullet, not settings of one world, so
    // they apply to any Bullet world in the process.
    gCalculateCombinedFrictionCallback = &CombineFriction;
    gCalculateCombinedRestitutionCallback = &NoRestitution;
    gCalculateCombinedRollingFrictionCallback = &CombineRolling;
    gCalculateCombinedSpinningFrictionCallback = &CombineSpinning;
    gDeactivationTime = PhysicsSettings::kSleepTime;
    g_current = this;
}

PhysicsWorld::~PhysicsWorld() {
    Impl& I = *impl_;
    // Components that outlive the world keep no pointer into it.
    for (Collider* c : I.colliders) {
        auto& s = c->bullet();
        // The object is owned by the component and may live on, so it has to leave the Bullet
        // world before that world is destroyed.
        if (s.object && s.inWorld) I.world.removeCollisionObject(s.object.get());
        s.inWorld = false;
        s.world = nullptr;
        s.body = nullptr;
        s.triggerBody = nullptr;
        s.dirty = true;
    }
    for (RigidBody* b : I.bodies) {
        auto& s = b->bullet();
        if (s.inWorld) I.world.removeRigidBody(s.body.get());
        // The btRigidBody stays with its component. The empty shape, which the component owns too,
        // replaces a compound about to be freed or a shape belonging to a collider that may die
        // first.
        s.body->setCollisionShape(&s.empty);
        s.compound.reset();
        s.parts.clear();
        s.inWorld = false;
        s.world = nullptr;
        s.dirty = true;
    }
    // A newer world may have taken the place already, and its pointer must stay.
    if (g_current == this) g_current = nullptr;
}

PhysicsWorld* PhysicsWorld::Current() { return g_current; }

PhysicsWorld& PhysicsWorld::Ensure() {
    if (g_current) return *g_current;
    auto w = std::make_unique<PhysicsWorld>();
    PhysicsWorld* raw = w.get();
    // The constructor has set g_current by now. Ownership moves to the Engine, while the object
    // itself stays where it is, so raw remains valid.
    Engine::Get().SetPhysics(std::move(w));
    return *raw;
}

size_t PhysicsWorld::bodyCount() const { return impl_->bodies.size(); }
size_t PhysicsWorld::colliderCount() const { return impl_->colliders.size(); }
const std::vector<Collider*>& PhysicsWorld::colliders() const { return impl_->colliders; }
const std::vector<RigidBody*>& PhysicsWorld::bodies() const { return impl_->bodies; }

// ---------------------------------------------------------------------------
// Registration

namespace {

template <class T>
void EraseOne(std::vector<T*>& v, T* p) {
    // Does nothing when the pointer is absent; the others keep their order.
    auto it = std::find(v.begin(), v.end(), p);
    if (it != v.end()) v.erase(it);
}

}  // namespace

// Nothing is built here: the collider has no Bullet object until the next Sync, so fields may
// still be set after registering. Adding it twice to the same world has no effect.
void PhysicsWorld::Add(Collider* c) {
    auto& s = c->bullet();
    if (s.world == this) return;
    s.world = this;
    s.dirty = true;
    impl_->colliders.push_back(c);
    impl_->anyDirty = true;
}

// Called when a collider leaves the world. Its touching pairs vanish without a TriggerExit. Queued
// events are flagged and not erased, because Step may be walking the queue by index while a
// handler causes the removal.
static void ForgetPairs(PhysicsWorld::Impl& I, const Collider* c) {
    for (auto it = I.pairs.begin(); it != I.pairs.end();) {
        if (it->second.a == c || it->second.b == c) it = I.pairs.erase(it);
        else ++it;
    }
    for (Event& e : I.queue)
        if (e.a == c || e.b == c) e.dead = true;
}

void PhysicsWorld::Remove(Collider* c) {
    Impl& I = *impl_;
    auto& s = c->bullet();
    if (s.world != this) return;
    // The object has to leave the Bullet world before the resets below free it and its shape,
    // which Bullet refers to by plain pointer.
    if (s.object && s.inWorld) I.world.removeCollisionObject(s.object.get());
    s.inWorld = false;
    if (s.body) {
        // The body's compound holds this collider's shape: take the body out
        // until it is rebuilt without it.
        RigidBody* b = s.body;
        auto& bs = b->bullet();
        if (bs.inWorld) I.world.removeRigidBody(bs.body.get());
        bs.inWorld = false;
        bs.body->setCollisionShape(&bs.empty);
        bs.compound.reset();
        EraseOne(bs.parts, c);
        bs.dirty = true;
        I.anyDirty = true;
    }
    s.body = nullptr;
    s.triggerBody = nullptr;
    s.object.reset();
    s.shape.reset();
    s.world = nullptr;
    s.dirty = true;
    EraseOne(I.colliders, c);
    ForgetPairs(I, c);
}

void PhysicsWorld::Add(RigidBody* b) {
    auto& s = b->bullet();
    if (s.world == this) return;
    s.world = this;
    s.dirty = true;
    // No real version is expected to match this, so the first RebuildBody copies the Transform's
    // pose into Bullet.
    s.version = ~0ull;
    s.drawn = false;  // drawn where it stands until it has stepped here
    impl_->bodies.push_back(b);
    impl_->anyDirty = true;
    // Colliders already there become parts of this body.
    for (Collider* c : impl_->colliders) c->bullet().dirty = true;
}

void PhysicsWorld::Remove(RigidBody* b) {
    Impl& I = *impl_;
    auto& s = b->bullet();
    if (s.world != this) return;
    if (s.inWorld) I.world.removeRigidBody(s.body.get());
    s.inWorld = false;
    s.body->setCollisionShape(&s.empty);
    s.compound.reset();
    for (Collider* c : I.colliders) {
        auto& cs = c->bullet();
        // Covers solid parts and carried triggers. The body's world pointer is cleared below, so
        // FindBody passes over it in the next Sync and these colliders attach to another
        // registered ancestor body, or to none.
        if (cs.body == b || cs.triggerBody == b) {
            // They stay as static colliders (or free triggers).
            if (cs.object && cs.inWorld) I.world.removeCollisionObject(cs.object.get());
            cs.inWorld = false;
            cs.body = nullptr;
            cs.triggerBody = nullptr;
            cs.dirty = true;
        }
    }
    s.parts.clear();
    s.world = nullptr;
    s.dirty = true;
    EraseOne(I.bodies, b);
    I.anyDirty = true;
}

void PhysicsWorld::Add(Cloth* c) {
    if (std::find(impl_->cloths.begin(), impl_->cloths.end(), c) == impl_->cloths.end())
        impl_->cloths.push_back(c);
}

void PhysicsWorld::Remove(Cloth* c) { EraseOne(impl_->cloths, c); }

void PhysicsWorld::MarkDirty(Collider* c) {
    c->bullet().dirty = true;
    impl_->anyDirty = true;
}

void PhysicsWorld::MarkDirty(RigidBody* b) {
    b->bullet().dirty = true;
    impl_->anyDirty = true;
}

// ---------------------------------------------------------------------------
// Keeping Bullet in step with the scene

namespace {

// Reads the state kept on the Bullet side, so RebuildCollider has to fill in trigger and
// triggerBody before calling it.
int FilterFlags(const Collider& c) {
    auto& s = c.bullet();
    int f = 0;
    if (s.trigger) f |= kFlagTrigger;
    if (s.triggerBody) f |= kFlagHasBody;
    return f;
}

int BodyFlags(const RigidBody& b) { return kFlagHasBody | (b.isKinematic() ? 0 : kFlagDynamic); }

// The registered body a collider belongs to, if any.
RigidBody* FindBody(const Collider& c, PhysicsWorld* world) {
    // Starts at the collider's own object and climbs, so the nearest body wins. Bodies not
    // registered with this world are passed over and the search goes on above them.
    for (const GameObject* g = c.gameObject(); g; g = g->parent())
        for (auto* rb : g->GetComponents<RigidBody>())
            if (rb->bullet().world == world) return rb;
    return nullptr;
}

btTransform OffsetInBody(const Collider& c, const RigidBody& b) {
    // Both poses are free of scale, so the result can be multiplied with the body's Bullet pose.
    // With no rotation, a body at (1, 0, 0) and a collider at (1, 2, 0) give an offset of (0, 2,
    // 0).
    btTransform bodyPose = PoseOf(b.transform(), {});
    btTransform colPose = PoseOf(c.transform(), c.center);
    return bodyPose.inverse() * colPose;
}

}  // namespace

static void AddStandalone(PhysicsWorld::Impl& I, Collider* c) {
    auto& s = c->bullet();
    // Keeps the shift in range: layer 40 is treated as 31, and a negative layer as 0. The group is
    // that single bit and the mask is the layer's row of the matrix, which is the form LayersMeet
    // tests.
    int layer = std::clamp(s.layer, 0, PhysicsSettings::kLayerCount - 1);
    I.world.addCollisionObject(s.object.get(), static_cast<int>(1u << layer),
                               static_cast<int>(Physics::LayerCollisionMask(layer)));
    // Static: not refreshed by Bullet every substep (moved ones are
    // refreshed by hand); pairs with a sleeping ball keep their manifold.
    s.object->forceActivationState(ISLAND_SLEEPING);
    s.inWorld = true;
}

static void AddBody(PhysicsWorld::Impl& I, RigidBody* b) {
    auto& s = b->bullet();
    int layer = std::clamp(s.layer, 0, PhysicsSettings::kLayerCount - 1);
    I.world.addRigidBody(s.body.get(), static_cast<int>(1u << layer),
                         static_cast<int>(Physics::LayerCollisionMask(layer)));
    // Adding a body can hand it the world's gravity, so a body that opted out has it set back to
    // zero.
    if (!b->useGravity()) s.body->setGravity(btVector3(0, 0, 0));
    s.inWorld = true;
}

// Takes a body out of Bullet until its rebuild, so that none of its parts'
// shapes is referenced while they change.
static void DetachBodyShape(PhysicsWorld* w, PhysicsWorld::Impl& I, RigidBody* b) {
    auto& bs = b->bullet();
    if (bs.inWorld) I.world.removeRigidBody(bs.body.get());
    bs.inWorld = false;
    bs.body->setCollisionShape(&bs.empty);
    bs.compound.reset();
    // Guarantees that the body is put back: Sync handles bodies after colliders and rebuilds the
    // dirty ones, normally within the same call.
    w->MarkDirty(b);
}

// Makes the Bullet side of one collider anew and records what it was made from, for Sync to
// compare against. The collider ends up either as a solid part, which has a shape but no object,
// or as a standalone static object or trigger. Old users of the shape are detached first, because
// assigning the new shape frees the old one.
static void RebuildCollider(PhysicsWorld* w, PhysicsWorld::Impl& I, Collider* c) {
    auto& s = c->bullet();
    GameObject* go = c->gameObject();
    if (s.object && s.inWorld) I.world.removeCollisionObject(s.object.get());
    s.inWorld = false;
    if (s.body) {
        DetachBodyShape(w, I, s.body);
        s.body = nullptr;
    }
    s.trigger = c->isTrigger;
    s.key = c->ShapeKey();
    s.layer = go->layer;
    s.scale = go->transform.lossyScale();
    s.version = go->transform.version();
    // Looked up afresh, since a change of parent or of registered bodies may have given the
    // collider another body than the one detached above.
    RigidBody* rb = FindBody(*c, w);
    if (!s.trigger && rb) {
        // The body's rebuild takes the new shape.
        DetachBodyShape(w, I, rb);
        s.shape = c->BuildShape(s.scale);
        s.body = rb;
        s.triggerBody = nullptr;
        s.object.reset();
    } else {
        s.shape = c->BuildShape(s.scale);
        s.triggerBody = s.trigger ? rb : nullptr;
        s.object = std::make_unique<btCollisionObject>();
        s.object->setCollisionShape(s.shape.get());
        s.object->setUserPointer(c);
        s.object->setUserIndex(kKindCollider);
        s.object->setUserIndex3(FilterFlags(*c));
        int flags = btCollisionObject::CF_STATIC_OBJECT;
        // Keeps the contact points that ScanContacts needs, while the solver pushes nothing apart.
        if (s.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        s.object->setCollisionFlags(flags);
        ApplyMaterial(s.object.get(), c->material);
        if (s.triggerBody) {
            // The offset is fixed at build time; Step multiplies it with the body's pose in each
            // substep to carry the trigger along.
            s.offset = OffsetInBody(*c, *s.triggerBody);
            s.object->setWorldTransform(PoseOf(s.triggerBody->transform(), {}) * s.offset);
        } else {
            s.object->setWorldTransform(PoseOf(go->transform, c->center));
        }
        AddStandalone(I, c);
    }
    s.dirty = false;
}

// Assembles the body from the colliders that name it as theirs, so RebuildCollider must have run
// for them first. The body is out of the Bullet world while shape, mass and flags change, and
// AddBody puts it back with the current layer and mask.
static void RebuildBody(PhysicsWorld::Impl& I, RigidBody* b) {
    auto& s = b->bullet();
    btRigidBody* body = s.body.get();
    if (s.inWorld) I.world.removeRigidBody(body);
    s.inWorld = false;
    body->setCollisionShape(&s.empty);
    s.compound.reset();
    s.parts.clear();
    for (Collider* c : I.colliders)
        if (c->bullet().body == b && c->bullet().shape) s.parts.push_back(c);

    const Transform& t = b->transform();
    btTransform pose = PoseOf(t, {});
    btCollisionShape* shape = &s.empty;
    // One uncentred or child collider needs a compound to hold its offset. A single centred shape
    // on the body's own object is used directly, so a ball stays a plain sphere: it gets rolling
    // friction below and can use the sphere-box algorithms.
    if (s.parts.size() == 1 && s.parts[0]->gameObject() == b->gameObject() &&
        s.parts[0]->center == Vector3::zero()) {
        shape = s.parts[0]->bullet().shape.get();
        s.parts[0]->bullet().offset = btTransform::getIdentity();
        s.parts[0]->bullet().childIndex = -1;
    } else if (!s.parts.empty()) {
        s.compound = std::make_unique<btCompoundShape>(false, static_cast<int>(s.parts.size()));
        for (size_t i = 0; i < s.parts.size(); ++i) {
            auto& cs = s.parts[i]->bullet();
            cs.offset = OffsetInBody(*s.parts[i], *b);
            cs.childIndex = static_cast<int>(i);
            s.compound->addChildShape(cs.offset, cs.shape.get());
        }
        shape = s.compound.get();
    }
    body->setCollisionShape(shape);
    // A Bullet body has one friction value, so the first part's material speaks for the whole
    // compound. Bounciness is still looked up per part in Bounce.
    if (!s.parts.empty()) ApplyMaterial(body, s.parts[0]->material);

    // Smallest half extent, for continuous collision.
    btVector3 lo, hi;
    shape->getAabb(btTransform::getIdentity(), lo, hi);
    btVector3 half = (hi - lo) * 0.5f;
    // A sphere of radius 0.3 gives 0.3, so below it is swept once it moves more than 0.15 in a
    // substep, with a swept radius of 0.27. Zero, for a body without parts, turns the sweep off.
    s.minExtent = s.parts.empty() ? 0.0f : std::max(0.0f, std::min({half.x(), half.y(), half.z()}));
    bool sphere = s.parts.size() == 1 && shape->getShapeType() == SPHERE_SHAPE_PROXYTYPE;
    body->setRollingFriction(sphere ? PhysicsSettings::kSphereRollingFriction : 0.0f);
    body->setSpinningFriction(sphere ? PhysicsSettings::kSphereRollingFriction : 0.0f);
    if (b->continuousCollision() && s.minExtent > 0) {
        body->setCcdMotionThreshold(s.minExtent * PhysicsSettings::kCcdMotionFraction);
        body->setCcdSweptSphereRadius(s.minExtent * PhysicsSettings::kCcdSweptRadiusFraction);
    } else {
        body->setCcdMotionThreshold(0);
        body->setCcdSweptSphereRadius(0);
    }

    // Both flags are cleared because setMassProps with zero mass also marks a body static; one
    // that stops being kinematic would otherwise keep that mark.
    int flags = body->getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (b->isKinematic()) {
        body->setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        body->setMassProps(0, btVector3(0, 0, 0));
        // A kinematic body must not fall asleep, as code may move it at any time. This state
        // resists ordinary changes, so the other branch has to force it back to active.
        body->forceActivationState(DISABLE_DEACTIVATION);
    } else {
        body->setCollisionFlags(flags);
        btVector3 inertia(0, 0, 0);
        // Without parts the inertia stays zero, which Bullet takes as no response to torque; this
        // is why torque impulses asked early wait in angularImpulse.
        if (!s.parts.empty()) shape->calculateLocalInertia(b->mass(), inertia);
        body->setMassProps(b->mass(), inertia);
        if (body->getActivationState() == DISABLE_DEACTIVATION) body->forceActivationState(ACTIVE_TAG);
        body->setDeactivationTime(0);
    }
    int gflags = body->getFlags();
    // Has to be settled before AddBody, because Bullet gives the world's gravity to an added body
    // that lacks this flag.
    body->setFlags(b->useGravity() ? (gflags & ~BT_DISABLE_WORLD_GRAVITY) : (gflags | BT_DISABLE_WORLD_GRAVITY));
    if (!b->useGravity()) body->setGravity(btVector3(0, 0, 0));
    body->updateInertiaTensor();
    body->setUserIndex3(BodyFlags(*b));

    uint64_t ver = t.version();
    // The pose is written only when code moved the Transform, so a rebuild for another reason
    // leaves the body where the simulation has it. Storing the version here also keeps Sync from
    // treating the same change as a move: a kinematic body appears in place without sweeping
    // there.
    if (ver != s.version) {
        body->setWorldTransform(pose);
        body->setInterpolationWorldTransform(pose);
        s.version = ver;
    }
    s.layer = b->gameObject()->layer;
    AddBody(I, b);
    s.dirty = false;
}

// Brings Bullet up to date with the components. The order is fixed: settings first, since they may
// mark everything dirty; then colliders, which choose their body and mark it dirty; then bodies,
// which collect those colliders and follow moved Transforms.
void PhysicsWorld::Sync() {
    Impl& I = *impl_;
    if (Physics::gravity() != I.gravity) {
        I.gravity = Physics::gravity();
        I.world.setGravity(ToBt(I.gravity));
        for (RigidBody* b : I.bodies)
            if (!b->useGravity()) b->bullet().body->setGravity(btVector3(0, 0, 0));
    }
    if (Physics::matrixVersion() != I.matrixVersion) {
        I.matrixVersion = Physics::matrixVersion();
        // Masks are handed to Bullet when an object is added, so a changed matrix reaches existing
        // objects only by rebuilding them.
        for (Collider* c : I.colliders) c->bullet().dirty = true;
        for (RigidBody* b : I.bodies) b->bullet().dirty = true;
        I.anyDirty = true;
    }

    // Colliders: rebuild what changed in kind, shape or layer; move what
    // code moved. Siblings come in a row (a rim's parts): their parent's
    // chain is hashed once.
    const Transform* lastParent = nullptr;
    uint64_t lastParentVersion = 0;
    auto versionOf = [&](const Transform& t) {
        const Transform* p = t.parent();
        // A root has no chain above it, so its own version is complete and the cached parent is
        // left alone.
        if (!p) return t.version();
        if (p != lastParent) {
            lastParent = p;
            lastParentVersion = p->version();
        }
        return t.versionUnder(lastParentVersion);
    };
    for (Collider* c : I.colliders) {
        auto& s = c->bullet();
        GameObject* go = c->gameObject();
        bool rebuild = s.dirty || s.trigger != c->isTrigger || s.key != c->ShapeKey();
        uint64_t ver = versionOf(go->transform);
        // Standalone objects and triggers. The cheap layer and version tests come first; only a
        // changed version leads to the scale comparison and the walk up the parents, which notices
        // a collider moved under or out of a body.
        if (!rebuild && !s.body) {
            if (go->layer != s.layer) rebuild = true;
            else if (ver != s.version) {
                Vector3 sc = go->transform.lossyScale();
                if (sc != s.scale || FindBody(*c, this) != s.triggerBody) rebuild = true;
            }
        } else if (!rebuild && ver != s.version) {
            // Part of a body: it moves with the body; only a new scale (the
            // ball factory sizes balls after making them) reshapes it.
            if (go->transform.lossyScale() != s.scale) rebuild = true;
            else s.version = ver;
        }
        if (rebuild) {
            RebuildCollider(this, I, c);
            continue;
        }
        // Moves a static collider or free trigger in place, which keeps its Bullet object and
        // saves a rebuild. Triggers carried by a body are left to Step, which places them from the
        // body's pose.
        if (!s.body && !s.triggerBody && ver != s.version && s.object) {
            s.object->setWorldTransform(PoseOf(go->transform, c->center));
            I.world.updateSingleAabb(s.object.get());
            s.version = ver;
        }
    }

    // Bodies: rebuild, then follow code that moved them.
    for (RigidBody* b : I.bodies) {
        auto& s = b->bullet();
        if (s.dirty || b->gameObject()->layer != s.layer) RebuildBody(I, b);
        btRigidBody* body = s.body.get();
        const Transform& t = b->transform();
        uint64_t ver = t.version();
        bool moved = ver != s.version;
        // Starts from the full current pose so that the two requests below can replace their own
        // half: with MovePosition alone, the rotation is still the one the body has.
        btTransform target = moved ? PoseOf(t, {}) : body->getWorldTransform();
        if (s.movePos) target.setOrigin(ToBt(s.movePosition));
        if (s.moveRot) target.setRotation(ToBt(s.moveRotation));
        bool asked = s.movePos || s.moveRot;
        s.movePos = s.moveRot = false;
        if (!moved && !asked) continue;
        s.version = ver;
        if (b->isKinematic()) {
            // Moved over the coming step, so what it meets is pushed.
            s.kinFrom = body->getWorldTransform();
            s.kinTo = target;
            s.kinMoving = true;
            // A pose set on the Transform stays as code set it; one asked
            // through MovePosition reaches the Transform after the step.
            s.kinWriteBack = asked;
        } else {
            // A dynamic body is teleported. The interpolation pose is set as well so the jump
            // leaves no trail, the body is woken so it reacts at its new place, and its bounds are
            // refreshed at once so queries find it there.
            body->setWorldTransform(target);
            body->setInterpolationWorldTransform(target);
            body->activate(true);
            I.world.updateSingleAabb(body);
        }
    }
    I.anyDirty = false;
}

// ---------------------------------------------------------------------------
// Stepping

namespace {

void ScanContacts(PhysicsWorld::Impl& I) {
    // Stamps mark what this scan has seen, which avoids clearing a flag on each pair beforehand.
    ++I.stamp;
    int n = I.dispatcher.getNumManifolds();
    for (int i = 0; i < n; ++i) {
        btPersistentManifold* m = I.dispatcher.getManifoldByIndexInternal(i);
        int np = m->getNumContacts();
        if (np == 0) continue;
        const btCollisionObject* o0 = m->getBody0();
        const btCollisionObject* o1 = m->getBody1();
        // Usually one pair per manifold; compounds may give a few.
        for (int j = 0; j < np; ++j) {
            const btManifoldPoint& pt = m->getContactPoint(j);
            Collider* a = ColliderOf(o0, pt.m_index0);
            Collider* b = ColliderOf(o1, pt.m_index1);
            if (!a || !b || a == b) continue;
            float d = pt.getDistance();
            bool trigger = a->bullet().trigger || b->bullet().trigger;
            uint64_t key = PairKey(a, b);
            auto it = I.pairs.find(key);
            if (it != I.pairs.end()) {
                // Separate limits for entering and staying stop flicker. A solid pair enters at
                // 0.004, remains at 0.015 and ends once no point is nearer than 0.02. A trigger
                // pair enters on real overlap, below 0, and remains up to 0.005.
                float keep = trigger ? PhysicsSettings::kContactEnterDistance : PhysicsSettings::kContactExitDistance;
                if (d < keep) it->second.stamp = I.stamp;
                continue;
            }
            float enter = trigger ? 0.0f : PhysicsSettings::kContactEnterDistance;
            if (d >= enter) continue;
            PairState ps;
            ps.a = a;
            ps.b = b;
            ps.trigger = trigger;
            ps.stamp = I.stamp;
            // Later points of the same pair now take the branch above, so a pair gives one enter
            // event, described by the first point that was close enough.
            I.pairs.emplace(key, ps);
            Event e;
            e.kind = trigger ? Event::TriggerEnter : Event::CollisionEnter;
            e.a = a;
            e.b = b;
            e.ida = a->id();
            e.idb = b->id();
            // The velocities saved before the substep are used, because by now the solver and
            // Bounce have changed the live ones and the impact speed would be lost.
            e.velA = VelocityOf(o0);
            e.velB = VelocityOf(o1);
            e.point = FromBt(pt.getPositionWorldOnB());
            e.normalOnB = FromBt(pt.m_normalWorldOnB);
            e.separation = d;
            I.queue.push_back(e);
        }
    }
    for (auto it = I.pairs.begin(); it != I.pairs.end();) {
        if (it->second.stamp == I.stamp) {
            ++it;
            continue;
        }
        // Solid pairs end silently, as there is no exit event for them. The pointers are still
        // usable here, since ForgetPairs drops a collider's pairs when it leaves the world.
        if (it->second.trigger) {
            Event e;
            e.kind = Event::TriggerExit;
            e.a = it->second.a;
            e.b = it->second.b;
            e.ida = e.a->id();
            e.idb = e.b->id();
            I.queue.push_back(e);
        }
        it = I.pairs.erase(it);
    }
}

const RigidBody* DynamicBody(const btCollisionObject* o) {
    if (o->getUserIndex() != kKindBody) return nullptr;
    // Kinematic bodies count as immovable for a bounce: their velocity matters, but they take no
    // impulse.
    auto* rb = static_cast<const RigidBody*>(o->getUserPointer());
    return rb->isKinematic() ? nullptr : rb;
}

// Bounces, as Unity gives them: on impact, the closing speed along the
// contact normal comes back times the combined bounciness, unless it was
// under the bounce threshold (then the contact just stops the ball, so a
// resting ball does not chatter).
void Bounce(PhysicsWorld::Impl& I) {
    // Counts substeps. The numbers run on across fixed steps, so a push in the last substep of one
    // step still counts as the previous one in the next.
    uint32_t now = ++I.pushStamp;
    int n = I.dispatcher.getNumManifolds();
    for (int i = 0; i < n; ++i) {
        btPersistentManifold* m = I.dispatcher.getManifoldByIndexInternal(i);
        int np = m->getNumContacts();
        if (np == 0) continue;
        const btCollisionObject* o0 = m->getBody0();
        const btCollisionObject* o1 = m->getBody1();
        if (!o0->hasContactResponse() || !o1->hasContactResponse()) continue;
        const RigidBody* d0 = DynamicBody(o0);
        const RigidBody* d1 = DynamicBody(o1);
        if (!d0 && !d1) continue;
        int best = -1;
        float strongest = 0;
        for (int j = 0; j < np; ++j) {
            float imp = m->getContactPoint(j).m_appliedImpulse;
            // Of a manifold's points the one with the largest solver impulse stands for the hit.
            // If none was pushed, the objects are merely near each other and there is no bounce.
            if (imp > strongest) { strongest = imp; best = j; }
        }
        if (best < 0) continue;
        const btManifoldPoint& pt = m->getContactPoint(best);
        Collider* a = ColliderOf(o0, pt.m_index0);
        Collider* b = ColliderOf(o1, pt.m_index1);
        if (!a || !b) continue;
        // try_emplace: no node is made for a pair already known.
        auto [it, inserted] = I.pushes.try_emplace(PairKey(a, b), now);
        // With now at 42, a pair last pushed in substep 41 is resting contact and is skipped,
        // while one last pushed in 40 had parted and counts as an impact. The stamp is renewed
        // even when no bounce follows, so slow contact does not look like an impact later.
        bool fresh = inserted || it->second + 1 != now;
        it->second = now;
        if (!fresh) continue;

        btVector3 nrm = pt.m_normalWorldOnB;  // from b towards a
        btVector3 va0 = ToBt(VelocityOf(o0)), vb0 = ToBt(VelocityOf(o1));
        // Positive when the sides approach. A ball falling at 5 units/s on a floor with an upward
        // normal gives 5. With bounciness 0.6 and 0 averaged to 0.3, it should leave at 1.5.
        float closing = -(va0 - vb0).dot(nrm);
        if (closing < PhysicsSettings::kBounceThreshold) continue;
        float e = PhysicMaterial::Combine(a->material.bounciness, a->material.bounceCombine,
                                          b->material.bounciness, b->material.bounceCombine);
        if (e <= 0) continue;
        btRigidBody* ra = d0 ? d0->bullet().body.get() : nullptr;
        btRigidBody* rb = d1 ? d1->bullet().body.get() : nullptr;
        float invA = d0 ? 1.0f / d0->mass() : 0.0f, invB = d1 ? 1.0f / d1->mass() : 0.0f;
        btVector3 va = ra ? ra->getLinearVelocity() : va0, vb = rb ? rb->getLinearVelocity() : vb0;
        // Only the missing part of the bounce is added. If the solver stopped the ball dead, delta
        // is the whole 1.5; if it already separates faster than that, nothing is done.
        float delta = e * closing - (va - vb).dot(nrm);
        if (delta <= 0) continue;
        // The sum cannot be zero, because at least one side is dynamic. The impulse is shared by
        // inverse mass: against a wall the ball takes the whole change, and between two equal
        // balls each takes half.
        float j = delta / (invA + invB);
        if (ra) ra->setLinearVelocity(va + nrm * (j * invA) * ra->getLinearFactor());
        if (rb) rb->setLinearVelocity(vb - nrm * (j * invB) * rb->getLinearFactor());
    }
}

// Objects told about a collider's events: its own, and its body's when the
// body sits on an ancestor.
int Receivers(Collider* c, GameObject* out[2]) {
    int n = 0;
    GameObject* go = c->gameObject();
    if (go && go->activeInHierarchy()) out[n++] = go;
    RigidBody* rb = c->bullet().body ? c->bullet().body : c->bullet().triggerBody;
    // A body on the collider's own object is left out, or its components would hear of the event
    // twice. Inactive objects are not told.
    if (rb && rb->gameObject() != go && rb->gameObject()->activeInHierarchy()) out[n++] = rb->gameObject();
    return n;
}

// Calls hook on every component of the receivers of `self`. Components
// that are disabled are told too (as Unity does), so a handler may enable
// itself in response.
template <class F>
void Tell(Collider* self, F&& hook) {
    GameObject* objs[2];
    int n = Receivers(self, objs);
    for (int k = 0; k < n; ++k) {
        // Held by Ref: a hook may destroy or add components. Objects have a
        // handful; more than that take the heap.
        constexpr size_t kInline = 16;
        const auto& all = objs[k]->components();
        Ref<Component> inline_[kInline];
        std::vector<Ref<Component>> heap;
        Ref<Component>* comps = inline_;
        if (all.size() > kInline) {
            heap.resize(all.size());
            comps = heap.data();
        }
        // Fixed before the hooks run, so components a hook adds are not told about this event, and
        // the live list is not touched while hooks may change it.
        const size_t count = all.size();
        for (size_t i = 0; i < count; ++i) comps[i] = Ref<Component>(all[i].get());
        for (size_t i = 0; i < count; ++i)
            if (Component* c = comps[i].get(); c && !c->isDestroyed()) hook(*c);
    }
}

Collision MakeCollision(Collider* other, Vector3 thisVel, Vector3 otherVel, Vector3 point, Vector3 normal,
                        float sep, Collider* self) {
    Collision col;
    col.collider = other;
    col.gameObject = other->gameObject();
    col.transform = &other->gameObject()->transform;
    col.rigidbody = other->bullet().body;
    // Other minus own: an object falling at (0, -5, 0) onto a resting floor receives (0, 5, 0).
    // Step calls this once per side, with the velocities swapped and the normal reversed.
    col.relativeVelocity = otherVel - thisVel;
    ContactPoint cp;
    cp.point = point;
    cp.normal = normal;
    cp.separation = sep;
    cp.thisCollider = self;
    cp.otherCollider = other;
    col.contacts.push_back(cp);
    return col;
}

}  // namespace

// Advances the world by one fixed step and then tells the events. Forces gathered beforehand act
// throughout the substeps and are cleared afterwards. Handlers run last, when the poses are final
// and the per-step state has been reset.
void PhysicsWorld::Step(float dt) {
    Impl& I = *impl_;
    if (dt <= 0) return;
    Sync();
    const int n = substeps_;
    const float h = dt / static_cast<float>(n);
    // With 4 substeps and 2 cloth steps this is 2: the nets advance 0.01 s after the second and
    // the fourth substep. The lower limit of 1 keeps the remainder test below from dividing by
    // zero.
    const int clothEvery = std::max(1, n / PhysicsSettings::kClothSubsteps);
    // Where each body starts this step, for drawing. A kinematic body that
    // code moved by its Transform is drawn where code put it.
    for (RigidBody* b : I.bodies) {
        auto& s = b->bullet();
        s.drawn = false;
        if (!s.inWorld) continue;
        bool placed = b->isKinematic() && s.kinMoving && !s.kinWriteBack;
        s.drawFrom = placed ? s.kinTo : s.body->getWorldTransform();
    }

    I.carried.clear();
    for (Collider* c : I.colliders) {
        auto& s = c->bullet();
        if (s.triggerBody && s.object && s.inWorld) I.carried.push_back(c);
    }

    for (int i = 0; i < n; ++i) {
        for (RigidBody* b : I.bodies) {
            auto& s = b->bullet();
            if (!s.inWorld) continue;
            btRigidBody* body = s.body.get();
            if (b->isKinematic()) {
                if (s.kinMoving) {
                    // With 4 substeps this runs 0.25, 0.5, 0.75, 1, so the body reaches its target
                    // in the last one and pushes what it meets along the way.
                    float f = static_cast<float>(i + 1) / static_cast<float>(n);
                    btTransform t;
                    t.setOrigin(s.kinFrom.getOrigin().lerp(s.kinTo.getOrigin(), f));
                    t.setRotation(s.kinFrom.getRotation().slerp(s.kinTo.getRotation(), f));
                    body->setWorldTransform(t);
                }
                // A kinematic body's speed is its planned way over the whole step; Bounce and the
                // collision events read it from here.
                s.preVelocity = s.kinMoving ? (s.kinTo.getOrigin() - s.kinFrom.getOrigin()) / dt : btVector3(0, 0, 0);
                continue;
            }
            s.preVelocity = body->getLinearVelocity();
            if (!s.angularImpulse.isZero()) {
                // An impulse acts once, so it is turned into spin in the first substep and
                // cleared. By now Sync has given the body its shape, and with it the inertia used
                // here.
                body->setAngularVelocity(body->getAngularVelocity() +
                                         body->getInvInertiaTensorWorld() * s.angularImpulse * body->getAngularFactor());
                s.angularImpulse = btVector3(0, 0, 0);
            }
            // Bullet clears the applied forces after stepSimulation, so they are given again in
            // each substep to act over the full step.
            if (!s.force.isZero() || !s.accel.isZero())
                body->applyCentralForce(s.force + s.accel * b->mass());
            if (!s.torque.isZero()) body->applyTorque(s.torque);
            if (!s.angularAccel.isZero())
                body->setAngularVelocity(body->getAngularVelocity() + s.angularAccel * body->getAngularFactor() * h);
        }
        // Triggers carried by bodies follow them through the substeps.
        for (Collider* c : I.carried) {
            auto& s = c->bullet();
            s.object->setWorldTransform(s.triggerBody->bullet().body->getWorldTransform() * s.offset);
            I.world.updateSingleAabb(s.object.get());
        }

        // Zero maximum substeps makes Bullet take exactly one step of length h, with no time
        // accumulator and no interpolated poses. The subdivision is done by this loop, which needs
        // to act between substeps.
        I.world.stepSimulation(h, 0, h);

        for (RigidBody* b : I.bodies) {
            auto& s = b->bullet();
            if (!s.inWorld || b->isKinematic()) continue;
            btVector3 w = s.body->getAngularVelocity();
            // Turns too fast a spin down to the limit while keeping its axis: 14 rad/s with a
            // limit of 7 is halved. It comes after the solver, whose contacts may have added spin.
            float m = b->maxAngularVelocity();
            if (w.length2() > m * m) s.body->setAngularVelocity(w * (m / w.length()));
        }
        // Both calls read the manifolds and preVelocity of the substep just made, so they have to
        // run before the next pass replaces them.
        Bounce(I);
        ScanContacts(I);
        if ((i + 1) % clothEvery == 0)
            for (Cloth* c : I.cloths)
                if (c->isActiveAndEnabled()) c->Simulate(h * static_cast<float>(clothEvery), i + 1 > clothEvery);
    }

    // Poses back into the Transforms.
    for (RigidBody* b : I.bodies) {
        auto& s = b->bullet();
        s.force = s.torque = s.accel = s.angularAccel = btVector3(0, 0, 0);
        if (!s.inWorld) continue;
        // A sleeping body is not written back, so its Transform version stays still and the next
        // Sync has nothing to follow.
        bool write = b->isKinematic() ? s.kinMoving && s.kinWriteBack : s.body->isActive();
        if (b->isKinematic() && s.kinMoving) {
            s.kinMoving = false;
            // Puts the body on its exact target, free of rounding from the interpolation.
            s.body->setWorldTransform(s.kinTo);
        }
        if (!write) continue;
        const btTransform& t = s.body->getWorldTransform();
        Transform& tr = b->transform();
        tr.SetPosition(FromBt(t.getOrigin()));
        tr.SetRotation(FromBt(t.getRotation()));
        // Remembers the version after our own write; otherwise the next Sync would take it for
        // code moving the body, and would teleport and wake it.
        s.version = tr.version();
    }
    // A separate pass, because writing one body's Transform can change the version of another body
    // below it in the hierarchy.
    for (RigidBody* b : I.bodies) {
        auto& s = b->bullet();
        if (!s.inWorld) continue;
        s.drawTo = s.body->getWorldTransform();
        s.drawVersion = b->transform().version();
        s.drawn = true;
    }
    for (Collider* c : I.colliders) {
        auto& s = c->bullet();
        // The carried trigger's Transform moved along with its body. Taking that version as known
        // spares Sync from checking its scale and parents again.
        if (s.triggerBody && s.object) s.version = c->transform().version();
    }
    for (auto it = I.pushes.begin(); it != I.pushes.end();) {
        // An entry not renewed in the last substep would count as a fresh impact anyway, so
        // dropping it changes nothing and keeps the map small.
        if (it->second != I.pushStamp) it = I.pushes.erase(it);
        else ++it;
    }
    ++steps_;

    // Events, in the order the substeps found them.
    I.delivering = true;
    for (size_t k = 0; k < I.queue.size(); ++k) {
        Event e = I.queue[k];
        // An earlier handler may have removed or destroyed one of the colliders; the flag covers
        // removal and the ids cover destruction.
        if (e.dead || !Object::Resolve(e.ida) || !Object::Resolve(e.idb)) continue;
        switch (e.kind) {
            case Event::TriggerEnter:
                Tell(e.a, [&](Component& c) { c.OnTriggerEnter(*e.b); });
                // Reads the flag from the queue and not from the copy, because ForgetPairs marks
                // the queued entry if the first side's handler removed a collider.
                if (!I.queue[k].dead) Tell(e.b, [&](Component& c) { c.OnTriggerEnter(*e.a); });
                break;
            case Event::TriggerExit:
                Tell(e.a, [&](Component& c) { c.OnTriggerExit(*e.b); });
                if (!I.queue[k].dead) Tell(e.b, [&](Component& c) { c.OnTriggerExit(*e.a); });
                break;
            case Event::CollisionEnter: {
                Collision ca = MakeCollision(e.b, e.velA, e.velB, e.point, e.normalOnB, e.separation, e.a);
                Tell(e.a, [&](Component& c) { c.OnCollisionEnter(ca); });
                if (I.queue[k].dead) break;
                Collision cb = MakeCollision(e.a, e.velB, e.velA, e.point, -e.normalOnB, e.separation, e.b);
                Tell(e.b, [&](Component& c) { c.OnCollisionEnter(cb); });
                break;
            }
        }
    }
    I.queue.clear();

    // One OnTriggerStay per fixed step for every pair overlapping at its
    // end, the step that entered included. The list's room is kept from
    // step to step (taken while in use, in case a handler steps the world).
    std::vector<Impl::StayPair> stays = std::move(I.stays);
    stays.clear();
    // Collected first because handlers may add or remove colliders, and erasing from the map
    // during the walk would break its iterator.
    for (auto& [key, p] : I.pairs)
        if (p.trigger) stays.push_back({key, p.a, p.b});
    for (const Impl::StayPair& sp : stays) {
        auto alive = [&] {
            auto it = I.pairs.find(sp.key);
            // Comparing the pointers as well as the key rejects a different pair that has since
            // taken the same key.
            return it != I.pairs.end() && it->second.a == sp.a && it->second.b == sp.b;
        };
        if (!alive()) continue;
        Tell(sp.a, [&](Component& c) { c.OnTriggerStay(*sp.b); });
        if (!alive()) continue;
        Tell(sp.b, [&](Component& c) { c.OnTriggerStay(*sp.a); });
    }
    if (stays.capacity() > I.stays.capacity()) I.stays = std::move(stays);
    I.delivering = false;
}

// ---------------------------------------------------------------------------
// Queries

namespace {

// Finds the nearest hit and remembers which compound child it was on. Its filter tests the
// object's layer against the query's mask alone, so the layer collision matrix has no say in
// raycasts.
struct RayCallback : btCollisionWorld::ClosestRayResultCallback {
    RayCallback(const btVector3& from, const btVector3& to, int mask, bool triggers)
        : ClosestRayResultCallback(from, to), layerMask(mask), hitTriggers(triggers) {}
    int layerMask;
    bool hitTriggers;
    int childIndex = -1;
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        if (!(proxy->m_collisionFilterGroup & layerMask)) return false;
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (!hitTriggers && (o->getUserIndex3() & kFlagTrigger)) return false;
        return true;
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        // Bullet reports a compound's child number in this field. A plain shape brings no shape
        // info, and the resulting -1 makes ColliderOf return the body's first part.
        childIndex = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
    }
};

}  // namespace

bool PhysicsWorld::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask, bool hitTriggers) {
    Impl& I = *impl_;
    Sync();
    Vector3 dir = ray.direction.normalized();
    // A zero direction has nowhere to go. The negated comparison rejects NaN as well as zero and
    // negative distances.
    if (dir == Vector3::zero() || !(maxDistance > 0)) return false;
    // The ray needs a finite end point, so the default infinite distance is cut to 100000 units.
    float len = std::min(maxDistance, 1e5f);
    btVector3 from = ToBt(ray.origin), to = ToBt(ray.origin + dir * len);
    RayCallback cb(from, to, layerMask, hitTriggers);
    I.world.rayTest(from, to, cb);
    if (!cb.hasHit()) return false;
    Collider* c = ColliderOf(cb.m_collisionObject, cb.childIndex);
    // From here on the hit is certain; the caller's struct is left untouched whenever false is
    // returned.
    if (!c) return false;
    hit.collider = c;
    hit.gameObject = c->gameObject();
    hit.transform = &c->gameObject()->transform;
    hit.rigidbody = c->bullet().body ? c->bullet().body : c->bullet().triggerBody;
    hit.point = FromBt(cb.m_hitPointWorld);
    hit.normal = FromBt(cb.m_hitNormalWorld);
    // The fraction runs from 0 to 1 along the ray and dir has unit length, so a fraction of 0.25
    // on a 20-unit ray means 5 units.
    hit.distance = cb.m_closestHitFraction * len;
    return true;
}

}  // namespace swish
