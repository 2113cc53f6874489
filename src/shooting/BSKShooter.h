#pragma once
#include <cstdint>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"

namespace swish {

// The ball factory shared by every shooter and the game controller.
class BSKShooter {
public:
    // Next ball id; starts at 1 and is never reset while the process lives.
    static int32_t ballId;

    // A new ball from the named ball template: fresh id, detached, layer 8,
    // random orientation, scaled to unitScale, dynamic, with its flames.
    static GameObject* createBall(const std::string& templateName);
    static Quaternion GetRandomRot();
};

}  // namespace swish
