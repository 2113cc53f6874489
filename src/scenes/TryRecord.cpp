/*
 * Carries one play's statistics into its stored row through the id kept in PlayStats. Open has to
 * come first, because the two later steps write by that id and do nothing while it is not
 * positive. The result step also hands over to the uploader and reports the level's end.
 */
#include "scenes/TryRecord.h"

#include <cstdint>
#include <map>
#include <string>

#include "ads/EventController.h"
#include "data/DataLevelsTry.h"
#include "online/BookingController.h"
#include "scenes/PlayStats.h"

namespace swish {

void TryRecord::Open(PlayStats& play) {
    if (play.levelCode <= 0) return;
    EventController::levelStart(play.levelCode);
    play._tryId = DataLevelsTry::getInstance().Insert(play.levelCode);
}

void TryRecord::StoreBoosters(const PlayStats& play) {
    if (play._tryId > 0) DataLevelsTry::getInstance().UpdateBoosters(play._tryId, play.boosters);
}

void TryRecord::StoreResult(const PlayStats& play, int star, InterstitialResult interAd) {
    // A play without a row skips the upload attempt and the level end event too, not just the
    // update.
    if (play._tryId <= 0) return;
    std::map<std::string, std::string> stat;
    stat[PlayStats::STAT_BOOSTERS] = DataLevelsTry::boosterToStr(play.boosters);
    stat[PlayStats::STAT_REVIVE_NUM] = std::to_string(play.reviveNum);
    stat[PlayStats::STAT_REVIVE_AD] = std::to_string(play.reviveAd);
    stat[PlayStats::STAT_REVIVE_GEM] = std::to_string(play.reviveGem);
    stat[PlayStats::STAT_REVIVE_CANT] = std::to_string(play.reviveCant);
    stat[PlayStats::STAT_SHOOT] = std::to_string(play.shootCount);
    stat[PlayStats::STAT_GOAL] = std::to_string(play.fieldGoalCount);
    stat[PlayStats::STAT_INTER_AD] = std::to_string(static_cast<int32_t>(interAd));
    DataLevelsTry::getInstance().UpdateResult(play._tryId, star, play.score, 0, play.coinReward, stat, "");
    // Comes after UpdateResult so that the row already holds the result when the upload is tried.
    if (auto* up = BookingController::instance.get()) up->TryReportLevel();
    EventController::levelEnd(play.levelCode);
}

}  // namespace swish
