#pragma once
#include <functional>

namespace swish {

class GameObject;
class PanelLevelComplete;
class Text;

// The level's completion panel: the stars, the score and its bonuses, the
// gems earned flying to the purse under it, next, home and retry.
class PanelLevelCompleteView {
public:
    struct Actions {
        std::function<void()> next, restart, home;
    };
    struct Made {
        GameObject* root = nullptr;  // the controller's winPanel
        PanelLevelComplete* panel = nullptr;
        Text* stageText = nullptr;  // "Stage 3-2", filled by the panel when it opens
        GameObject* nextButton = nullptr;
        GameObject* restartButton = nullptr;
        GameObject* homeButton = nullptr;
    };

    // Hidden, under canvas (1080 x 1920 units).
    static Made Build(GameObject* canvas, const Actions& a);
};

}  // namespace swish
