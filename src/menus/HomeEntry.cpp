/*
 * Forwards the mode buttons' requests to one shared host and answers the level lock from the
 * stored levels and the configured limit. Without a host the two start calls log, while the panel
 * and pointer calls do nothing.
 */
#include "menus/HomeEntry.h"

#include "config/BSKGameConfig.h"
#include "data/DataLevels.h"
#include "platform/engine/Log.h"
#include "platform/engine/ProcessState.h"

namespace swish {

namespace {
// Built on first use, so a call during static initialization already finds it.
std::shared_ptr<HomeEntryHost>& Host() {
    static std::shared_ptr<HomeEntryHost> host;
    return host;
}
ProcessStateRegistrar resetHomeEntry([] { HomeEntry::Unbind(); });
}  // namespace

void HomeEntry::Bind(std::shared_ptr<HomeEntryHost> host) { Host() = std::move(host); }

int HomeEntry::StageLimit(int modeCode) { return BSKGameConfig::getStageLimit(modeCode); }

bool HomeEntry::isModeLocked(int modeCode) {
    // With a limit of 20, 19 stored levels keep the mode locked and 20 open it.
    return static_cast<int>(DataLevels::getInstance().items.size()) < StageLimit(modeCode);
}

void HomeEntry::StartSingleMode(SingleMode mode) {
    if (Host()) Host()->StartSingleMode(mode);
    else Log::Info("HomeEntry.StartSingleMode " + SingleModeName(mode) + " without a home");
}

void HomeEntry::StartMiniGame(MiniGameMode mode) {
    if (Host()) Host()->StartMiniGame(mode);
    else Log::Info("HomeEntry.StartMiniGame " + std::to_string(static_cast<int>(mode)) + " without a home");
}

void HomeEntry::ShowLockedPanel(int levelLimit) {
    if (Host()) Host()->ShowLockedPanel(levelLimit);
}

void HomeEntry::ShowImagePointer() {
    if (Host()) Host()->ShowImagePointer();
}

void HomeEntry::Unbind() { Host().reset(); }

}  // namespace swish
