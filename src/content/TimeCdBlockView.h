#pragma once

#include "platform/engine/Math.h"

namespace swish {

class GameObject;
class Text;
class TimeCdBlock;

// The time block of the level's play UI: "TIME" over minutes and seconds.
class TimeCdBlockView {
public:
    struct Made {
        GameObject* root = nullptr;  // carries TimeCdBlock and its AudioSource
        TimeCdBlock* block = nullptr;
        Text* minute = nullptr;
        Text* second = nullptr;
    };

    // The block (280 x 130) under parent at pos, showing "01:00".
    static Made Build(GameObject* parent, Vector2 pos);
};

}  // namespace swish
