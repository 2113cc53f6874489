/*
 * Runs DataStartup::LoadAll once BSKGameConfig is loaded; the static flag bars repeats until a
 * process state reset clears it.
 */
#include "content/StartupRecords.h"

#include "config/BSKGameConfig.h"
#include "data/DataStartup.h"
#include "platform/engine/ProcessState.h"

namespace swish {

bool StartupRecords::loaded = false;

namespace {
ProcessStateRegistrar resetLoaded([] { StartupRecords::loaded = false; });
}

void StartupRecords::Update() {
    if (loaded || !BSKGameConfig::IsLoaded()) return;
    loaded = true;
    DataStartup::LoadAll();
}

}  // namespace swish
