#pragma once
#include "platform/engine/Math.h"

namespace swish {

class GameObject;

// The player's end of a shooting scene: the ball rack ("wall_front" at its
// front) where the six balls are laid out at rest, the catch shelf in front
// of it where thrown balls come back, the untagged ramp from the machine's
// floor down to that shelf, "PlayZone" over the floor and ramp, and the
// "deadZone" volumes round the play area.
class ShootingTray {
public:
    static constexpr float kRackTop = 2.75f;     // tray slots rest at y 3 with ball radius 0.25
    static constexpr float kShelfZ = 4.85f;      // where the returning balls settle
    static constexpr float kShelfY = 1.62f;      // lowest point of the shelf
    static constexpr float kLipZ = 4.42f;        // past the held ball (its far side is at 4.32)
    static constexpr float kHalfWidth = 2.3f;

    static GameObject* Build(GameObject* parent);
};

}  // namespace swish
