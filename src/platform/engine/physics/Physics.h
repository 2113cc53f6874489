#pragma once
#include <cstdint>
#include <limits>
#include <optional>

#include "platform/engine/Math.h"
#include "platform/engine/physics/PhysicsSettings.h"

namespace swish {

class Collider;
class GameObject;
class RigidBody;
class Transform;

enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

// First thing a ray met. The pointers are valid for the current call only.
struct RaycastHit {
    Collider* collider = nullptr;
    GameObject* gameObject = nullptr;
    RigidBody* rigidbody = nullptr;
    Transform* transform = nullptr;
    Vector3 point;
    Vector3 normal;
    float distance = 0;
};

// Queries and world-wide settings of the physics world of the running
// Engine. Settings live for the process (reset with each new Engine).
class Physics {
public:
    static constexpr int kAllLayers = -1;
    // Every layer but "Ignore Raycast" (2), the mask of a plain raycast.
    static constexpr int kDefaultRaycastLayers = ~(1 << PhysicsSettings::kIgnoreRaycastLayer);
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    // True and fills hit with the nearest collider on a layer of layerMask
    // along the ray, within maxDistance.
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity,
                        int layerMask = kDefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance = kInfinity,
                                             int layerMask = kDefaultRaycastLayers);

    static Vector3 gravity();
    static void SetGravity(Vector3 g);
    // Whether raycasts hit triggers when asked with UseGlobal (true, as Unity).
    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool on);

    // Layer collision matrix (symmetric; every pair collides by default).
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);
    // Bit mask of the layers that layer collides with.
    static uint32_t LayerCollisionMask(int layer);
    // Bumped on every change of the matrix.
    static uint64_t matrixVersion();
};

}  // namespace swish
