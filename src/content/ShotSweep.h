#pragma once
#include <string>
#include <vector>

namespace swish {

// Scripted flicks on a loaded shooting scene (the test scene): one ball at
// a tray slot, pressed where it shows on screen and flicked to a release
// point offset from its pick point on the flick's depth plane. Used by the
// --sweep tool and the scene tests.
class ShotSweep {
public:
    enum class Outcome { Goal, CleanGoal, Miss, None };
    struct Trial {
        int slot = 1;
        float side = 0;    // world units right of the pick point
        float height = 0.5f;  // world units above the pick point
        Outcome outcome = Outcome::None;
        float power = 0;
    };
    // Runs one flick from a fresh ball at the slot; waits up to maxSeconds
    // (real) for the judgement.
    static Trial Throw(int slot, float side, float height, double maxSeconds = 8.0);
    // The grid: every slot, sides and heights; results in that order.
    static std::vector<Trial> Grid(const std::vector<float>& sides, const std::vector<float>& heights);
    // The grid drawn per slot, then each slot's scoring band of release
    // heights in world units and in pixels of this screen.
    static std::string Report(const std::vector<Trial>& trials, const std::vector<float>& sides,
                              const std::vector<float>& heights);
    // Screen pixels between the slot's pick point and a release height
    // above it on the flick's depth plane (the scene must be loaded).
    static float PixelsAbovePick(int slot, float height);
};

}  // namespace swish
