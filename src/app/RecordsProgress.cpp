/*
 * Works out both progress values afresh on every call from the shared data and configuration
 * classes, and holds no state of its own.
 */
#include "app/RecordsProgress.h"

#include "config/BSKGameConfig.h"
#include "data/DataDressUse.h"
#include "data/DataLevels.h"
#include "data/DataStartup.h"
#include "data/DressType.h"

namespace swish {

int RecordsProgress::PassedLevelCount() const { return static_cast<int>(DataLevels::getInstance().items.size()); }

int RecordsProgress::BallDressInUse() const {
    return DataStartup::recordsLoaded() ? DataDressUse::getInstance().getDress(DressType::BALL, 0)
                                        : BSKGameConfig::GetInUsingBall();
}

}  // namespace swish
