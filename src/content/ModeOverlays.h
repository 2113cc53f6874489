#pragma once
#include <functional>

namespace swish {

class GameObject;

// The UI of the arcade and time attack scenes put together: the in-play
// controls (pause button) on the play canvas, and the count-down, pause,
// revive and result layers on a canvas of their own above it, each laid out
// by its own view and bound to the mode through the actions given.
class ModeOverlays {
public:
    // What the buttons ask of the mode controller of the scene.
    struct Actions {
        std::function<void()> revive;     // the mode's PressReviveButton
        std::function<void()> giveUp;     // the mode's PressGiveupButton
        std::function<void()> quitEarly;  // the mode's TouchQuitEarly
        std::function<void()> home;       // leave the mode
    };
    struct Texts {
        const char* target = "";       // line under the count-down
        const char* overTitle = "";    // revive layer title
        const char* reviveOffer = "";  // what a revive gives
    };
    struct Layers {
        GameObject* opNode = nullptr;  // in-play controls
        GameObject* pauseButton = nullptr;
        GameObject* countDown = nullptr;
        GameObject* pause = nullptr;
        GameObject* revive = nullptr;
        GameObject* over = nullptr;
        GameObject* continueButton = nullptr;
        GameObject* quitButton = nullptr;
        GameObject* reviveButton = nullptr;
        GameObject* giveUpButton = nullptr;
        GameObject* doubleButton = nullptr;
        GameObject* homeButton = nullptr;
        GameObject* replayButton = nullptr;
    };

    static constexpr int kLayersSorting = 20;  // above the play canvas (10), below dialogs (50)

    static Layers Build(GameObject* playCanvas, const Texts& texts, const Actions& actions);
};

}  // namespace swish
