#pragma once
#include "platform/engine/Component.h"

namespace swish {

// The hidden, process-wide object that drives Tweens::Update once per frame.
class TweenRunner : public Component {
public:
    // Makes the runner object if there is none (kept across scene loads).
    static void Ensure();
    void Update() override;
};

}  // namespace swish
