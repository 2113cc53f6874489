#pragma once
#include <functional>

#include "platform/engine/Math.h"

namespace swish {

class FacebookRankLayer;
class GameObject;
class RankLevelPanel;
class RankPracticePanel;
class RankStagePanel;

// The leaderboards of the home screen on the 1080 x 1920 canvas: the
// single-mode board with its mode and period tabs, the level-progress
// board, the strip of the current level's board on the level view, and the
// friends board (built, but opened by nothing on desktop: there is no
// social login there). Row and tab templates are registered on first use.
class RankViews {
public:
    static constexpr const char* kRowTemplate = "rank_row";
    static constexpr const char* kStripItemTemplate = "rank_strip_item";
    static constexpr const char* kModeTabTemplate = "rank_mode_tab";
    static constexpr const char* kFriendRowTemplate = "rank_friend_row";

    struct Board {
        GameObject* view = nullptr;  // the home's view (inactive)
        GameObject* content = nullptr;
        GameObject* loading = nullptr;
    };
    struct SingleBoard : Board {
        RankPracticePanel* panel = nullptr;
        GameObject* periods = nullptr;  // the three period tabs
    };
    struct StageBoard : Board {
        RankStagePanel* panel = nullptr;
    };
    struct Strip : Board {
        RankLevelPanel* panel = nullptr;
    };
    struct Friends {
        GameObject* layer = nullptr;
        FacebookRankLayer* panel = nullptr;
    };

    // other: the button under the board that switches to the other board
    // ("toRankStage" on this one, "toRankSingle" on the stage board).
    static SingleBoard BuildSingleBoard(GameObject* parent, std::function<void()> other);
    static StageBoard BuildStageBoard(GameObject* parent, std::function<void()> other);
    // The strip centred at pos in parent's units.
    static Strip BuildLevelStrip(GameObject* parent, Vector2 pos);
    static Friends BuildFriendsLayer(GameObject* parent);

    static void RegisterTemplates();
};

}  // namespace swish
