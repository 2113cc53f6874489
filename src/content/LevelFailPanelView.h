#pragma once
#include <functional>

namespace swish {

class GameObject;
class LevelFailPanel;
class Text;

// The level's fail panel: retry and home.
class LevelFailPanelView {
public:
    struct Actions {
        std::function<void()> restart, home;
    };
    struct Made {
        GameObject* root = nullptr;  // the controller's failPanel
        LevelFailPanel* panel = nullptr;
        Text* stageText = nullptr;  // filled by the panel when it opens
        GameObject* restartButton = nullptr;
        GameObject* homeButton = nullptr;
    };

    // Hidden, under canvas (1080 x 1920 units).
    static Made Build(GameObject* canvas, const Actions& a);
};

}  // namespace swish
