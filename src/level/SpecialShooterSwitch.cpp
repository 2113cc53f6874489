/*
 * Matches the scene's shooters to the level's play mode and gives each handed-out ball its entry
 * from the level file. Choose reads the mode from the shared play state, switches the shooters and
 * stores the special one that NextSpecialBall drives later. FindFlickShooter has to run before
 * Choose, which passes on the reference it stored. BallAdded writes the scores into the same play
 * state, counting on from the last RestartHandOuts.
 */
#include "level/SpecialShooterSwitch.h"

#include <algorithm>

#include "level/LevelPlayState.h"
#include "level/LevelSceneRefs.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "scenes/GameController.h"
#include "shooting/BSKBall.h"
#include "shooting/BSKPlayerController.h"
#include "shooting/RingShooter.h"

namespace swish {

void SpecialShooterSwitch::FindFlickShooter() {
    if (GameObject* s = GameObject::Find("Shooter"))
        if (auto* pc = s->GetComponent<BSKPlayerController>()) flickShooter_ = pc;
}

void SpecialShooterSwitch::Choose() {
    using Mode = LevelConfig::LevelPlayMode;
    const Mode mode = play_._levelData.playMode;
    // Accepts null, so a scene may lack any of the shooters.
    auto enable = [](Component* c, bool on) {
        if (!c) return;
        c->SetEnabled(on);
        c->gameObject()->SetActive(on);
    };
    Ref<RingShooter>& rShooter = scene_.rShooter;
    Ref<RingShooter>& dunker = scene_.dunker;
    // The balls a special shooter left out do not stay in another level's play.
    for (RingShooter* s : {rShooter.get(), dunker.get()})
        if (s) s->HideBalls();
    enable(flickShooter_.get(), mode == Mode::SHOOT);
    enable(rShooter.get(), mode == Mode::REVERSE);
    enable(dunker.get(), mode == Mode::DUNK);
    if (GameController* g = host_.gameObject()->GetComponent<GameController>()) {
        g->shooter = mode == Mode::SHOOT ? flickShooter_ : Ref<BSKPlayerController>();
        g->reverseShooter = mode == Mode::REVERSE ? rShooter : Ref<RingShooter>();
        g->dunker = mode == Mode::DUNK ? dunker : Ref<RingShooter>();
    }
    // Set on both branches, so a timed reverse level does not leave slow motion off for the next
    // level.
    if (mode == Mode::REVERSE && rShooter && play_._levelCfg && play_._levelCfg->isLimitTime()) rShooter->enableSlomo = false;
    else if (rShooter) rShooter->enableSlomo = true;
    // Empty in SHOOT mode, which makes NextSpecialBall return at once.
    special_ = mode == Mode::REVERSE ? rShooter : mode == Mode::DUNK ? dunker : Ref<RingShooter>();
}

// The level file's balls are handed out in their order, over and over; a
// level that lists none scores one point a ball.
void SpecialShooterSwitch::BallAdded(GameObject* ball) {
    auto* b = ball ? ball->GetComponent<BSKBall>() : nullptr;
    if (!b) return;
    const std::vector<LevelDataBall>& balls = play_._levelData.balls;
    int32_t total = 0;
    // A negative num counts as zero here and in the walk below, so both agree on the total.
    for (const LevelDataBall& e : balls) total += std::max(0, e.num);
    LevelDataBall entry;
    entry.ballId = 0;
    entry.num = 1;
    entry.score = 1;
    if (total > 0) {
        // With nums 2 and 3 the total is 5; handed_ 7 gives k = 2, which passes the first entry,
        // becomes 0 and picks the second.
        int32_t k = handed_ % total;
        for (const LevelDataBall& e : balls) {
            if (k < e.num) {
                entry = e;
                break;
            }
            k -= std::max(0, e.num);
        }
    }
    ++handed_;
    play_._levelBallDatas[b->ballId] = entry;
}

void SpecialShooterSwitch::NextSpecialBall(GameObject* judged) {
    RingShooter* sp = special_.get();
    if (!sp || play_.ended) return;
    // Both calls take the same gap, so clearing the judged ball and spawning the next are timed
    // together.
    sp->HideLater(judged, kSpecialBallGap);
    sp->spawnBallAfter(kSpecialBallGap);
}

bool SpecialShooterSwitch::hasShooterForLevel() const {
    switch (play_._levelData.playMode) {
        case LevelConfig::LevelPlayMode::SHOOT: return static_cast<bool>(flickShooter_);
        case LevelConfig::LevelPlayMode::REVERSE: return static_cast<bool>(scene_.rShooter);
        case LevelConfig::LevelPlayMode::DUNK: return static_cast<bool>(scene_.dunker);
    }
    return false;
}

}  // namespace swish
