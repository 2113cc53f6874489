#pragma once
#include <cstdint>

namespace swish {

// Who hears of a level pass beyond the level's own records (the day's
// level challenges in the game), handed to the level controller at
// start-up. The default tells no one, which is what a run without those
// layers (a test, a tool) wants.
class LevelPassSink {
public:
    virtual ~LevelPassSink() = default;
    virtual void LevelPassed(int32_t /*level*/) {}
};

}  // namespace swish
