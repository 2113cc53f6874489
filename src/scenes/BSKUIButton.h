#pragma once
#include "platform/engine/Component.h"

namespace swish {

// The older modes' shoot button: press and hold to raise the power, let go
// to throw; a finger sliding off cancels.
class BSKUIButton : public Component {
public:
    void Awake() override;

    void shootBtnDown();
    void shootBtnUp();
    void shootBtnCancel();
};

}  // namespace swish
