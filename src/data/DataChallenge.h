#pragma once
#include <cstdint>
#include <vector>

#include "data/ChallengeConditionType.h"
#include "data/ChallengeType.h"
#include "data/DataChallengeItem.h"

namespace swish {

// The current day's challenges: table t_daily_challenge, in memory in
// ascending id order.
class DataChallenge {
public:
    static constexpr const char* TABLE_NAME = "t_daily_challenge";
    static constexpr const char* COL_ID = "id";
    static constexpr const char* COL_TYPE = "type";
    static constexpr const char* COL_CFG_ID = "cfg_id";
    static constexpr const char* COL_CONDITION = "condition";
    static constexpr const char* COL_TARGET = "target";
    static constexpr const char* COL_PROGRESS = "progress";
    static constexpr const char* COL_CLAIM_IDX = "claim_idx";
    static constexpr const char* COL_REWARD_GEM = "reward_gem";
    static constexpr const char* COL_TYPE_CONDITION = "INT DEFAULT 0";

    static DataChallenge& getInstance();

    bool initTables();
    bool initData();

    const DataChallengeItem* getItem(int64_t id) const;
    int getFinishedItemsNum() const;
    // Adds one challenge; the number of rows inserted (0 when the save refused).
    int Insert(ChallengeType type, int32_t cfgId, int32_t target, int32_t rewardGem, int32_t condition = 0);
    // A result: the matching challenges take val as their progress.
    void Post(ChallengeType type, int32_t cfgId, int32_t val, ChallengeConditionType condType = ChallengeConditionType::NONE,
              int32_t condition = 0);
    // True when the challenge existed and was not yet claimed.
    bool Claim(int64_t id, int idx = 1);
    bool DeleteAll();

    std::vector<DataChallengeItem> items;

private:
    DataChallenge() = default;
};

}  // namespace swish
