/*
 * Forwards requests from the mode buttons to functions that the home controller binds, so the
 * buttons need no reference to the controller. The lock test stands apart from the bindings and
 * works without a home.
 */
#include "menus/HomeEntry.h"

#include "config/BSKGameConfig.h"
#include "data/DataLevels.h"
#include "platform/engine/Log.h"
#include "platform/engine/ProcessState.h"

namespace swish {

std::function<void(SingleMode)> HomeEntry::startSingleMode;
std::function<void(MiniGameMode)> HomeEntry::startMiniGame;
std::function<void(int)> HomeEntry::showLockedPanel;
std::function<void()> HomeEntry::showImagePointer;

static ProcessStateRegistrar resetHomeEntry([] { HomeEntry::Unbind(); });

int HomeEntry::StageLimit(int modeCode) { return BSKGameConfig::getStageLimit(modeCode); }

bool HomeEntry::isModeLocked(int modeCode) {
    // With a stage limit of 10, nine stored levels keep the mode locked and ten open it.
    return static_cast<int>(DataLevels::getInstance().items.size()) < StageLimit(modeCode);
}

void HomeEntry::StartSingleMode(SingleMode mode) {
    if (startSingleMode) startSingleMode(mode);
    else Log::Info("HomeEntry.StartSingleMode " + SingleModeName(mode) + " without a home");
}

void HomeEntry::StartMiniGame(MiniGameMode mode) {
    if (startMiniGame) startMiniGame(mode);
    else Log::Info("HomeEntry.StartMiniGame " + std::to_string(static_cast<int>(mode)) + " without a home");
}

void HomeEntry::ShowLockedPanel(int levelLimit) {
    // Without a home there is no panel to show, and the request is dropped without a log line.
    if (showLockedPanel) showLockedPanel(levelLimit);
}

void HomeEntry::ShowImagePointer() {
    if (showImagePointer) showImagePointer();
}

// An emptied function tests false, which is how the calls above recognise that no home is bound.
void HomeEntry::Unbind() {
    startSingleMode = nullptr;
    startMiniGame = nullptr;
    showLockedPanel = nullptr;
    showImagePointer = nullptr;
}

}  // namespace swish
