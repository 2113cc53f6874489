#pragma once
#include <functional>

namespace swish {

class GameObject;

// The level's pause panel ("LevelPausePanel", shown and hidden by the level
// controller): continue, end the stage, music and sound switches.
class LevelPausePanelView {
public:
    struct Actions {
        std::function<void()> pauseContinue, pauseQuit;  // quit: the controller's quitEarly
    };
    struct Made {
        GameObject* root = nullptr;  // the controller's pausePanel
        GameObject* continueButton = nullptr;
        GameObject* quitButton = nullptr;
    };

    // Hidden, under canvas (1080 x 1920 units); the switches act through the
    // canvas's BSKUIManager, added when missing.
    static Made Build(GameObject* canvas, const Actions& a);
};

}  // namespace swish
