#pragma once
#include <string>

namespace swish {

// The crowd answers a run of goals: from the second goal in a row it
// cheers, louder at each step, and from the fifth a bigger crowd takes
// over, so a long run is heard growing.
class CrowdCheer {
public:
    static constexpr int kBigFrom = 5;
    struct Pick {
        std::string sound;  // "" for no cheer
        float gain = 0;
    };
    // comboGoals: the run of goals including this one.
    static Pick For(int comboGoals);
    // Plays it on the effects source of the sound controller, when there is one.
    static void Play(int comboGoals);
};

}  // namespace swish
