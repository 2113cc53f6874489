#pragma once
#include <functional>

namespace swish {

class GameObject;
class LevelRevivePanel;
class RevivePanelSingle;
class Text;

// The level's revive panel: what ran out, what a revive gives, the chances
// left, revive for gems or a video, give up.
class LevelRevivePanelView {
public:
    struct Actions {
        std::function<void()> reviveGem, reviveAd, giveUp;
    };
    struct Made {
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

    // Hidden, under canvas (1080 x 1920 units).
    static Made Build(GameObject* canvas, const Actions& a);
};

}  // namespace swish
