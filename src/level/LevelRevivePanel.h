#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "scenes/RevivePanelView.h"

namespace swish {

// The level mode's revive panel: which limit ran out, and the parts shown
// for time- and site-limited levels. The game controller calls Show() when
// it opens the panel; without a level controller it leaves the panel as it
// is.
class LevelRevivePanel : public Component, public RevivePanelView {
public:
    Ref<GameObject> titleBall;  // out of balls
    Ref<GameObject> titleTime;  // time is up
    Ref<GameObject> contentTime, contentSite;

    void Show() override;
};

}  // namespace swish
