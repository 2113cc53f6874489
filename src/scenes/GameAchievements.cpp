/*
 * Maps a finished game's mode code to a pair of achievement kinds and posts the score to the best
 * kind, then to the total; a code outside the three modes leaves the achievement data untouched.
 */
#include "scenes/GameAchievements.h"

#include "config/AchieveType.h"
#include "data/DataAchieve.h"
#include "foundation/MiniGameMode.h"
#include "foundation/SingleMode.h"

namespace swish {

void GameAchievements::PostGame(int32_t modeCode, int32_t score) {
    AchieveType best, total;
    if (modeCode == static_cast<int32_t>(SingleMode::ARCADE)) {
        best = AchieveType::ARCADE;
        total = AchieveType::ARCADE_TOTAL;
    } else if (modeCode == static_cast<int32_t>(SingleMode::TIME)) {
        best = AchieveType::TIME;
        total = AchieveType::TIME_TOTAL;
    } else if (modeCode == static_cast<int32_t>(MiniGameMode::DUNK)) {
        best = AchieveType::DUNK;
        total = AchieveType::DUNK_TOTAL;
    } else {
        // Returning here also keeps best and total from being read unassigned.
        return;
    }
    DataAchieve& a = DataAchieve::getInstance();
    a.Post(best, score);
    // A game of no points adds nothing, and writes nothing.
    if (score > 0) a.Post(total, score);
}

}  // namespace swish
