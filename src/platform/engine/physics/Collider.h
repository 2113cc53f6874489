#pragma once
#include <cstdint>
#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/physics/PhysicMaterial.h"

class btCollisionObject;
class btCollisionShape;

namespace swish {

class RigidBody;
class PhysicsWorld;

// Base of the collider components. The fields may be changed at any time;
// the world picks changes up before its next step or query.
//
// A solid collider on an object with a RigidBody (or under one) is part of
// that body. Any other collider is static and follows its object's world
// transform when code moves it (moving baskets, a dragged machine). A trigger
// is always its own volume, following its object (or its body).
class Collider : public Component {
public:
    Collider();
    ~Collider() override;

    bool isTrigger = false;
    PhysicMaterial material;
    Vector3 center;  // local offset of the shape from the object's origin

    // The body this collider moves with (on this object or an ancestor).
    RigidBody* attachedRigidbody() const;
    // World-space centre of the shape, with the pose physics has for it now.
    Vector3 worldCenter() const;

    void OnEnable() override;
    void OnDisable() override;

    // Builds the shape (centred on the collider's origin) scaled by
    // lossyScale.
    virtual std::unique_ptr<btCollisionShape> BuildShape(Vector3 lossyScale) const = 0;
    // Shape parameters packed for change detection.
    virtual uint64_t ShapeKey() const = 0;

    // Physics-internal state (defined in PhysicsInternal.h).
    struct Bullet;
    Bullet& bullet() const { return *bt_; }

private:
    std::unique_ptr<Bullet> bt_;
};

class SphereCollider : public Collider {
public:
    float radius = 0.5f;
    // Radius in world units: scaled by the largest axis of the object's scale.
    float worldRadius() const;

    std::unique_ptr<btCollisionShape> BuildShape(Vector3 lossyScale) const override;
    uint64_t ShapeKey() const override;
};

class BoxCollider : public Collider {
public:
    Vector3 size = Vector3::one();

    std::unique_ptr<btCollisionShape> BuildShape(Vector3 lossyScale) const override;
    uint64_t ShapeKey() const override;
};

class CapsuleCollider : public Collider {
public:
    float radius = 0.5f;
    float height = 2.0f;  // end to end, caps included
    int direction = 1;    // axis: 0 = x, 1 = y, 2 = z

    std::unique_ptr<btCollisionShape> BuildShape(Vector3 lossyScale) const override;
    uint64_t ShapeKey() const override;
};

}  // namespace swish
