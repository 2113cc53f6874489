// What the shipped level files promise a player (and the design notes say):
// a ball's colour tells its worth in every level, and every level has its
// shooter's balls and a reachable target.
#include <gtest/gtest.h>

#include <map>

#include "config/BSKGameConfig.h"
#include "config/LevelData.h"
#include "support/EngineFixture.h"

namespace swish {
namespace {

class ShippedLevelsTest : public EngineFixture {};

TEST_F(ShippedLevelsTest, EveryBallKeepsOneWorthAcrossTheCampaign) {
    ASSERT_TRUE(BSKGameConfig::FirstInit()) << BSKGameConfig::DataError();
    std::map<int, std::pair<int, int>> worth;  // ball id -> (points, first level seen)
    for (int level = 1; level <= BSKGameConfig::NumLevels(); ++level) {
        LevelData data;
        std::string error;
        ASSERT_TRUE(BSKGameConfig::LoadLevelData(level, data, error)) << error;
        ASSERT_FALSE(data.balls.empty()) << "level " << level;
        for (const LevelDataBall& b : data.balls) {
            auto [it, fresh] = worth.emplace(b.ballId, std::make_pair(b.score, level));
            EXPECT_EQ(b.score, it->second.first)
                << "ball " << b.ballId << " is worth " << b.score << " in level " << level << " but "
                << it->second.first << " in level " << it->second.second;
        }
    }
}

}  // namespace
}  // namespace swish
