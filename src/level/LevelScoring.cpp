/*
 * Turns each judged ball into changes of the shared play state and of the figures on screen.
 * Thrown() counts a ball into the air, and a counted Goal() or Miss() takes it out again. Goal()
 * brings the totals up to date first, then asks the judge whether the level is passed, and last
 * redraws the target bar.
 */
#include "level/LevelScoring.h"

#include <algorithm>
#include <string>

#include "level/CollectItem.h"
#include "level/FigurePulse.h"
#include "level/LevelEndJudge.h"
#include "level/LevelLimits.h"
#include "level/LevelPlayState.h"
#include "level/LevelSceneRefs.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/tween/Tweens.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/Image.h"
#include "scenes/GameController.h"
#include "shooting/BSKBall.h"
#include "shooting/BallsCountBlock.h"

namespace swish {

void LevelScoring::Thrown() { ++play_._numBallInAir; }

bool LevelScoring::Goal(const BallResultData& result) {
    GameController* g = host_.gameObject()->GetComponent<GameController>();
    const LevelConfig* cfg = play_._levelCfg;
    // Nothing has been touched yet at this point, so a goal that does not count leaves score,
    // counters and figures as they were.
    if (!g || play_.ended || !cfg) return false;
    ++play_._goalNum;
    // A ball that is not in the level's list is worth 1 point. LevelStartFlow::StartPanelPlay()
    // fills that list as it creates the balls.
    int32_t points = 1;
    auto* ball = result.ball ? result.ball->GetComponent<BSKBall>() : nullptr;
    if (ball) {
        auto it = play_._levelBallDatas.find(ball->ballId);
        if (it != play_._levelBallDatas.end()) points = it->second.score;
    }
    // Each level-wide item pays once for every listed ball that scores.
    for (const Ref<GameObject>& obj : g->getGlobalCollectObjs())
        if (auto* item = obj ? obj->GetComponent<CollectItem>() : nullptr)
            if (item->CollectGoal(result.ball.get())) g->score += item->score;
    if (result.clear) {
        ++play_._clearNum;
        ++play_._currentBallsCount;
        limits_.UpdateBallsCount();
        if (scene_.ballCountBlock && scene_.ballCountBlock->ballIcon) {
            Transform& icon = scene_.ballCountBlock->ballIcon->transform;
            // A second clean goal may come while the icon still pulses. The old tween is stopped
            // and the scale reset, so the new pulse starts from normal size. It grows and shrinks
            // twice, 0.4 s in all.
            Tweens::Kill(icon.gameObject());
            icon.localScale = Vector3::one();
            Sequence& s = Tweens::CreateSequence();
            for (int i = 0; i < 2; ++i)
                s.Append(Tweens::Scale(icon, Vector3{1.3f, 1.3f, 1}, 0.1f)).Append(Tweens::Scale(icon, 1.0f, 0.1f));
            s.SetTarget(icon.gameObject());
        }
    }
    if (Text* plus = scene_.plusScoreTxt.get()) {
        plus->text = "+" + std::to_string(points);
        plus->gameObject()->SetActive(true);
        // Pops in and fades after a moment.
        Tweens::Kill(plus);
        // The previous pop may have left the text faded out or half scaled, so both values are set
        // anew. The fade starts at 0.7 s and ends at 1.1 s.
        plus->color.a = 1;
        plus->transform().localScale = Vector3::one() * 1.4f;
        Tweens::Scale(plus->transform(), 1.0f, 0.2f).SetTarget(plus);
        Tweens::Fade(*plus, 0, 0.4f).SetDelay(0.7f).SetTarget(plus);
    }
    g->score += points;
    const LevelTargetConfig& target = cfg->target;
    if (scene_.scoreTxt && target.targetId == LevelConfig::LEVEL_TARGET_GOAL) {
        scene_.scoreTxt->text = std::to_string(play_._goalNum) + "/" + std::to_string(target.targetNum);
        FigurePulse::Play(scene_.scoreTxt->transform());
    }
    g->RefreshScore();
    play_.comboScore += g->comboGoals;
    using State = LevelPlayState::LevelState;
    // This relies on the order of the enum: a state that comes after PLAY is kept, and a pass does
    // not overwrite it.
    if (play_._levelState <= State::PLAY && judge_.isPass()) play_._levelState = State::PASS;
    // The bar follows what the target counts: points or goals.
    const int32_t amount = target.targetNum;
    const int32_t current = target.targetId == LevelConfig::LEVEL_TARGET_GOAL ? play_._goalNum : g->score;
    // 9 of 12 fills the bar to 0.75, and anything past the target stays at 1. A target of 0 or
    // less shows a full bar and avoids the division.
    if (scene_.scoreTargetProgress)
        scene_.scoreTargetProgress->SetFillAmount(amount > 0 ? std::min(1.0f, static_cast<float>(current) / amount) : 1.0f);
    Show(scene_.scoreTargetComplete, current >= amount);
    --play_._numBallInAir;
    return true;
}

bool LevelScoring::Miss(const BallResultData&) {
    if (play_.ended || !play_._levelCfg) return false;
    // Any counted miss breaks the combo sum, also on levels without a miss limit.
    play_.comboScore = 0;
    if (play_._levelCfg->isLimitMiss()) {
        // Two balls in the air may both miss the last miss: the counter
        // reads 0, never -1.
        play_._currentBallsCount = std::max(0, play_._currentBallsCount - 1);
        limits_.UpdateBallsCount();
    }
    --play_._numBallInAir;
    // The counter is shown on miss-limited levels only.
    if (BallsCountBlock* block = scene_.ballCountBlock.get(); block && block->gameObject()->activeInHierarchy())
        block->RunSubBallAnim();
    return true;
}

}  // namespace swish
