#pragma once
#include "foundation/MiniGameMode.h"
#include "foundation/SingleMode.h"

namespace swish {

// What the mode buttons ask of the home they sit on: the home (or a preview
// of its buttons) binds one through HomeEntry while it is up.
class HomeEntryHost {
public:
    virtual ~HomeEntryHost() = default;
    virtual void StartSingleMode(SingleMode mode) = 0;
    virtual void StartMiniGame(MiniGameMode mode) = 0;
    // The home's locked panel for a stage limit.
    virtual void ShowLockedPanel(int levelLimit) = 0;
    // The pointing-hand hint beside the locked panel.
    virtual void ShowImagePointer() {}
};

}  // namespace swish
