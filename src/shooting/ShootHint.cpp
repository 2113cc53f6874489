#include "shooting/ShootHint.h"

#include <algorithm>
#include <cmath>

#include "config/BSKGameConfig.h"
#include "platform/engine/physics/Physics.h"

namespace swish {

Vector3 ShootHint::hintForce(Vector3 startPos, Vector3 ringPos, float heightOverRing) {
    return hintForce(startPos, ringPos, heightOverRing, Physics::gravity().magnitude(), BSKGameConfig::unitScale);
}

Vector3 ShootHint::hintForce(Vector3 startPos, Vector3 ringPos, float heightOverRing, float g, float unitScale) {
    Vector3 dir{ringPos.x - startPos.x, 0, ringPos.z - startPos.z};
    const float len = dir.magnitude();
    dir = len > 1e-5f ? dir / len : Vector3::zero();
    // Aim a little beyond the centre: a ball dropping on the centre clips the front rim.
    Vector3 aim = ringPos + dir * (0.05f * unitScale);
    aim.y = ringPos.y;
    const float d = std::hypot(startPos.x - aim.x, startPos.z - aim.z);
    float h = heightOverRing >= 0 ? heightOverRing : static_cast<float>(std::max(2.0, 0.36 * static_cast<double>(d)));
    // The apex is never below the start: a start above it has no rise time.
    h = std::max(h, startPos.y - aim.y);
    if (g <= 0) return Vector3::zero();
    const float tUp = std::sqrt(std::max(0.0f, 2 * (aim.y - startPos.y + h) / g));
    const float tDown = std::sqrt(2 * h / g);
    const float t = tUp + tDown;
    return {t > 0 ? d / t : 0.0f, tUp * g, 0};
}

}  // namespace swish
