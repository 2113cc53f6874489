#pragma once
#include "platform/engine/Component.h"
#include "shooting/BallResultData.h"

namespace swish {

// Listens to the ball announcements while enabled and keeps the last ones
// (tests and the sweep read them).
class ShotWatch : public Component {
public:
    int throws = 0, goals = 0, cleanGoals = 0, misses = 0;
    BallResultData lastGoal, lastMiss;
    void OnEnable() override;
    void OnDisable() override;
    void Thrown();
    void Goal(const BallResultData& r);
    void Miss(const BallResultData& r);
    void Clear() { throws = goals = cleanGoals = misses = 0; lastGoal = {}; lastMiss = {}; }

    // For the trial runners (the sweep, the flick bot): the scene's watch,
    // made on first use, and frames run for s seconds of real time.
    static ShotWatch* InScene();
    static void RunRealSeconds(double s);
    // A fresh ball held at tray place slot, as in a full row (alone it would
    // roll to the left wall), settled for a moment; none without a scene.
    static GameObject* HoldBallAt(int slot);
};

}  // namespace swish
