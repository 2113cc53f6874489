/*
 * Registers colliders with the physics world while they are enabled and turns their fields into
 * Bullet shapes. Each shape class pairs a builder, which bakes the scale into the shape, with a
 * key hashing the unscaled fields, so a change of scale alone leaves the key as it was. Body and
 * centre lookups prefer the state kept in the shared Bullet record and fall back to the object
 * hierarchy.
 */
#include "platform/engine/physics/Collider.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/engine/physics/PhysicsInternal.h"
#include "platform/engine/physics/PhysicsWorld.h"

namespace swish {

namespace {

// One FNV-style step over the float's bits. Order matters, and 0 and -0 give different keys.
uint64_t Mix(uint64_t h, float v) {
    uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);  // libc++ 13 (the browser build) has no std::bit_cast
    return (h ^ bits) * 0x100000001b3ull;
}

uint64_t BaseKey(const Collider& c) {
    uint64_t h = 0xcbf29ce484222325ull;
    h = Mix(h, c.center.x);
    h = Mix(h, c.center.y);
    h = Mix(h, c.center.z);
    h = Mix(h, c.material.bounciness);
    h = Mix(h, c.material.dynamicFriction);
    // Both rules fit one number because each is 0 to 3: Multiply (2) with Maximum (3) gives 2 * 4
    // + 3 = 11.
    h = Mix(h, static_cast<float>(static_cast<int>(c.material.frictionCombine) * 4 +
                                  static_cast<int>(c.material.bounceCombine)));
    return h;
}

float MaxAbs(Vector3 s) { return std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)}); }

}  // namespace

Collider::Collider() : bt_(std::make_unique<Bullet>()) {}

Collider::~Collider() {
    // The stored pointer is compared before it is followed, so a world that is no longer current
    // is not touched.
    if (bt_->world && bt_->world == PhysicsWorld::Current()) bt_->world->Remove(this);
}

void Collider::OnEnable() { PhysicsWorld::Ensure().Add(this); }

void Collider::OnDisable() {
    if (bt_->world) bt_->world->Remove(this);
}

RigidBody* Collider::attachedRigidbody() const {
    if (bt_->body) return bt_->body;
    if (bt_->triggerBody) return bt_->triggerBody;
    return gameObject() ? gameObject()->GetComponentInParent<RigidBody>() : nullptr;
}

Vector3 Collider::worldCenter() const {
    const Bullet& b = *bt_;
    // A simulated body's pose can be ahead of the transform, so the offset is carried through
    // Bullet's.
    if (b.body && b.body->bullet().inWorld) {
        return FromBt(b.body->bullet().body->getWorldTransform() * b.offset.getOrigin());
    }
    if (b.object && b.inWorld) return FromBt(b.object->getWorldTransform().getOrigin());
    const Transform& t = gameObject()->transform;
    return t.position() + t.rotation() * Vector3::Scale(t.lossyScale(), center);
}

float SphereCollider::worldRadius() const { return radius * MaxAbs(transform().lossyScale()); }

std::unique_ptr<btCollisionShape> SphereCollider::BuildShape(Vector3 s) const {
    return std::make_unique<btSphereShape>(std::max(1e-4f, radius * MaxAbs(s)));
}

uint64_t SphereCollider::ShapeKey() const { return Mix(BaseKey(*this), radius); }

std::unique_ptr<btCollisionShape> BoxCollider::BuildShape(Vector3 s) const {
    Vector3 h = Vector3::Scale(size, s) * 0.5f;
    h = {std::max(1e-4f, std::fabs(h.x)), std::max(1e-4f, std::fabs(h.y)), std::max(1e-4f, std::fabs(h.z))};
    auto box = std::make_unique<btBoxShape>(ToBt(h));
    // The default 0.04 margin is taken from inside the box; keep it smaller
    // than thin boards.
    box->setMargin(std::min(0.04f, 0.5f * std::min({h.x, h.y, h.z})));
    return box;
}

uint64_t BoxCollider::ShapeKey() const {
    return Mix(Mix(Mix(BaseKey(*this), size.x), size.y), size.z);
}

std::unique_ptr<btCollisionShape> CapsuleCollider::BuildShape(Vector3 s) const {
    Vector3 a{std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
    int axis = std::clamp(direction, 0, 2);
    float along = axis == 0 ? a.x : axis == 1 ? a.y : a.z;
    float across = axis == 0 ? std::max(a.y, a.z) : axis == 1 ? std::max(a.x, a.z) : std::max(a.x, a.y);
    float r = std::max(1e-4f, radius * across);
    // Bullet's height leaves out the caps: height 2 and radius 0.5 at scale 1 give 1. A capsule
    // shorter than its two caps becomes a sphere.
    float cyl = std::max(0.0f, height * along - 2.0f * r);
    if (axis == 0) return std::make_unique<btCapsuleShapeX>(r, cyl);
    if (axis == 2) return std::make_unique<btCapsuleShapeZ>(r, cyl);
    return std::make_unique<btCapsuleShape>(r, cyl);
}

uint64_t CapsuleCollider::ShapeKey() const {
    return Mix(Mix(Mix(BaseKey(*this), radius), height), static_cast<float>(direction));
}

}  // namespace swish
