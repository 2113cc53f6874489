#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "config/LevelConfig.h"
#include "config/LevelDataBall.h"
#include "config/LevelDataCollect.h"

namespace swish {

class ConfigNode;

// One level file "Config/levels/<n>".
class LevelData {
public:
    LevelConfig::LevelPlayMode playMode = LevelConfig::LevelPlayMode::SHOOT;
    int32_t boss = 0;
    std::vector<LevelDataBall> balls;
    std::vector<LevelDataCollect> collects;
    // "mobile": above 0 the baskets move once play has started.
    int32_t mobile = 0;
    // "goal_to_proceed" when present; the level controller applies it.
    std::optional<int32_t> goalToProceed;

    // "reverse" present plays REVERSE; else "dunk" present plays DUNK (the
    // value does not matter). Wrong shapes throw ConfigError.
    void LoadFrom(const ConfigNode& root);
};

}  // namespace swish
