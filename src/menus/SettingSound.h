#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace swish {

class Slider;

// The effects volume slider; every change is kept under "sound_vol".
class SettingSound : public Component {
public:
    static constexpr const char* kKey = "sound_vol";
    Ref<Slider> slider;

    void Awake() override;
    void Start() override;
    void OnValueChange(float v);
};

}  // namespace swish
