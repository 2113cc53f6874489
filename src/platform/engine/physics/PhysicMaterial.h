#pragma once
#include <string>

#include "platform/engine/physics/PhysicsSettings.h"

namespace swish {

// How two colliders' values mix at a contact. When the two colliders ask for
// different rules the later one in this list wins (Maximum over Multiply over
// Minimum over Average), as in Unity.
enum class PhysicMaterialCombine { Average = 0, Minimum = 1, Multiply = 2, Maximum = 3 };

// Surface properties of a collider (held by value on each collider).
struct PhysicMaterial {
    std::string name;
    float bounciness = PhysicsSettings::kDefaultBounciness;  // 0..1
    float dynamicFriction = PhysicsSettings::kDefaultFriction;
    float staticFriction = PhysicsSettings::kDefaultFriction;
    PhysicMaterialCombine frictionCombine = PhysicMaterialCombine::Average;
    PhysicMaterialCombine bounceCombine = PhysicMaterialCombine::Average;

    static float Combine(float a, PhysicMaterialCombine ma, float b, PhysicMaterialCombine mb);
};

}  // namespace swish
