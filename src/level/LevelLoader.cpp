#include "level/LevelLoader.h"

#include <string>

#include "config/BSKGameConfig.h"
#include "level/LevelLimits.h"
#include "level/LevelPlayState.h"
#include "level/LevelSceneRefs.h"
#include "level/PanelLevelComplete.h"
#include "level/PanelLevelStart.h"
#include "level/SpecialShooterSwitch.h"
#include "level/TimeCdBlock.h"
#include "platform/engine/Component.h"
#include "platform/engine/Log.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "scenes/GameController.h"
#include "shooting/BallsCountBlock.h"
#include "shooting/BasketMachine.h"

namespace swish {

bool LevelLoader::Load() {
    LevelPlayState& p = play_;
    LevelSceneRefs& s = scene_;
    p._levelState = LevelPlayState::LevelState::HOME;
    p._goalNum = p._clearNum = p.comboScore = p._totalScore = p._numBallInAir = 0;
    p._star = p._gemReward = 0;
    p._firstPass = false;
    p.endLimitType = LevelLimitType::NONE;
    limits_.ResetClock();
    p.ended = false;
    p.isRewardedAdFinished = false;
    if (s.scoreTxt) s.scoreTxt->text = "0";
    if (s.scoreTargetProgress) s.scoreTargetProgress->SetFillAmount(0);
    Show(s.scoreTargetComplete, false);
    Show(s.plusScoreTxt, false);

    p._levelCfg = BSKGameConfig::GetLevelConfig(p._level);
    p._chapterCfg = p._levelCfg ? BSKGameConfig::GetChapterConfig(p._levelCfg->chapter) : nullptr;
    p._levelBallDatas.clear();
    GameController* g = host_.gameObject()->GetComponent<GameController>();
    // Every play starts from nothing: a restart or the next level must not
    // inherit the score, combos or revives of the play before.
    if (g) g->ResetPlay();
    // Nor its balls: one still in flight would score in this play and take
    // its count of balls in the air below zero. (The special shooters'
    // balls go when the shooter is chosen.)
    if (g) g->ClearBalls();
    LevelConfig* cfg = p._levelCfg;
    if (!cfg) {
        LogLine() << "LevelController.loadLevel no level " << p._level;
        return false;
    }

    Show(s.opNode, false);
    s.ShowHideNodes(false);
    Show(s.reviveTextBall, false);
    Show(s.reviveTextTime, false);

    Show(s.timeCdBlock, cfg->isLimitTime());
    if (cfg->isLimitTime()) {
        p._currentTimeCdMs = cfg->getLimitTime() * 1000;
        limits_.ShowTime(cfg->getLimitTime());
        Show(s.reviveTextTime, true);
    } else {
        p._currentTimeCdMs = 0;
    }
    Show(s.ballCountBlock, cfg->isLimitMiss());
    if (cfg->isLimitMiss()) {
        p._currentBallsCount = cfg->getLimitMiss();
        limits_.UpdateBallsCount();
        Show(s.reviveTextBall, true);
    } else {
        p._currentBallsCount = 0;
    }
    Show(s.scoreBlock, true);
    // The machine shows the points; the target block counts what the target
    // counts: goals made of the goals asked, or the points asked.
    {
        const LevelTargetConfig& t = cfg->target;
        const bool goals = t.targetId == LevelConfig::LEVEL_TARGET_GOAL;
        if (s.scoreTargetText) s.scoreTargetText->text = goals ? "GOALS" : "TARGET";
        if (s.scoreTxt) s.scoreTxt->text = goals ? "0/" + std::to_string(t.targetNum) : std::to_string(t.targetNum);
    }
    Show(s.targetsBlock, false);
    Show(s.winPanel, false);
    Show(s.failPanel, false);
    Show(s.siteInfoNode, false);

    if (g) g->levelCode = p._level;
    shooters_.FindFlickShooter();

    std::string error;
    if (!BSKGameConfig::LoadLevelData(p._level, p._levelData, error)) {
        p._levelData = LevelData{};
        BSKGameConfig::ReportDataError(error);
    }
    if (g) g->ReplaceMachine(cfg->machineId, cfg->basketsSetId, p._levelData.boss);
    // The machine's scoreboard shows the level's limit beside the score.
    if (BasketMachine* m = g ? g->Machine() : nullptr) {
        if (m->limitTitle) m->limitTitle->text = cfg->isLimitTime() ? "TIME" : "MISSES";
        m->SetCdTime(cfg->isLimitTime() ? cfg->getLimitTime() : p._currentBallsCount);
        m->SetScore(0);
    }
    p.mobileMode = p._levelData.mobile;
    if (p._levelData.goalToProceed) cfg->isGoalToProceed = *p._levelData.goalToProceed > 0;
    return true;
}

void LevelLoader::Present() {
    const LevelConfig* cfg = play_._levelCfg;
    if (!cfg) return;
    if (PanelLevelStart* panel = scene_.startPanel.get()) {
        panel->gameObject()->SetActive(false);
        panel->InitWithLevelCfg(*cfg);
    }
    const std::string stage = std::to_string(cfg->chapter) + "-" + std::to_string(cfg->levelInChapter);
    if (scene_.levelTextMain) scene_.levelTextMain->text = stage;
    for (const Ref<Text>& t : {scene_.levelTextStart, scene_.levelText, scene_.levelTargetPanel})
        if (t) t->text = "Stage " + stage;
    if (GameController* g = host_.gameObject()->GetComponent<GameController>()) g->CreateGlobalCollectObjs(play_._levelData.collects);
}

}  // namespace swish
