#pragma once
#include "menus/HomeEntryHost.h"

namespace swish {

// The home controller as the mode buttons' host: through its published
// instance, so a press after the home has gone does nothing.
class MenuHomeEntry : public HomeEntryHost {
public:
    void StartSingleMode(SingleMode mode) override;
    // The lucky shot opens the home's own pop-up; the others start their scene.
    void StartMiniGame(MiniGameMode mode) override;
    void ShowLockedPanel(int levelLimit) override;
    void ShowImagePointer() override;
};

}  // namespace swish
