#include "platform/engine/audio/AudioDucker.h"

#include <algorithm>
#include <cmath>

namespace swish {

double AudioDucker::Depth(double now) const {
    if (!active_) return 0;
    double t = std::min(now, until_);
    double down = attack > 0 ? std::clamp((t - downFrom_) / attack, 0.0, 1.0) : 1.0;
    if (now <= until_) return down;
    return release > 0 ? std::max(0.0, down - (now - until_) / release) : 0.0;
}

void AudioDucker::Duck(double now, double seconds) {
    if (seconds <= 0) return;
    double d = Depth(now);
    // Slide on from the depth the music is at now, never from the top again.
    downFrom_ = now - d * attack;
    until_ = std::max(now <= until_ ? until_ : now, now + seconds);
    active_ = true;
}

float AudioDucker::Gain(double now) const {
    double d = Depth(now);
    // Eased at both ends of a slide, so the change of level has no corner.
    double eased = d * d * (3 - 2 * d);
    return static_cast<float>(std::pow(10.0, depthDb * eased / 20));
}

}  // namespace swish
