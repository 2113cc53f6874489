#pragma once
#include <cstdint>
#include <map>
#include <optional>

namespace swish {

class ConfigNode;

// One target of a level: a target code and the amount to reach.
class LevelTargetConfig {
public:
    int32_t targetId = 0;
    int32_t targetNum = 0;
    // Per-collectable counts; the level table never produces them.
    std::optional<std::map<int32_t, int32_t>> collects;

    bool isCollect() const { return collects.has_value(); }
    // Against the current play: 102 clean goals, 101 longest combo, 0 score;
    // any other code is never achieved (goal counts are no bonus rule).
    bool isAchieved(int score, int maxCombo, int numClear) const;

    // From a target array [code, amount]. A negative code would select the
    // per-collectable form, which the game does not support: that is bad data.
    void Load(const ConfigNode& array);
};

}  // namespace swish
