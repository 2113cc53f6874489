#pragma once
#include <functional>

namespace swish {

class Button;
class GameObject;
class LevelStartBonusTargets;
class LevelStartTargets;
class PanelLevelStart;
class Text;

// The level's start panel on a canvas of 1080 x 1920 units: the stage,
// its targets and bonus stars, the boosters to switch on, Play and close.
class PanelLevelStartView {
public:
    struct Actions {
        std::function<void()> play;        // ChooseStart, then StartPanelPlay
        std::function<void()> closeStart;  // its close, or a tap outside its box
    };
    struct Made {
        GameObject* root = nullptr;  // hidden; shade and box
        GameObject* box = nullptr;   // carries the Animator ("popup", "close")
        PanelLevelStart* panel = nullptr;
        Text* title = nullptr;  // "Stage 1-1", set by the controller (levelTextStart)
        LevelStartTargets* targets = nullptr;
        LevelStartBonusTargets* bonus = nullptr;
        GameObject* nodeBoosters = nullptr;
        Button* playButton = nullptr;
        Button* closeButton = nullptr;
    };

    // Needs the rows' templates (LevelStartTargetsView::RegisterTemplates).
    static Made Build(GameObject* canvas, const Actions& actions);
};

}  // namespace swish
