#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace swish {

class RectTransform;
class Slider;

// The older modes' settings panel: its sliders show the music and sound
// switches when it opens (the overlays' switches move them).
class BSKSettingController : public Component {
public:
    Ref<Slider> musicBar, audioBar;
    Ref<RectTransform> rect;

    void Start() override;
    void OnEnable() override;

private:
    void ShowSwitches();
};

}  // namespace swish
