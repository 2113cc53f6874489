#pragma once
#include <cstdint>
#include <random>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace swish {

class Dunker;
class ReverseShooter;

// The --autoplay player of dunk and reverse levels (a developer aid): it
// catches each tossed ball and drags it down through the ring, or slides
// the machine under each prepared lob, through scripted pointer gestures,
// with a seeded error like a decent player's.
class SpecialShooterBot : public Component {
public:
    float dunkError = 0.12f;     // sd of where the drag crosses the ring (world units)
    float fumbleChance = 0.12f;  // a toss not caught at all
    float reverseError = 0.18f;  // sd of where the ring is put under the lob (world units)
    float thinkMin = 0.4f, thinkMax = 1.0f;  // real seconds before a reverse drag
    float frame = 1.0f / 60;     // real seconds between scripted finger moves

    void Start() override;
    void Update() override;

private:
    void PlayDunk(Dunker& d, double now);
    void PlayReverse(ReverseShooter& r, double now);
    int32_t handled_ = -1;  // id of the last ball played
    int32_t seen_ = -1;     // id of the ball the reaction below is for
    float catchAt_ = 0;     // height over the ring at which the toss is caught
    double readyAt_ = 0;
    const void* shooter_ = nullptr;
    double busyUntil_ = 0;
    std::mt19937_64 rng_;
};

}  // namespace swish
