/*
 * Reads one level table entry into a LevelConfig and answers lookups on it. Load can be repeated
 * on the same object because it clears or overwrites the fields it reads, leaving only
 * levelInChapter to the caller.
 */
#include "config/LevelConfig.h"

#include "config/ConfigNode.h"

namespace swish {

std::string LevelConfig::getTargetIcon(int code) {
    return (isTargetCodeBalls(code) ? "ball/" : "Sprites/collects/") + std::to_string(code);
}

int32_t LevelConfig::getLimit(LevelLimitType t) const {
    auto it = limits.find(t);
    return it == limits.end() ? -1 : it->second;
}

void LevelConfig::Load(const ConfigNode& node) {
    node.RequireObject();
    level = node["id"].AsInt();
    chapter = node["chapter"].AsInt();
    const ConfigNode machine = node["machine"];
    machine.size();  // must be an array when present
    machineId = machine[0].AsInt();
    basketsSetId = machine[1].AsInt();

    limits.clear();
    // A type listed twice keeps its last value. With [2, 60, 3] only TIME 60 is stored, since the
    // second pair would need an index 3.
    const ConfigNode limit = node["limit"];
    // Pairs [type, value, ...]; a trailing odd element is ignored.
    for (std::size_t i = 0; 2 * i + 1 < limit.size(); ++i)
        limits[static_cast<LevelLimitType>(limit[2 * i].AsInt())] = limit[2 * i + 1].AsInt();

    // LevelTargetConfig::Load does not touch collects, so starting from a fresh object is what
    // drops an earlier value.
    target = LevelTargetConfig();
    target.Load(node["target"]);
    bonusTargets.clear();
    const ConfigNode bonus = node["bonus"];
    for (std::size_t i = 0; i < bonus.size(); ++i) {
        LevelTargetConfig t;
        t.Load(bonus[i]);
        bonusTargets.push_back(t);
    }
    isGoalToProceed = false;
    type = node["type"].AsInt();
    hard = node["hard"].AsInt();
}

}  // namespace swish
