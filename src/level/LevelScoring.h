#pragma once

#include "shooting/BallResultData.h"

namespace swish {

class Component;
class LevelEndJudge;
class LevelLimits;
struct LevelPlayState;
struct LevelSceneRefs;

// The level's count of the judged balls: points by the level file's ball,
// level-wide collectables, goals and clean goals (a clean goal gives a miss
// back), the combo sum, the misses, and the figures that show them. The end
// check that follows is the hub's.
class LevelScoring {
public:
    LevelScoring(Component& host, LevelPlayState& play, LevelSceneRefs& scene, LevelLimits& limits,
                 const LevelEndJudge& judge)
        : host_(host), play_(play), scene_(scene), limits_(limits), judge_(judge) {}

    void Thrown();
    // False when the goal does not count (no level, or the play is over).
    bool Goal(const BallResultData& result);
    // False when the miss does not count.
    bool Miss(const BallResultData& result);

private:
    Component& host_;
    LevelPlayState& play_;
    LevelSceneRefs& scene_;
    LevelLimits& limits_;
    const LevelEndJudge& judge_;
};

}  // namespace swish
