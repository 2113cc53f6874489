#pragma once
#include <cstdint>
#include <map>
#include <memory>

#include "config/LevelConfig.h"
#include "config/LevelData.h"
#include "config/LevelDataBall.h"
#include "config/LevelLimitType.h"

namespace swish {

class ChapterConfig;
class RewardedAd;

// The state of one level play that the level controller shows as its own
// fields and its jobs (loading, start, limits, judging, revives, result)
// read and write: a plain record below the hub, so the jobs need not know
// the hub. loadLevel resets it.
struct LevelPlayState {
    enum class LevelState { HOME = 0, PRE = 1, INIT = 2, PLAY = 3, PASS = 4, BONUS = 5, OVER = 6, END = 7 };

    LevelState _levelState = LevelState::HOME;
    int32_t _level = 1;
    LevelConfig* _levelCfg = nullptr;
    ChapterConfig* _chapterCfg = nullptr;
    LevelData _levelData;
    int32_t mobileMode = 0;
    std::map<int32_t, LevelDataBall> _levelBallDatas;
    int32_t _currentTimeCdMs = 0;
    int32_t _currentBallsCount = 0;
    int32_t _numBallInAir = 0;
    int32_t _goalNum = 0, _clearNum = 0;
    int32_t comboScore = 0;
    int32_t _totalScore = 0;
    int32_t _star = 0;
    int32_t _gemReward = 0;
    bool _firstPass = false;
    int32_t _comboBonus = 0, _clearBonus = 0, _timeBonus = 0;
    LevelLimitType endLimitType = LevelLimitType::NONE;
    bool isRewardedAdFinished = false;
    std::shared_ptr<RewardedAd> lastRewardedAd;
    bool ended = false;  // the play is booked: nothing more may end it

    // Read by the panels.
    int32_t TimeCdMs() const { return _currentTimeCdMs; }
    int32_t GemReward() const { return _gemReward; }
    bool isFirstPass() const { return _firstPass; }
    LevelConfig* LevelCfg() const { return _levelCfg; }
    bool isDunk() const { return _levelData.playMode == LevelConfig::LevelPlayMode::DUNK; }
    bool isTimeLimit() const { return _levelCfg && _levelCfg->isLimitTime(); }
};

}  // namespace swish
