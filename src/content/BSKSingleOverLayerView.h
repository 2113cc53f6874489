#pragma once
#include <functional>

namespace swish {

class GameObject;

// The result layer of the arcade and time attack modes: score, best and
// shot figures, the coins and their doubling, home and replay.
class BSKSingleOverLayerView {
public:
    struct Made {
        GameObject* layer = nullptr;  // hidden; carries BSKSingleOverLayer
        GameObject* doubleButton = nullptr;
        GameObject* homeButton = nullptr;
        GameObject* replayButton = nullptr;
    };

    // ui: the object carrying the BSKUIManager (replay); home: leave the mode.
    static Made Build(GameObject* canvas, GameObject* ui, const std::function<void()>& home);
};

}  // namespace swish
