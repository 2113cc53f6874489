#pragma once
#include "level/LevelPassSink.h"

namespace swish {

// A level pass counts for the day's level challenges.
class ChallengePassSink : public LevelPassSink {
public:
    void LevelPassed(int32_t level) override;
};

}  // namespace swish
