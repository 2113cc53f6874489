#pragma once
#include <functional>

namespace swish {

class GameObject;

// The pause layer of the arcade and time attack modes: continue, end the
// game, music and sound switches.
class BSKPauseLayerView {
public:
    struct Made {
        GameObject* layer = nullptr;  // hidden; carries BSKPauseLayer
        GameObject* continueButton = nullptr;
        GameObject* quitButton = nullptr;
    };

    // ui: the object carrying the BSKUIManager; quitEarly: the mode's
    // TouchQuitEarly, after the layer's own quit.
    static Made Build(GameObject* canvas, GameObject* ui, const std::function<void()>& quitEarly);
};

}  // namespace swish
