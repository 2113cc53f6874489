#pragma once
#include <memory>

#include "foundation/MiniGameMode.h"
#include "foundation/SingleMode.h"
#include "menus/HomeEntryHost.h"

namespace swish {

// The home screen's entry points as the mode buttons see them. The home
// controller binds its host when it comes up (and unbinds when it goes);
// with none bound a press only logs, so a button never reaches a home that
// is gone.
class HomeEntry {
public:
    static void Bind(std::shared_ptr<HomeEntryHost> host);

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
