/*
 * Loads a target's code and amount and tests them against the results of play. Reaching the amount
 * exactly is enough: [102, 3] is met at three clean goals.
 */
#include "config/LevelTargetConfig.h"

#include "config/ConfigNode.h"
#include "config/LevelConfig.h"

namespace swish {

bool LevelTargetConfig::isAchieved(int score, int maxCombo, int numClear) const {
    if (collects) return true;
    switch (targetId) {
        case LevelConfig::LEVEL_TARGET_CLEAR: return numClear >= targetNum;
        case LevelConfig::LEVEL_TARGET_COMBO: return maxCombo >= targetNum;
        case LevelConfig::LEVEL_TARGET_SCORE: return score >= targetNum;
        default: return false;
    }
}

void LevelTargetConfig::Load(const ConfigNode& array) {
    if (array.exists() && !array.isArray()) array.Fail("is not an array");
    const int32_t code = array[0].AsInt();
    // Rejected before targetId is written, so a negative code is never stored.
    if (code < 0) array[0].Fail("is a per-collectable target, which the game does not support");
    targetId = code;
    targetNum = array[1].AsInt();
}

}  // namespace swish
