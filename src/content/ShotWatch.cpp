#include "content/ShotWatch.h"

#include "shooting/BSKBall.h"

namespace swish {

void ShotWatch::OnEnable() {
    BSKBall::OnThrow.Add(this, &ShotWatch::Thrown);
    BSKBall::OnGoal.Add(this, &ShotWatch::Goal);
    BSKBall::OnFail.Add(this, &ShotWatch::Miss);
}

void ShotWatch::OnDisable() {
    BSKBall::OnThrow.Remove(this, &ShotWatch::Thrown);
    BSKBall::OnGoal.Remove(this, &ShotWatch::Goal);
    BSKBall::OnFail.Remove(this, &ShotWatch::Miss);
}

void ShotWatch::Thrown() { ++throws; }

void ShotWatch::Goal(const BallResultData& r) {
    ++goals;
    if (r.clear) ++cleanGoals;
    lastGoal = r;
}

void ShotWatch::Miss(const BallResultData& r) {
    ++misses;
    lastMiss = r;
}

}  // namespace swish
