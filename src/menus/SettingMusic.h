#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace swish {

class Slider;

// The music volume slider; every change is kept under "music_vol".
class SettingMusic : public Component {
public:
    static constexpr const char* kKey = "music_vol";
    Ref<Slider> slider;
    bool inited = false;

    void Awake() override;
    void Start() override;
    void OnValueChange(float v);
};

}  // namespace swish
