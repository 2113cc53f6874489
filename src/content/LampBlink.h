#pragma once
#include "platform/engine/Component.h"

namespace swish {

// Blinks the renderers below its object while it is shown (real time, so
// it also blinks while the game is paused).
class LampBlink : public Component {
public:
    float period = 0.6f;  // seconds of real time for one on-off cycle

    void OnEnable() override;
    void Update() override;

private:
    void Show(bool on);
    float t_ = 0;
};

}  // namespace swish
