#pragma once
#include <functional>

namespace swish {

class Button;
class GameObject;
class LevelStartBonusTargets;
class LevelStartTargets;
class PanelLevelTarget;
class Text;

// The level's target panel on a canvas of 1080 x 1920 units: the progress
// on the targets and bonus stars, the boosters, Continue.
class PanelLevelTargetView {
public:
    struct Made {
        GameObject* root = nullptr;  // hidden
        PanelLevelTarget* panel = nullptr;
        Text* title = nullptr;  // levelTargetPanel
        LevelStartTargets* targets = nullptr;
        LevelStartBonusTargets* bonus = nullptr;
        GameObject* nodeBoosters = nullptr;
        Button* continueButton = nullptr;
    };

    // closeTarget: Continue (TargetPanelPlay). Needs the rows' templates
    // (LevelStartTargetsView::RegisterTemplates).
    static Made Build(GameObject* canvas, const std::function<void()>& closeTarget);
};

}  // namespace swish
