#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/PhysicsBenchScene.h"
#include "content/ShootingTray.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/physics/BareBulletWorld.h"
#include "platform/engine/physics/RigidBody.h"

namespace swish {
namespace {

class PhysicsBenchSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = (std::filesystem::temp_directory_path() / ("swish-bench-scene-" + std::to_string(::getpid()))).string();
        Log::SetEcho(false);
        EngineOptions eo;
        eo.dataDir = dir_;
        engine_ = std::make_unique<Engine>(eo);
        PhysicsBenchScene::Options o;
        o.bare = true;
        scene_ = std::make_unique<PhysicsBenchScene>(o);
    }
    void TearDown() override {
        scene_.reset();
        engine_.reset();
        Log::SetEcho(true);
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    std::string dir_;
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<PhysicsBenchScene> scene_;
};

// The timed steps must be a moment of play on the game's tray: a row of
// balls asleep in the trough, in both worlds, while the thrown ones fly
// from the pick points into the baskets (not into the tray's walls).
TEST_F(PhysicsBenchSceneTest, BallsRestInTheTroughWhileThrownOnesReachTheBaskets) {
    PhysicsBenchScene& s = *scene_;
    BareBulletWorld& bare = *s.bare();
    ASSERT_EQ(s.resting().size(), 6u);
    ASSERT_EQ(s.thrown().size(), 2u);
    ASSERT_EQ(s.rings().size(), 2u);
    for (size_t i = 0; i < s.resting().size(); ++i) {
        RigidBody* b = s.resting()[i];
        SCOPED_TRACE(i);
        EXPECT_TRUE(b->IsSleeping());
        EXPECT_TRUE(bare.IsSleeping(b));
        EXPECT_LT((b->position() - ShootingTray::RestSpot(static_cast<int>(i))).magnitude(), 0.1f);
    }

    std::vector<float> nearestGame(s.thrown().size(), 1e9f), nearestBare(s.thrown().size(), 1e9f);
    auto nearestRing = [&](Vector3 p) {
        float best = 1e9f;
        for (Vector3 r : s.rings()) best = std::min(best, (p - r).magnitude());
        return best;
    };
    for (int step = 0; step < 150; ++step) {  // one throw cycle
        s.StepGame();
        s.StepBare();
        for (size_t i = 0; i < s.thrown().size(); ++i) {
            RigidBody* b = s.thrown()[i];
            nearestGame[i] = std::min(nearestGame[i], nearestRing(b->position()));
            nearestBare[i] = std::min(nearestBare[i], nearestRing(bare.PositionOf(b)));
        }
    }
    for (size_t i = 0; i < s.thrown().size(); ++i) {
        SCOPED_TRACE(i);
        // At the rim (its radius and the ball's) or inside it.
        EXPECT_LT(nearestGame[i], 0.75f);
        EXPECT_LT(nearestBare[i], 0.75f);
    }
    for (RigidBody* b : s.resting()) {
        EXPECT_TRUE(b->IsSleeping());
        EXPECT_TRUE(bare.IsSleeping(b));
    }
}

}  // namespace
}  // namespace swish
