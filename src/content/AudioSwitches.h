#pragma once
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace swish {

class BSKUIManager;
class GameObject;

// The music and sound switches of a pause panel: two square buttons, blue
// while on and grey while off, that flip the game's switches.
class AudioSwitches {
public:
    // The pair centred at `pos` under `parent` (music left, sound right).
    static void Make(GameObject* parent, Vector2 pos, Ref<BSKUIManager> manager);
};

}  // namespace swish
