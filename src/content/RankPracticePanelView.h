#pragma once
#include <functional>

#include "content/RankViews.h"

namespace swish {

class GameObject;
class RankPracticePanel;

// The single-mode board of the home screen: its mode and period tabs and
// the list of top scores.
class RankPracticePanelView {
public:
    struct Made : RankViews::Board {
        RankPracticePanel* panel = nullptr;
        GameObject* periods = nullptr;  // the three period tabs
    };

    // other: the button under the board that switches to the stage board
    // ("toRankStage").
    static Made Build(GameObject* parent, std::function<void()> other);
};

}  // namespace swish
