#pragma once
#include "platform/engine/Component.h"

namespace swish {

// The older modes' loading screen: a second, then the chosen mode's scene.
class BSKLoadingController : public Component {
public:
    static constexpr float kWaitSeconds = 1;
    static constexpr const char* kTimeScene = "GameTime";
    static constexpr const char* kEndlessScene = "GameEndless";

    void Start() override;

private:
    Routine LoadMode();
};

}  // namespace swish
