#pragma once
#include <string>

#include "platform/engine/Math.h"

namespace swish {

class GameObject;

// What the leaderboards of the home screen share on the 1080 x 1920 canvas:
// the row and tab templates, the board's card, its list and its loading
// note. Each board is laid out by its own view (RankPracticePanelView,
// RankStagePanelView, RankLevelPanelView, FacebookRankLayerView).
class RankViews {
public:
    static constexpr const char* kRowTemplate = "rank_row";
    static constexpr const char* kStripItemTemplate = "rank_strip_item";
    static constexpr const char* kModeTabTemplate = "rank_mode_tab";
    static constexpr const char* kFriendRowTemplate = "rank_friend_row";

    static constexpr float kTitleY = 590;    // a board's title in its card
    static constexpr float kListW = 940;     // a board's list
    static constexpr float kCardHeight = 1330;  // a board's card, as authored
    static constexpr float kRowStep = 120;   // rows of the lists
    static constexpr float kOtherY = -610;   // the button to the other board

    struct Board {
        GameObject* view = nullptr;  // the home's view (inactive)
        GameObject* content = nullptr;
        GameObject* loading = nullptr;
    };

    static void RegisterTemplates();

    // The board's card in a full-screen view named name, built hidden: its
    // panel wakes (and asks the server) when the view opens.
    // A taller screen lengthens the card, so it shows more rows.
    static GameObject* Card(GameObject* parent, const std::string& name, GameObject*& view);
    // The card's head and foot keep their gaps to its edges as it grows.
    static GameObject* Head(GameObject* card);
    static GameObject* Foot(GameObject* card);
    // A vertical list in the card: a clipping view and its content, anchored
    // at the top so rows stack downwards. Returns the content. cardH: the
    // list grows with a card of that authored height (0: a fixed list).
    static GameObject* List(GameObject* card, Vector2 pos, Vector2 size, float cardH = 0);
    // The hidden "Loading..." note.
    static GameObject* Loading(GameObject* parent, Vector2 pos);
};

}  // namespace swish
