#pragma once
#include "platform/engine/Math.h"

namespace swish {

class GameObject;

// The player's end of a shooting scene: one tray where every ball at rest
// lies in sight, in the fold between a gentle slope from the laying-out
// slots and the short rise of "wall_front"; the ramp from the machine's
// floor comes down into that fold, so thrown balls return to the same row.
// "PlayZone" covers the machine's floor and the ramp; the "deadZone"
// volumes surround the play area.
class ShootingTray {
public:
    static constexpr float kNearZ = -0.7f;   // near end of the slope under the laying-out slots
    static constexpr float kNearY = 2.72f;   // (slot balls at y 3 drop a little onto it)
    static constexpr float kFoldZ = 3.6f;    // the fold where balls come to rest
    static constexpr float kFoldY = 1.72f;   // its surface
    static constexpr float kTroughHalf = 0.32f;  // the trough's sides rise 40 degrees over this
    static constexpr float kTroughDepth = 0.27f;
    static constexpr float kRiseZ = 4.45f;   // top of wall_front, where the tagged ramp begins
    static constexpr float kRiseY = 2.08f;
    static constexpr float kHalfWidth = 1.56f;  // inner half width: six balls side by side, all in view
    static constexpr int kRestSpots = 6;
    static constexpr float kTiltDegrees = 6.0f;  // the bed leans left: balls line up from that wall

    // Centre of the i-th resting place along the fold (0 = left).
    static Vector3 RestSpot(int i);
    static GameObject* Build(GameObject* parent);
};

}  // namespace swish
