#include <gtest/gtest.h>

#include "platform/engine/physics/BareBulletWorld.h"
#include "platform/engine/physics/PhysicsScene.h"

namespace swish {
namespace {

using BareBulletWorldTest = PhysicsScene;

TEST_F(BareBulletWorldTest, CopiesSolidsWithoutTriggersAndMovesAsTheGamesWorldDoes) {
    MakeBox("floor", {0, -0.5f, 0}, {10, 1, 10}, "floor");
    MakeBox("zone", {0, 1, 0}, {4, 2, 4}, "Untagged", true);
    Ball ball = MakeBall({0, 2, 0});
    Ball other = MakeBall({2, 2, 0});
    BareBulletWorld bare(world());
    EXPECT_EQ(bare.bodyCount(), 2);
    EXPECT_EQ(bare.objectCount(), 3);  // the floor and both balls, not the zone

    // Dropped, the copy lands and rests on the floor like the game's ball.
    for (int i = 0; i < 100; ++i) {
        Step();
        bare.Step(PhysicsSettings::kFixedStep);
    }
    EXPECT_NEAR(bare.PositionOf(ball.body).y, 0.3f, 0.01f);
    EXPECT_NEAR(ball.go->transform.position().y, 0.3f, 0.01f);

    // A throw moves only the copy of that body.
    bare.Launch(ball.body, {0, 1, 0}, {0, 5, 0}, {});
    bare.Step(PhysicsSettings::kFixedStep);
    EXPECT_GT(bare.PositionOf(ball.body).y, 1.05f);
    EXPECT_NEAR(bare.PositionOf(other.body).y, 0.3f, 0.01f);
    EXPECT_NEAR(ball.go->transform.position().y, 0.3f, 0.01f);
}

}  // namespace
}  // namespace swish
