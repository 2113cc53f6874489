#pragma once
#include <cstdint>
#include <map>
#include <string>

namespace swish {

// The counters of one play that the game controller shows as its own fields
// and its jobs (try record, rewards) read and write: a plain record below
// the hub, so the jobs need not know the hub.
struct PlayStats {
    // Keys of the try record's statistics.
    static inline const std::string STAT_BOOSTERS = "boosters";
    static inline const std::string STAT_REVIVE_NUM = "revive_num";
    static inline const std::string STAT_REVIVE_AD = "revive_ad";
    static inline const std::string STAT_REVIVE_GEM = "revive_gem";
    static inline const std::string STAT_REVIVE_CANT = "revive_cant";
    static inline const std::string STAT_REVIVE_AD_WATCH = "revive_ad_watch";
    static inline const std::string STAT_INTER_AD = "inter_ad";
    static inline const std::string STAT_SHOOT = "shoot";
    static inline const std::string STAT_GOAL = "goal";
    static inline const std::string STAT_REMAIN = "remain";

    int32_t score = 0;
    int32_t shootCount = 0;
    int32_t fieldGoalCount = 0;
    int32_t comboGoals = 0;
    int32_t maxCombo = 0;
    int32_t numClear = 0;
    int32_t expAdd = 0;
    int32_t coinReward = 0;
    int32_t numRemain = 0;  // balls or seconds left, as the machine shows them
    int32_t levelCode = 0;  // level number or single-mode code; 0: no try record
    int64_t _tryId = 0;
    std::map<int32_t, int32_t> boosters;
    int32_t reviveNum = 0, reviveAd = 0, reviveGem = 0, reviveCant = 0, reviveAdWatch = 0;
    int32_t interAd = 0;
    std::string ad_key;
    bool isRewardedAdFinished = false;
};

}  // namespace swish
