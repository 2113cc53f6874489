#pragma once
// Bullet-side state of the physics components, shared by the physics
// sources only (nothing outside this folder includes it).
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/physics/RigidBody.h"

namespace swish {

class PhysicsWorld;

inline btVector3 ToBt(Vector3 v) { return btVector3(v.x, v.y, v.z); }
inline Vector3 FromBt(const btVector3& v) { return Vector3(v.x(), v.y(), v.z()); }
inline btQuaternion ToBt(Quaternion q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline Quaternion FromBt(const btQuaternion& q) { return Quaternion(q.x(), q.y(), q.z(), q.w()); }

// The layer matrix as Bullet's broadphase sees it: each side's group in the
// other's mask.
inline bool LayersMeet(const btBroadphaseProxy* p0, const btBroadphaseProxy* p1) {
    return (p0->m_collisionFilterGroup & p1->m_collisionFilterMask) &&
           (p1->m_collisionFilterGroup & p0->m_collisionFilterMask);
}

// What a btCollisionObject's user pointer is.
enum PhysicsObjectKind : int { kKindCollider = 1, kKindBody = 2 };
// Pair-filter flags kept in userIndex3.
enum PhysicsFilterFlag : int { kFlagDynamic = 1, kFlagTrigger = 2, kFlagHasBody = 4 };

struct Collider::Bullet {
    PhysicsWorld* world = nullptr;        // registered with this world
    std::unique_ptr<btCollisionShape> shape;
    // Own object for a static collider or a trigger; none for a solid part
    // of a body.
    std::unique_ptr<btCollisionObject> object;
    RigidBody* body = nullptr;            // solid part of this body
    RigidBody* triggerBody = nullptr;     // trigger carried by this body
    btTransform offset = btTransform::getIdentity();  // pose in the body's frame
    int childIndex = -1;                  // in the body's compound, or -1
    bool inWorld = false;
    bool dirty = true;
    // What the Bullet side was built from, for change detection.
    bool trigger = false;
    uint64_t key = 0;
    int layer = -1;
    Vector3 scale;
    uint64_t version = ~0ull;
};

struct RigidBody::Bullet {
    PhysicsWorld* world = nullptr;
    btEmptyShape empty;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> body;
    std::vector<Collider*> parts;  // solid colliders, in compound child order
    bool inWorld = false;
    bool dirty = true;
    int layer = -1;
    uint64_t version = ~0ull;
    float minExtent = 0;           // smallest half extent of the shape (units)

    // Continuous forces of the coming fixed step (world frame).
    btVector3 force{0, 0, 0};
    btVector3 torque{0, 0, 0};
    btVector3 accel{0, 0, 0};
    btVector3 angularAccel{0, 0, 0};
    // Torque impulse asked while the body waits for its shape (its inertia
    // is not known yet); applied at the start of the next step.
    btVector3 angularImpulse{0, 0, 0};

    // Kinematic motion of the coming step, from the pose at its start.
    bool kinMoving = false;
    bool kinWriteBack = false;
    btTransform kinFrom = btTransform::getIdentity();
    btTransform kinTo = btTransform::getIdentity();
    // MovePosition/MoveRotation asked before the step.
    bool movePos = false, moveRot = false;
    Vector3 movePosition;
    Quaternion moveRotation;

    btVector3 preVelocity{0, 0, 0};  // linear velocity before the substep

    // Drawing: the pose at the start and at the end of the last fixed step,
    // and the Transform's version as that step left it (a later change is
    // code moving the body).
    bool drawn = false;
    btTransform drawFrom = btTransform::getIdentity();
    btTransform drawTo = btTransform::getIdentity();
    uint64_t drawVersion = ~0ull;
};

}  // namespace swish
