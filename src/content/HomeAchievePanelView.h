#pragma once

namespace swish {

class GameObject;
class HomeAchievePanel;

// The home's achievements view: a card with one row per kind of the
// catalogue (title, step, progress bar, a star per step).
class HomeAchievePanelView {
public:
    // Lays the card out in view and puts the panel on view.
    static HomeAchievePanel* Build(GameObject* view);
};

}  // namespace swish
