#pragma once
#include <functional>
#include <string>

namespace swish {

class GameObject;
class LevelFailPanel;
class LevelRevivePanel;
class LevelWinHint;
class PanelLevelComplete;
class RevivePanelSingle;
class Text;

// The level mode's panels around a play, on a canvas above the play canvas:
// the completion panel, the revive panel, the win caption, the fail panel,
// the pause panel. Every panel starts hidden; each button runs the action
// given for it.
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

    struct Complete {
        GameObject* root = nullptr;  // the controller's winPanel
        PanelLevelComplete* panel = nullptr;
        Text* stageText = nullptr;  // "Stage 3-2", filled by the panel when it opens
        GameObject* nextButton = nullptr;
        GameObject* restartButton = nullptr;
        GameObject* homeButton = nullptr;
    };
    struct Revive {
        GameObject* root = nullptr;  // the controller's revivePanel
        LevelRevivePanel* panel = nullptr;
        RevivePanelSingle* chances = nullptr;  // chances left, ad-loading tip
        // What a revive gives, shown by the controller per limit; the
        // texts are theirs to change ("+2 balls" in a dunk level).
        GameObject* reviveTextBall = nullptr;
        GameObject* reviveTextTime = nullptr;
        Text* ballText = nullptr;  // "+3 balls"
        Text* timeText = nullptr;  // "+14 s"
        GameObject* gemButton = nullptr;
        GameObject* adButton = nullptr;
        GameObject* giveUpButton = nullptr;
    };
    struct WinHint {
        GameObject* root = nullptr;
        LevelWinHint* hint = nullptr;  // the controller's winHint
        Text* text = nullptr;
    };
    struct Fail {
        GameObject* root = nullptr;  // the controller's failPanel
        LevelFailPanel* panel = nullptr;
        Text* stageText = nullptr;  // filled by the panel when it opens
        GameObject* restartButton = nullptr;
        GameObject* homeButton = nullptr;
    };
    struct Pause {
        GameObject* root = nullptr;  // the controller's pausePanel
        GameObject* continueButton = nullptr;
        GameObject* quitButton = nullptr;
    };
    struct Panels {
        GameObject* canvas = nullptr;
        Complete complete;
        Revive revive;
        WinHint winHint;
        Fail fail;
        Pause pause;
    };

    // A root canvas for the panels, above the play canvas and below dialogs.
    static GameObject* MakeCanvas();
    // Builds every panel on canvas (1080 x 1920 units); a null canvas gets
    // one from MakeCanvas().
    static Panels Build(GameObject* canvas, const Actions& actions, const Texts& texts);
    static Panels Build(GameObject* canvas, const Actions& actions);
};

}  // namespace swish
