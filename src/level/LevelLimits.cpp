/*
 * Runs the limits down and passes the figures to the displays and the game controller. Tick
 * handles the clock each frame, while UpdateBallsCount has to be called after the miss count
 * changes. Both refresh limitUsedUp, which is derived from the shared state and goes stale if that
 * changes without a refresh.
 */
#include "level/LevelLimits.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "level/FigurePulse.h"
#include "level/LevelPlayState.h"
#include "level/LevelSceneRefs.h"
#include "level/TimeCdBlock.h"
#include "platform/engine/Component.h"
#include "platform/engine/Time.h"
#include "platform/engine/ui/Text.h"
#include "scenes/GameController.h"
#include "shooting/BasketMachine.h"

namespace swish {

GameController* LevelLimits::gc() const { return host_.gameObject()->GetComponent<GameController>(); }

bool LevelLimits::Tick() {
    GameController* g = gc();
    if (!g || g->gameState != GameController::State::InGame || !play_.isTimeLimit()) return false;
    // Whole milliseconds leave the clock; the rest waits for the next frame.
    timeCarryMs_ += static_cast<double>(Time::unscaledDeltaTime()) * 1000.0;
    // At 16.7 ms a frame, 16 leave the clock and 0.7 is carried; the next frame makes 17.4, so 17
    // leave.
    const int32_t whole = static_cast<int32_t>(std::floor(timeCarryMs_));
    timeCarryMs_ -= whole;
    play_._currentTimeCdMs -= whole;
    // Rounds down, so 1999 ms shows 1 and the last 999 ms show 0 while play still runs.
    const int32_t secs = std::max(0, play_._currentTimeCdMs / 1000);
    ShowTime(secs);
    if (BasketMachine* m = g->Machine()) m->SetCdTime(secs);
    g->numRemain = secs;
    if (play_._currentTimeCdMs > 0) return false;
    // Drops the overshoot, so the clock rests at 0 and not at, say, -12.
    play_._currentTimeCdMs = 0;
    RefreshThrowGate();
    return true;
}

void LevelLimits::ShowTime(int32_t seconds) {
    if (scene_.timeCdBlock) scene_.timeCdBlock->SetSecond(seconds);
}

bool LevelLimits::LimitUsedUp() const {
    const LevelConfig* cfg = play_._levelCfg;
    if (!cfg) return false;
    // Time running out does not end a goal-to-proceed level.
    if (cfg->isLimitTime() && !cfg->isGoalToProceed && play_._currentTimeCdMs <= 0) return true;
    return cfg->isLimitMiss() && play_._currentBallsCount <= 0;
}

void LevelLimits::RefreshThrowGate() {
    if (GameController* g = gc()) g->limitUsedUp = LimitUsedUp();
}

void LevelLimits::UpdateBallsCount() {
    RefreshThrowGate();
    const int32_t count = play_._currentBallsCount;
    if (scene_.ballsCountTxt) scene_.ballsCountTxt->text = std::to_string(count);
    // With a time limit the machine and numRemain show seconds, which the count must not
    // overwrite.
    if (play_.isTimeLimit()) return;
    if (scene_.ballsCountTxt) FigurePulse::Play(scene_.ballsCountTxt->transform());
    if (GameController* g = gc()) {
        g->numRemain = count;
        if (BasketMachine* m = g->Machine()) m->SetCdTime(std::max(0, count));
    }
}

}  // namespace swish
