#pragma once
#include <cstdint>

#include "platform/engine/Component.h"

namespace swish {

// A level-wide collectable. The game controller places it and sets its
// code and points; the ball marks it (HIT) and a goal collects it. The
// marking by balls, the spin and the pulse come with the level mode's
// collectables; until then an item stays NORMAL.
class CollectItem : public Component {
public:
    enum class CollectItemState { NORMAL = 0, HIT = 1, COLLECTED = 2 };

    int32_t collectId = 0;  // also names its picture "Sprites/collects/" + code
    int32_t score = 1;      // points per scoring ball that touched it

    CollectItemState getItemState() const { return itemState; }
    bool isCollected() const { return itemState == CollectItemState::COLLECTED; }

protected:
    CollectItemState itemState = CollectItemState::NORMAL;
};

}  // namespace swish
