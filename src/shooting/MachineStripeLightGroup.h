#pragma once
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace swish {

// A strip of lights that flash one after another while runLight is set.
class MachineStripeLightGroup : public Component {
public:
    std::vector<Ref<GameObject>> lights;  // each with a child "ParticleSystem"
    std::vector<Color> colors;
    bool runLight = true;

    static constexpr float kStepSeconds = 0.3f;

    void Start() override;

private:
    Routine Chase();
};

}  // namespace swish
