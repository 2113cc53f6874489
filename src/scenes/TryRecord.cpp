#include "scenes/TryRecord.h"

#include <cstdint>
#include <map>
#include <string>

#include "ads/EventController.h"
#include "data/DataLevelsTry.h"
#include "online/BookingController.h"
#include "scenes/GameController.h"

namespace swish {

void TryRecord::Open(GameController& play) {
    if (play.levelCode <= 0) return;
    EventController::levelStart(play.levelCode);
    play._tryId = DataLevelsTry::getInstance().Insert(play.levelCode);
}

void TryRecord::StoreBoosters(const GameController& play) {
    if (play._tryId > 0) DataLevelsTry::getInstance().UpdateBoosters(play._tryId, play.boosters);
}

void TryRecord::StoreResult(GameController& play, int star) {
    if (play._tryId <= 0) return;
    std::map<std::string, std::string> stat;
    stat[GameController::STAT_BOOSTERS] = DataLevelsTry::boosterToStr(play.boosters);
    stat[GameController::STAT_REVIVE_NUM] = std::to_string(play.reviveNum);
    stat[GameController::STAT_REVIVE_AD] = std::to_string(play.reviveAd);
    stat[GameController::STAT_REVIVE_GEM] = std::to_string(play.reviveGem);
    stat[GameController::STAT_REVIVE_CANT] = std::to_string(play.reviveCant);
    stat[GameController::STAT_SHOOT] = std::to_string(play.shootCount);
    stat[GameController::STAT_GOAL] = std::to_string(play.fieldGoalCount);
    stat[GameController::STAT_INTER_AD] = std::to_string(static_cast<int32_t>(play.CheckInterstitial()));
    DataLevelsTry::getInstance().UpdateResult(play._tryId, star, play.score, 0, play.coinReward, stat, "");
    if (auto* up = BookingController::instance.get()) up->TryReportLevel();
    EventController::levelEnd(play.levelCode);
}

}  // namespace swish
