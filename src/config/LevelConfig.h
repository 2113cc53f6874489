#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "config/LevelLimitType.h"
#include "config/LevelTargetConfig.h"

namespace swish {

class ConfigNode;

// One level of the level table.
class LevelConfig {
public:
    static constexpr int32_t LEVEL_TARGET_SCORE = 0;
    static constexpr int32_t LEVEL_TARGET_GOAL = 1;
    static constexpr int32_t LEVEL_TARGET_GEM = 51;
    static constexpr int32_t LEVEL_TARGET_COMBO = 101;
    static constexpr int32_t LEVEL_TARGET_CLEAR = 102;
    static constexpr int32_t LEVEL_TARGET_AIR = 106;
    static constexpr int32_t LEVEL_TARGET_BRICK = 107;

    enum class LevelPlayMode : int { SHOOT = 0, REVERSE = 1, DUNK = 2 };

    // Codes up to 50 name balls, codes above 50 collectables.
    static bool isTargetCodeBalls(int code) { return code <= 50; }
    static bool isTargetCodeCollects(int code) { return code > 50; }
    // Picture resource of a target code: "ball/" + code or "Sprites/collects/" + code.
    static std::string getTargetIcon(int code);

    int32_t level = 0;
    int32_t chapter = 0;
    int32_t levelInChapter = 0;  // from 1, counted while the table is read
    std::map<LevelLimitType, int32_t> limits;
    LevelTargetConfig target;
    std::vector<LevelTargetConfig> bonusTargets;
    bool isGoalToProceed = false;  // the level file may switch it on
    int32_t machineId = 0;
    int32_t basketsSetId = 0;
    // Carried by the table for the designers; no rule reads them.
    int32_t type = 0;
    int32_t hard = 0;

    bool isLimitSite() const { return limits.count(LevelLimitType::SITE) > 0; }
    bool isLimitTime() const { return limits.count(LevelLimitType::TIME) > 0; }
    bool isLimitMiss() const { return limits.count(LevelLimitType::MISS) > 0; }
    bool isLimitShoot() const { return limits.count(LevelLimitType::SHOOT) > 0; }
    int32_t getLimitTime() const { return getLimit(LevelLimitType::TIME); }
    int32_t getLimitMiss() const { return getLimit(LevelLimitType::MISS); }
    int32_t getLimitSite() const { return getLimit(LevelLimitType::SITE); }
    int32_t getLimit(LevelLimitType type) const;  // -1 when absent

    // From one element of "LevelData" (levelInChapter is set by the caller).
    void Load(const ConfigNode& node);
};

}  // namespace swish
