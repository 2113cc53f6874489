#pragma once

namespace swish {

// What the game controller asks of a revive panel it opens beyond showing
// it: a mode's own panel (the level mode's) fills its texts and offers.
class RevivePanelView {
public:
    virtual ~RevivePanelView() = default;
    virtual void Show() = 0;
};

}  // namespace swish
