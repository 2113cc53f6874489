#pragma once
#include <functional>

namespace swish {

class GameObject;

// The revive layer of the arcade and time attack modes: what a revive
// gives, the time left to take it, revive and give up.
class BSKReviveLayerView {
public:
    struct Texts {
        const char* overTitle = "";    // title
        const char* reviveOffer = "";  // what a revive gives
    };
    struct Actions {
        std::function<void()> revive;  // after the layer's own PressRevive
        std::function<void()> giveUp;
    };
    struct Made {
        GameObject* layer = nullptr;  // hidden; carries BSKReviveLayer
        GameObject* reviveButton = nullptr;
        GameObject* giveUpButton = nullptr;
    };

    static Made Build(GameObject* canvas, const Texts& texts, const Actions& actions);
};

}  // namespace swish
