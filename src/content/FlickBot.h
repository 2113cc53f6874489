#pragma once
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "platform/engine/Math.h"

namespace swish {

// A player's natural flick, played on the loaded shooting scene: the finger
// lands on a ball of the tray's row, slides along the line towards the ring
// as it shows on screen and lifts somewhere between halfway and most of the
// way there. It knows only those two screen points; its hand wobbles by
// up to 15 px (of a 960 px high screen) at both ends and by up to 30 ms in
// the gesture's timing. Measures how often such flicks score, and how many
// of the goals are clean, per slot.
class FlickBot {
public:
    struct Result {
        int slot = 0;
        int flicks = 0;
        int goals = 0;
        int cleanGoals = 0;  // goals that touched no ring
    };
    // How one flick ended: a goal, and whether it touched no ring.
    struct Shot {
        bool goal = false;
        bool clean = false;
        explicit operator bool() const { return goal; }
    };
    static constexpr float kNoisePixels = 15;      // on a 960 px high screen
    static constexpr double kNoiseSeconds = 0.03;
    static constexpr float kShortest = 0.5f;       // of the way from the ball to the ring
    static constexpr float kLongest = 0.85f;
    static constexpr double kGestureSeconds = 0.15;  // finger down to lift

    explicit FlickBot(uint64_t seed) : rng_(seed) {}
    // One flick from the slot.
    Shot Flick(int slot);
    // One flick without the wobble: the finger lifts at `fraction` of the
    // way from the ball to the ring on screen, the pixel offsets added at
    // the press and the lift, after `seconds`.
    static Shot FlickAlong(int slot, float fraction, Vector2 downOffset = {}, Vector2 liftOffset = {},
                           double seconds = kGestureSeconds);
    std::vector<Result> Run(int flicksPerSlot);
    static std::string Report(const std::vector<Result>& results);

private:
    float Uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng_); }
    std::mt19937_64 rng_;
};

}  // namespace swish
