#pragma once
#include <string>
#include <vector>

#include "platform/engine/Math.h"

namespace swish {

class Collider;
class GameObject;
class RigidBody;
class Transform;

struct ContactPoint {
    Vector3 point;       // world position
    Vector3 normal;      // world, pointing from the other collider towards this one
    float separation = 0;  // negative when penetrating
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

// What OnCollisionEnter receives, seen from the receiving object: everything
// names the OTHER side. The pointers are valid for the duration of the call
// only (hold a Ref to keep one).
struct Collision {
    Collider* collider = nullptr;
    GameObject* gameObject = nullptr;
    RigidBody* rigidbody = nullptr;   // nullptr for a static collider
    Transform* transform = nullptr;
    // Velocity of the other side relative to this one just before impact
    // (units/s); its magnitude is the impact speed.
    Vector3 relativeVelocity;
    std::vector<ContactPoint> contacts;

    const std::string& name() const;  // the other object's name
    const std::string& tag() const;   // the other object's tag
    bool CompareTag(const std::string& t) const { return tag() == t; }
};

}  // namespace swish
