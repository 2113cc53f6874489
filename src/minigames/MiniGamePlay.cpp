/*
 * Keeps the records of a mini-game play and decides whether it is free to start. Begin opens the
 * rows and holds their ids in miniId_ and tryId_; End writes the result to those rows and pays the
 * prize. running_ pairs the two: a second Begin, or an End without a Begin, changes nothing and
 * returns false.
 */
#include "minigames/MiniGamePlay.h"

#include <map>

#include "ads/EventController.h"
#include "challenges/ChallengeController.h"
#include "data/DataClock.h"
#include "data/DataLevelsTry.h"
#include "data/DataMiniGame.h"
#include "data/DataPlayer.h"
#include "menus/ButtonMiniGame.h"
#include "online/BookingController.h"
#include "online/TimeManager.h"
#include "platform/engine/Log.h"
#include "scenes/PlayStats.h"

namespace swish {

namespace {

// Check this before using TimeManager::instance, which may be null.
bool ClockSet() { return TimeManager::instance && TimeManager::instance->isDateTimeInited(); }

}  // namespace

std::string MiniGamePlay::Name(MiniGameMode mode) {
    switch (mode) {
        case MiniGameMode::DROP: return "dropball";
        case MiniGameMode::PINBALL: return "pinball";
        case MiniGameMode::ROULETTE: return "luckyshot";
        case MiniGameMode::SCRATCH: return "scratch";
        case MiniGameMode::DUNK: return "dunk";
    }
    // A mode without a name here is written as its number, so ledger notes and log lines still
    // identify it.
    return std::to_string(static_cast<int>(mode));
}

BookingEventType MiniGamePlay::PrizeReason(MiniGameMode mode) {
    // The peg board and the table pay as a single play that no other mode
    // books; the note names the game.
    return mode == MiniGameMode::ROULETTE ? BookingEventType::LUCKY_SHOT : BookingEventType::SINGLE_STAGE;
}

MiniGameCouldStatus MiniGamePlay::Gate(MiniGameMode mode) {
    int64_t recId = -1;
    if (mode != MiniGameMode::ROULETTE) return ButtonMiniGame::checkCouldStatus(mode, recId);
    const int code = static_cast<int>(mode);
    DataMiniGame& log = DataMiniGame::getInstance();
    if (ClockSet()) {
        const auto latest = log.queryLatestItems(code, 1);
        const DateTime now = TimeManager::instance->getDateTime();
        // No earlier play, or a latest one from another server day, leaves the shot free; one from
        // today asks for an ad.
        return !latest.empty() && ButtonMiniGame::isSameServerDay(latest.front().startTime, now) ? MiniGameCouldStatus::AD
                                                                                                : MiniGameCouldStatus::OK;
    }
    // Offline the device's day counts, so the shot is not free for ever.
    const auto local = log.latestStartLocal(code);
    // An empty local means no play is logged on this device, which gives OK without reading it.
    return local && ButtonMiniGame::isSameServerDay(*local, DataClock::LocalNow()) ? MiniGameCouldStatus::AD
                                                                                   : MiniGameCouldStatus::OK;
}

bool MiniGamePlay::Begin(int32_t remain) {
    if (running_) return false;
    const int code = static_cast<int>(mode_);
    miniId_ = DataMiniGame::getInstance().Add(code, remain);
    ChallengeController::ReportMiniGamePlay(code);
    EventController::levelStart(code);
    tryId_ = DataLevelsTry::getInstance().Insert(code);
    // Skipped while the server clock is unknown; the log row and the attempt row are written
    // either way.
    if (ClockSet()) DataPlayer::getInstance().setMiniGamePlayTime(code, TimeManager::instance->getDateTime());
    Log::Info("MiniGamePlay.Begin " + Name(mode_) + " " + std::to_string(miniId_));
    running_ = true;
    return true;
}

bool MiniGamePlay::End(const Result& r) {
    if (!running_) return false;
    // Cleared before anything is paid, so a second End cannot book the prize again.
    running_ = false;
    const int code = static_cast<int>(mode_);
    // A result has one prize type, so at most one amount is above zero: 20 of COIN gives coins =
    // 20 and gems = 0. A prize of 0 books nothing.
    const int32_t coins = r.prizeType == MoneyType::COIN ? r.prize : 0;
    const int32_t gems = r.prizeType == MoneyType::GEM ? r.prize : 0;
    DataPlayer& player = DataPlayer::getInstance();
    if (coins > 0) player.AddCoin(coins, PrizeReason(mode_), Name(mode_));
    if (gems > 0) player.AddGem(gems, PrizeReason(mode_), Name(mode_));

    DataMiniGame::Counters c;
    c.shoot = r.stage;
    c.goal = r.goals;
    // Ids of zero or less count as no row. The update is then skipped, but the prize above is
    // already paid.
    if (miniId_ > 0) DataMiniGame::getInstance().Update(miniId_, r.stage, r.score, r.note, std::nullopt, 1, c);
    if (tryId_ > 0) {
        std::map<std::string, std::string> stat;
        // Boosters, revives and interstitial ads are not part of a Result, so their keys are
        // filled with an empty text or "0".
        stat[PlayStats::STAT_BOOSTERS] = "";
        for (const std::string* k : {&PlayStats::STAT_REVIVE_NUM, &PlayStats::STAT_REVIVE_AD, &PlayStats::STAT_REVIVE_GEM,
                                     &PlayStats::STAT_REVIVE_CANT, &PlayStats::STAT_INTER_AD})
            stat[*k] = "0";
        stat[PlayStats::STAT_SHOOT] = std::to_string(r.stage);
        stat[PlayStats::STAT_GOAL] = std::to_string(r.goals);
        // Pass 1: a finished mini-game play, whatever its score.
        DataLevelsTry::getInstance().UpdateResult(tryId_, 1, r.score, gems, coins, stat, "");
        // Comes after UpdateResult, so that the attempt already holds its result when the uploader
        // is asked to report.
        if (auto* up = BookingController::instance.get()) up->TryReportLevel();
    }
    EventController::levelEnd(code);
    Log::Info("MiniGamePlay.End " + Name(mode_) + " score " + std::to_string(r.score) + " prize " +
              std::to_string(r.prize));
    return true;
}

}  // namespace swish
