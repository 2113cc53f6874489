/*
 * Keeps the process-wide physics settings and passes raycasts on to the current PhysicsWorld. The
 * setters only store values: the world compares gravity and the matrix version with its own copies
 * in Sync, so a change takes effect at its next step or query.
 */
#include "platform/engine/physics/Physics.h"

#include <cassert>

#include "platform/engine/Engine.h"
#include "platform/engine/ProcessState.h"
#include "platform/engine/physics/PhysicsWorld.h"

namespace swish {

namespace {

struct Settings {
    Vector3 gravity = PhysicsSettings::kGravity;
    bool hitTriggers = true;
    uint32_t matrix[PhysicsSettings::kLayerCount];
    // Starts above the 0 a new PhysicsWorld holds, so that world's first Sync already sees a
    // changed matrix.
    uint64_t version = 1;
    Settings() { for (auto& m : matrix) m = 0xffffffffu; }
};
Settings g_settings;
ProcessStateRegistrar g_reset([] { g_settings = Settings(); });

bool ValidLayer(int l) { return l >= 0 && l < PhysicsSettings::kLayerCount; }

}  // namespace

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    // Without an Engine there is nothing to own a world, so this must come before Ensure.
    if (!Engine::Exists()) return false;
    bool hitTriggers = triggers == QueryTriggerInteraction::Collide ||
                       (triggers == QueryTriggerInteraction::UseGlobal && g_settings.hitTriggers);
    return PhysicsWorld::Ensure().Raycast(ray, hit, maxDistance, layerMask, hitTriggers);
}

std::optional<RaycastHit> Physics::Raycast(const Ray& ray, float maxDistance, int layerMask) {
    RaycastHit hit;
    if (Raycast(ray, hit, maxDistance, layerMask, QueryTriggerInteraction::UseGlobal)) return hit;
    return std::nullopt;
}

Vector3 Physics::gravity() { return g_settings.gravity; }
void Physics::SetGravity(Vector3 g) { g_settings.gravity = g; }
bool Physics::queriesHitTriggers() { return g_settings.hitTriggers; }
void Physics::SetQueriesHitTriggers(bool on) { g_settings.hitTriggers = on; }

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
    assert(ValidLayer(a) && ValidLayer(b));
    if (!ValidLayer(a) || !ValidLayer(b)) return;
    if (ignore) {
        // Both rows change together because LayersMeet needs both directions: ignoring 3 and 5
        // clears bit 5 of row 3 and bit 3 of row 5.
        g_settings.matrix[a] &= ~(1u << b);
        g_settings.matrix[b] &= ~(1u << a);
    } else {
        g_settings.matrix[a] |= 1u << b;
        g_settings.matrix[b] |= 1u << a;
    }
    ++g_settings.version;
}

bool Physics::GetIgnoreLayerCollision(int a, int b) {
    if (!ValidLayer(a) || !ValidLayer(b)) return false;
    return (g_settings.matrix[a] & (1u << b)) == 0;
}

uint32_t Physics::LayerCollisionMask(int layer) {
    return ValidLayer(layer) ? g_settings.matrix[layer] : 0u;
}

uint64_t Physics::matrixVersion() { return g_settings.version; }

}  // namespace swish
