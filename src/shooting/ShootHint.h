#pragma once
#include "platform/engine/Math.h"

namespace swish {

// The launch solver of the lobbed balls: the velocity that sends a ball from
// startPos up to heightOverRing above ringPos and down onto it.
class ShootHint {
public:
    // (h, v, 0): h the horizontal speed along start -> target, v the upward
    // speed. A negative heightOverRing asks for the default apex. Gravity and
    // unitScale are the physics world's and the catalogue's unless given.
    static Vector3 hintForce(Vector3 startPos, Vector3 ringPos, float heightOverRing);
    static Vector3 hintForce(Vector3 startPos, Vector3 ringPos, float heightOverRing, float gravity, float unitScale);
};

}  // namespace swish
