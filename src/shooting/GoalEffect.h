#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace swish {

// The combo sprite near the basket.
class GoalEffect : public Component {
public:
    Ref<GameObject> spCombo;  // an image with an animator
    // Shows the combo picture for num >= 2 and plays "Combo".
    void PlayCombo(int num);
};

}  // namespace swish
