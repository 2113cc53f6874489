#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace swish {

// Each time its layer opens, the panel box grows from a little smaller past
// its size and settles, on real time so it also moves while play is paused.
class PanelPopIn : public Component {
public:
    Ref<GameObject> box;
    float from = 0.86f;
    float duration = 0.3f;

    void OnEnable() override;
};

}  // namespace swish
