#pragma once
#include <functional>
#include <string>

#include "content/LevelFailPanelView.h"
#include "content/LevelPausePanelView.h"
#include "content/LevelRevivePanelView.h"
#include "content/LevelWinHintView.h"
#include "content/PanelLevelCompleteView.h"

namespace swish {

class GameObject;

// The level mode's panels around a play, on a canvas above the play canvas:
// the completion panel, the revive panel, the win caption, the fail panel,
// the pause panel, each laid out by its own view. Every panel starts
// hidden; each button runs the action given for it.
class LevelResultPanels {
public:
    struct Actions {
        std::function<void()> next, restart, home;               // completion and fail panels
        std::function<void()> reviveGem, reviveAd, giveUp;       // revive panel
        std::function<void()> pauseContinue, pauseQuit;          // pause panel (quit: the controller's quitEarly)
    };
    struct Texts {
        std::string winCaption = "STAGE CLEAR!";
    };

    struct Panels {
        GameObject* canvas = nullptr;
        PanelLevelCompleteView::Made complete;
        LevelRevivePanelView::Made revive;
        LevelWinHintView::Made winHint;
        LevelFailPanelView::Made fail;
        LevelPausePanelView::Made pause;
    };

    // A root canvas for the panels, above the play canvas and below dialogs.
    static GameObject* MakeCanvas();
    // Builds every panel on canvas (1080 x 1920 units); a null canvas gets
    // one from MakeCanvas().
    static Panels Build(GameObject* canvas, const Actions& actions, const Texts& texts);
    static Panels Build(GameObject* canvas, const Actions& actions);
};

}  // namespace swish
