#pragma once
#include <vector>

#include "platform/engine/Ref.h"

namespace swish {

class SphereCollider;
class Cloth;

// The balls' sphere colliders handed to the cloth nets so that flying balls
// push them. Fixed size per owner: 100 (game controller), 10 (button
// shooter), 5 (dunker, reverse shooter).
class NetColliderTable {
public:
    explicit NetColliderTable(int size = 0) : slots_(static_cast<size_t>(size)) {}
    // Puts the collider in the first slot that is empty or whose collider's
    // object is no longer active; false (nothing changed) when all are live.
    bool Register(SphereCollider* collider);
    // Hands the live colliders to a net cloth.
    void ApplyTo(Cloth* cloth) const;
    int size() const { return static_cast<int>(slots_.size()); }
    SphereCollider* slot(int i) const { return slots_[static_cast<size_t>(i)].get(); }

private:
    std::vector<Ref<SphereCollider>> slots_;
};

}  // namespace swish
