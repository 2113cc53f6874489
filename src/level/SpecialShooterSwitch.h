#pragma once
#include <cstdint>

#include "platform/engine/Ref.h"

namespace swish {

class BSKPlayerController;
class Component;
class GameObject;
class RingShooter;
struct LevelPlayState;
struct LevelSceneRefs;

// Which shooter acts in a level: every shooter stays known and exactly the
// one of the level's play mode is switched on. The dunker and the reverse
// shooter (the special shooters) hand out the level's balls themselves, one
// after another; the hub listens to the chosen one's hand-outs.
class SpecialShooterSwitch {
public:
    // Game seconds between a special shooter's judged ball and its next one.
    static constexpr float kSpecialBallGap = 0.8f;

    SpecialShooterSwitch(Component& host, LevelPlayState& play, LevelSceneRefs& scene)
        : host_(host), play_(play), scene_(scene) {}

    // The flick shooter is the one on the scene object "Shooter".
    void FindFlickShooter();
    // Switches the shooters for the level file's play mode and tells the
    // game controller which of them it has.
    void Choose();
    // The dunker or the reverse shooter when the level plays with one.
    RingShooter* Special() const { return special_.get(); }
    const Ref<RingShooter>& SpecialRef() const { return special_; }
    bool hasShooterForLevel() const;

    // A new play: the hand-outs count from the level file's first ball.
    void RestartHandOuts() { handed_ = 0; }
    // A handed-out ball scores as the level file's next ball.
    void BallAdded(GameObject* ball);
    // After a judged ball the special shooter clears it and hands out the next.
    void NextSpecialBall(GameObject* judged);

private:
    Component& host_;
    LevelPlayState& play_;
    LevelSceneRefs& scene_;
    Ref<BSKPlayerController> flickShooter_;
    Ref<RingShooter> special_;
    int32_t handed_ = 0;  // balls a special shooter handed out in this play
};

}  // namespace swish
