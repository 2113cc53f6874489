/*
 * Mixes two colliders' surface values at a contact, letting the higher-ranked of their two rules
 * decide.
 */
#include "platform/engine/physics/PhysicMaterial.h"

#include <algorithm>

namespace swish {

float PhysicMaterial::Combine(float a, PhysicMaterialCombine ma, float b, PhysicMaterialCombine mb) {
    switch (std::max(ma, mb)) {
        case PhysicMaterialCombine::Minimum: return std::min(a, b);
        case PhysicMaterialCombine::Multiply: return a * b;
        case PhysicMaterialCombine::Maximum: return std::max(a, b);
        case PhysicMaterialCombine::Average: break;
    }
    // Friction 0.6 against 0.2 gives 0.4 here.
    return (a + b) * 0.5f;
}

}  // namespace swish
