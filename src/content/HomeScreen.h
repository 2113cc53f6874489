#pragma once
#include <functional>
#include <map>
#include <string>

namespace swish {

class GameObject;
class HomeAchievePanel;
class Image;
class MenuController;
class Text;

// The home screen over the level scene, on a 1080 x 1920 canvas: the top
// bar (avatar, name, gems with the free-gems button, coins, settings), the
// tab bar, the level view with Play and the single-mode buttons, the
// mini-game list, the achievements view, the leaderboards, the store and the
// profile (each over the bars, with its own way back), the locked panel and
// the coming-soon popup.
// The views shown first follow "last_ui" (the mini-game list when it is 13,
// else the level view).
class HomeScreen {
public:
    struct Actions {
        std::function<void()> play;  // the level view's Play
    };

    struct Made {
        GameObject* root = nullptr;  // the level controller's homeUI
        MenuController* menu = nullptr;
        Text* levelText = nullptr;   // "Stage 3-2", for the level controller to fill
        Text* chapterText = nullptr;
        Text* starNum = nullptr;     // "17/180"
        GameObject* playButton = nullptr;
        GameObject* levelView = nullptr;  // panelLevels
        GameObject* miniView = nullptr;   // panelMini
        HomeAchievePanel* achieve = nullptr;
        // Anchors of the mode buttons (their own widgets go in here):
        // "singleModeButtons" in the level view, "miniGameList" in the list.
        GameObject* singleModeButtons = nullptr;
        GameObject* miniGameList = nullptr;
        std::map<int, GameObject*> modeButtons;  // level code -> its button
        // Every button of the top and tab bars by name ("tabLevels",
        // "tabMini", "tabAchieve", "tabShop", "tabChallenge", "tabRankStage",
        // "tabRankSingle", "btnConfig", "btnFreeGem", "avatar").
        std::map<std::string, GameObject*> buttons;
        GameObject* comingSoon = nullptr;  // the popup card
        GameObject* locked = nullptr;      // the locked panel
    };

    // Builds on canvas (a root canvas of 1080 x 1920 units); the
    // MenuController sits on the home's root object.
    static Made Build(GameObject* canvas, const Actions& actions);
};

}  // namespace swish
