#pragma once
#include <cstdint>

namespace swish {

// The achievements a finished game moves: arcade, time attack and dunk
// each have a best-game kind (the score of one game) and a total kind
// (the scores of all games added up). Level passes post their own.
class GameAchievements {
public:
    // modeCode: 9901 arcade, 9902 time attack, 9904 dunk; any other posts nothing.
    static void PostGame(int32_t modeCode, int32_t score);
};

}  // namespace swish
