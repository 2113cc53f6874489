#pragma once
#include <functional>

#include "content/PanelGetBoosterView.h"
#include "content/PanelLevelStartView.h"
#include "content/PanelLevelTargetView.h"

namespace swish {

class GameObject;

// The level mode's start, target and booster panels together on a canvas
// of 1080 x 1920 units, each laid out by its own view; the start and target
// panels open the booster panel. The scene binds the actions to its level
// controller.
class LevelStartPanels {
public:
    struct Actions {
        std::function<void()> play;          // start panel's Play: ChooseStart, then StartPanelPlay
        std::function<void()> closeStart;    // start panel's close, or a tap outside its box
        std::function<void()> closeTarget;   // target panel's Continue: TargetPanelPlay
        std::function<void()> closeBooster;  // after the booster panel's close: ClosePanelGetBooster
    };
    struct Panels {
        PanelLevelStartView::Made start;
        PanelLevelTargetView::Made target;
        PanelGetBoosterView::Made booster;  // one for both panels, drawn above them
    };

    // The templates of the panels' rows (booster button, target lines, pack entry).
    static void RegisterTemplates();
    // Registers the templates when needed and builds the three panels under
    // the canvas, all hidden, the booster panel last (on top).
    static Panels Build(GameObject* canvas, const Actions& actions);
};

}  // namespace swish
