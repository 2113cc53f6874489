#pragma once
#include <string>

#include "foundation/DelegateNoti.h"
#include "platform/engine/Component.h"

namespace swish {

// --open-board: opens a leaderboard view of the home as its tab would, and
// in a headless run ends the run once a fresh answer has filled it. The
// rows shown go to the "rank_board" key of --summary.
class BoardOpener : public Component {
public:
    static std::string board;  // "single", "stage" or "" (off)
    // The rows of the open board as JSON, "" when none is open.
    static std::string RowsJson();

    bool quitWhenFilled = false;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void NotifyArrived(DelegateNoti::Param p);

private:
    int seenMenuFrames_ = 0;
    bool opened_ = false;
    int quitIn_ = -1;  // frames until the run ends, once filled
};

}  // namespace swish
