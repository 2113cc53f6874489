#pragma once
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace swish {

class GameObject;

// On a full-screen panel layer: while the layer shows, the play controls
// under its shade are hidden (a dimmed pause button must not peek out
// behind a result); when it closes, those it hid come back.
class PanelCover : public Component {
public:
    std::vector<Ref<GameObject>> covered;

    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<Ref<GameObject>> hidden_;
};

}  // namespace swish
