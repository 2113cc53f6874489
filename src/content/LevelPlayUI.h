#pragma once
#include <functional>

namespace swish {

class BallsCountBlock;
class GameObject;
class Image;
class Text;
class TimeCdBlock;

// The in-play UI of a level on the play canvas: the score block with its
// progress bar towards the target, the time block or the misses left, the
// "+N" of the last goal, and the pause and target buttons.
class LevelPlayUI {
public:
    struct Actions {
        std::function<void()> pause;   // the game controller's pause
        std::function<void()> target;  // the level controller's target panel
    };
    struct Made {
        GameObject* stageUI = nullptr;  // everything below
        GameObject* opNode = nullptr;   // the buttons
        GameObject* hud = nullptr;      // the blocks: shown during play only
        GameObject* pauseButton = nullptr;
        GameObject* targetButton = nullptr;
        GameObject* scoreBlock = nullptr;
        Text* scoreTxt = nullptr;
        Text* targetTxt = nullptr;   // what the bar counts towards
        Image* scoreTargetProgress = nullptr;
        GameObject* scoreTargetComplete = nullptr;
        TimeCdBlock* timeCdBlock = nullptr;
        BallsCountBlock* ballCountBlock = nullptr;
        Text* ballsCountTxt = nullptr;
        Text* plusScoreTxt = nullptr;
    };
    static Made Build(GameObject* playCanvas, const Actions& actions);
};

}  // namespace swish
