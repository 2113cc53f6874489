#pragma once
#include <functional>
#include <string>

namespace swish {

class BallsCountBlock;
class GameObject;
class RectTransform;
class Image;
class Text;
class TimeCdBlock;

// The in-play UI of a level on the play canvas, in one row along the top
// beside the machine's score: the pause button, the target with its
// progress bar (a press opens the target panel), the time or the misses
// left, and the "+N" of the last goal under the row's left end.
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
        GameObject* scoreBlock = nullptr;  // the target button itself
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
    // A strip along the top edge of its parent, `top` below the edge.
    static RectTransform* TopStrip(const std::string& name, GameObject* parent, float top, float height);
};

}  // namespace swish
