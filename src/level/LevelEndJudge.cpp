/*
 * Judges a play from the shared state and the game controller's score, without ending it: the
 * caller acts on the verdict. Check first rules out plays that are over or still have a ball in
 * the air, then asks whether a limit or the target ends the play, and last lets isPass settle the
 * result.
 */
#include "level/LevelEndJudge.h"

#include <string>

#include "level/LevelPlayState.h"
#include "platform/engine/Component.h"
#include "platform/engine/Log.h"
#include "scenes/GameController.h"

namespace swish {

bool LevelEndJudge::isPass() const {
    GameController* g = host_.gameObject()->GetComponent<GameController>();
    if (!play_._levelCfg || !g) return false;
    const LevelTargetConfig& t = play_._levelCfg->target;
    // Reaching the figure exactly is enough; a target of any other kind is never passed.
    if (t.targetId == LevelConfig::LEVEL_TARGET_SCORE) return g->score >= t.targetNum;
    if (t.targetId == LevelConfig::LEVEL_TARGET_GOAL) return play_._goalNum >= t.targetNum;
    return false;
}

LevelEndJudge::Verdict LevelEndJudge::Check() {
    using State = LevelPlayState::LevelState;
    if (play_._levelState >= State::OVER || play_.ended) {
        Log::Info("LevelController.EndIfShould already over");
        return Verdict::NONE;
    }
    if (play_._numBallInAir > 0) {
        Log::Info("LevelController.EndIfShould _numBallInAir=" + std::to_string(play_._numBallInAir));
        return Verdict::NONE;
    }
    const LevelConfig* cfg = play_._levelCfg;
    if (!cfg) return Verdict::NONE;
    const bool timeUp = cfg->isLimitTime() && play_._currentTimeCdMs <= 0;
    if (timeUp) play_.endLimitType = LevelLimitType::TIME;
    // In a goal-to-proceed level the time running out is noted above but ends nothing. Elsewhere a
    // target reached early does not end the play: with 10 of 10 goals and 2 misses left it goes
    // on, and passes once the misses are gone.
    bool end = cfg->isGoalToProceed ? isPass() : timeUp;
    if (!end && cfg->isLimitMiss()) {
        if (play_._currentBallsCount <= 0) {
            end = true;
            play_.endLimitType = LevelLimitType::MISS;
        } else {
            play_.endLimitType = LevelLimitType::NONE;
        }
    }
    if (!end) return Verdict::NONE;
    return isPass() ? Verdict::PASS : Verdict::FAIL;
}

}  // namespace swish
