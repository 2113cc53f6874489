#pragma once
#include "platform/engine/Math.h"

namespace swish {

// Tells when a thrown ball has come to rest somewhere no other rule sees it
// (a rail post, the top of the board, wedged between ring and glass): it
// stays within a small radius of one spot for a few seconds of play. Held
// on the spot's distance rather than the speed, so the jitter of a ball
// lodged on a post does not restart the wait.
class BallRestJudge {
public:
    // Seconds of real time of unpaused play.
    static constexpr float kSeconds = 3.0f;
    // World units; a ball is 0.25 in radius.
    static constexpr float kRadius = 0.1f;

    void Reset() { watching_ = false; }
    // The ball is at p after dt more seconds; true once it has stayed within
    // kRadius of one spot for kSeconds.
    bool Step(Vector3 p, float dt) {
        if (!watching_ || Vector3::Distance(p, spot_) > kRadius) {
            watching_ = true;
            spot_ = p;
            held_ = 0;
            return false;
        }
        held_ += dt;
        return held_ >= kSeconds;
    }

private:
    bool watching_ = false;
    Vector3 spot_;
    float held_ = 0;
};

}  // namespace swish
