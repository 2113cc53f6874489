// What the shipped level files promise a player (and the design notes say):
// a ball's colour tells its worth in every level, every level has its
// shooter's balls and a reachable target, and all three stars of the result
// can be earned everywhere.
#include <gtest/gtest.h>

#include <map>

#include "config/BSKGameConfig.h"
#include "config/LevelConfig.h"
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

// The completion panel always shows three star slots: every level offers two
// bonus targets, each a different way to play it well.
TEST_F(ShippedLevelsTest, EveryLevelHasTwoDifferentBonusTargets) {
    ASSERT_TRUE(BSKGameConfig::FirstInit()) << BSKGameConfig::DataError();
    ASSERT_GT(BSKGameConfig::NumLevels(), 0);
    for (int level = 1; level <= BSKGameConfig::NumLevels(); ++level) {
        const LevelConfig* cfg = BSKGameConfig::GetLevelConfig(level);
        ASSERT_TRUE(cfg) << "level " << level;
        ASSERT_EQ(cfg->bonusTargets.size(), 2u) << "level " << level;
        EXPECT_NE(cfg->bonusTargets[0].targetId, cfg->bonusTargets[1].targetId) << "level " << level;
        for (const auto& b : cfg->bonusTargets) EXPECT_GT(b.targetNum, 0) << "level " << level;
    }
}

}  // namespace
}  // namespace swish
