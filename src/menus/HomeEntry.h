#pragma once
#include <functional>

#include "foundation/MiniGameMode.h"
#include "foundation/SingleMode.h"

namespace swish {

// The home screen's entry points as the mode buttons see them. The home
// controller binds them when it comes up (and unbinds when it goes); until
// then a press only logs, so a button never reaches a home that is gone.
class HomeEntry {
public:
    static std::function<void(SingleMode)> startSingleMode;
    static std::function<void(MiniGameMode)> startMiniGame;
    // Shows the home's locked panel for a stage limit.
    static std::function<void(int levelLimit)> showLockedPanel;
    // The pointing-hand hint beside the locked panel.
    static std::function<void()> showImagePointer;

    // The lock rule: fewer chapter levels passed than the mode's stage limit.
    static bool isModeLocked(int modeCode);
    static int StageLimit(int modeCode);

    static void StartSingleMode(SingleMode mode);
    static void StartMiniGame(MiniGameMode mode);
    static void ShowLockedPanel(int levelLimit);
    static void ShowImagePointer();
    static void Unbind();
};

}  // namespace swish
