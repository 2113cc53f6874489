#pragma once
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace swish {

// What a goal or a miss announces. A fresh copy per announcement; handlers
// may keep it.
struct BallResultData {
    Ref<GameObject> ball;
    Ref<GameObject> ring;  // the basket left through "trigger2"; empty for a miss
    bool clear = false;
};

}  // namespace swish
