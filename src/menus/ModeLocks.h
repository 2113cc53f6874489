#pragma once
#include "menus/ModeEntryRefs.h"

namespace swish {

// The mode locks of the home: a mode opens once the player has passed as
// many chapter levels as its stage limit; until then its entry shows the
// locked panel with the level to pass and the pointing hand bobbing beside it.
class ModeLocks {
public:
    explicit ModeLocks(ModeEntryRefs& refs) : r_(refs) {}

    // Fewer chapter levels passed than the mode's stage limit.
    static bool isModeLocked(int modeCode);

    // The locked panel when the mode is locked; true then.
    bool CheckLocked(int mode);
    // The locked panel for a stage limit: "Pass Level N to Unlock".
    void ShowLockedLevel(int level);
    void CloseLocked();
    // The pointing hand: opaque, bobbing for two seconds, then fading.
    void ShowImagePointer();

private:
    ModeEntryRefs& r_;
};

}  // namespace swish
