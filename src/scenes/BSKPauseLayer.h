#pragma once
#include "platform/engine/Component.h"

namespace swish {

// The pause layer: pauses the game while shown.
class BSKPauseLayer : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;
    void ContinueGame();
    void TouchQuit();
};

}  // namespace swish
