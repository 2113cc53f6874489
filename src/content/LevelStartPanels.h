#pragma once
#include <functional>

#include "platform/engine/Math.h"

namespace swish {

class Button;
class GameObject;
class LevelStartBonusTargets;
class LevelStartTargets;
class PanelGetBooster;
class PanelLevelStart;
class PanelLevelTarget;
class Text;
class TimeCdBlock;

// The level mode's start panel, target panel and booster panel, and the
// time block of its play UI, on a canvas of 1080 x 1920 units. The buttons
// run the panels' own components and the actions given; the scene binds
// the actions to its level controller.
class LevelStartPanels {
public:
    // Template names the panels' components make their rows from.
    static constexpr const char* kBoosterTemplate = "level_booster";
    static constexpr const char* kTargetTemplate = "level_target_item";
    static constexpr const char* kBonusTemplate = "level_bonus_target_item";
    static constexpr const char* kPackTemplate = "booster_pack_item";

    struct Actions {
        std::function<void()> play;          // start panel's Play: ChooseStart, then StartPanelPlay
        std::function<void()> closeStart;    // start panel's close, or a tap outside its box
        std::function<void()> closeTarget;   // target panel's Continue: TargetPanelPlay
        std::function<void()> closeBooster;  // after the booster panel's close: ClosePanelGetBooster
    };
    struct StartPanel {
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
    struct TargetPanel {
        GameObject* root = nullptr;  // hidden
        PanelLevelTarget* panel = nullptr;
        Text* title = nullptr;  // levelTargetPanel
        LevelStartTargets* targets = nullptr;
        LevelStartBonusTargets* bonus = nullptr;
        GameObject* nodeBoosters = nullptr;
        Button* continueButton = nullptr;
    };
    struct BoosterPanel {
        GameObject* root = nullptr;  // hidden; PanelGetBooster sits on it
        PanelGetBooster* panel = nullptr;
        GameObject* itemsNode = nullptr;
        Button* watchAdButton = nullptr;
        Button* closeButton = nullptr;
        GameObject* loadingHint = nullptr;
    };
    struct Panels {
        StartPanel start;
        TargetPanel target;
        BoosterPanel booster;  // one for both panels, drawn above them
    };
    struct TimeBlock {
        GameObject* root = nullptr;  // carries TimeCdBlock and its AudioSource
        TimeCdBlock* block = nullptr;
        Text* minute = nullptr;
        Text* second = nullptr;
    };

    // The templates of the rows (booster button, target lines, pack entry).
    static void RegisterTemplates();
    // Registers the templates when needed and builds the three panels under
    // the canvas, all hidden, the booster panel last (on top).
    static Panels Build(GameObject* canvas, const Actions& actions);
    // The time block (280 x 130) under parent at pos, showing "01:00".
    static TimeBlock MakeTimeBlock(GameObject* parent, Vector2 pos);
};

}  // namespace swish
