#pragma once
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace swish {

// The scene-wide effect catalogue, one per process. Fields are template names.
class EffectController : public Component {
public:
    static Ref<EffectController> instance;

    std::string clearGoalEffect;  // particle burst at a clean goal
    std::string comboEffect;      // particles while a combo runs
    std::string ballFire;         // flames on every ball

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace swish
