#pragma once

#include "content/RankViews.h"
#include "platform/engine/Math.h"

namespace swish {

class GameObject;
class RankLevelPanel;

// The strip of the current level's board on the home's level view.
class RankLevelPanelView {
public:
    struct Made : RankViews::Board {
        RankLevelPanel* panel = nullptr;
    };

    // The strip centred at pos in parent's units.
    static Made Build(GameObject* parent, Vector2 pos);
};

}  // namespace swish
