#pragma once
#include <functional>

#include "content/RankViews.h"

namespace swish {

class GameObject;
class RankStagePanel;

// The level-progress board of the home screen.
class RankStagePanelView {
public:
    struct Made : RankViews::Board {
        RankStagePanel* panel = nullptr;
    };

    // other: the button under the board that switches to the single-mode
    // board ("toRankSingle").
    static Made Build(GameObject* parent, std::function<void()> other);
};

}  // namespace swish
