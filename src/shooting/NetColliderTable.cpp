/*
 * Tracks ball colliders in a fixed number of slots, reusing those of inactive balls, and passes
 * them to net cloths.
 */
#include "shooting/NetColliderTable.h"

#include "platform/engine/physics/Cloth.h"
#include "platform/engine/physics/Collider.h"

namespace swish {

bool NetColliderTable::Register(SphereCollider* collider) {
    for (auto& slot : slots_) {
        SphereCollider* cur = slot.get();
        if (!cur || !cur->gameObject()->activeInHierarchy()) {
            slot = collider;
            return true;
        }
    }
    return false;
}

void NetColliderTable::ApplyTo(Cloth* cloth) const {
    if (!cloth) return;
    std::vector<ClothSphereColliderPair> pairs;
    pairs.reserve(slots_.size());
    // Empty slots are passed on as null, so the cloth always receives as many pairs as there are
    // slots.
    for (auto& s : slots_) pairs.emplace_back(s.get());
    cloth->SetSphereColliders(std::move(pairs));
}

}  // namespace swish
