// The gap between the rim and the board: narrower than a ball, so no ball
// drops through it (which from the front looks like a goal), and no ball
// stays wedged in it.
#include <gtest/gtest.h>

#include <cmath>

#include "content/BallTemplates.h"
#include "content/MachineTemplates.h"
#include "platform/engine/physics/RigidBody.h"
#include "shooting/BasketMachine.h"
#include "shooting/ShootingSceneFixture.h"

namespace swish {
namespace {

using MT = MachineTemplates;

class RimGap : public ShootingSceneFixture {};

TEST_F(RimGap, ABallDroppedOverTheGapNeitherFallsThroughNorStaysThere) {
    float ballRadius = BallTemplates::kRadius * 2.5f;
    GameObject* ring = gc().Machine()->Baskets().front().get();
    Vector3 c = ring->transform.position();
    GameObject* board = nullptr;
    for (auto& o : ring->parent()->children())
        if (o->name == "board" && std::fabs(o->transform.position().x - c.x) < 0.01f) board = o.get();
    ASSERT_TRUE(board);
    float rimBack = c.z + MT::kRingRadius + MT::kRimTube;
    float boardFront = board->transform.position().z - 0.04f;
    EXPECT_LT(boardFront - rimBack, 2 * ballRadius);

    gc().ClearBalls();
    RunFrame();
    for (float x : {-0.2f, 0.0f, 0.2f}) {
        SCOPED_TRACE(x);
        GameObject* ball = gc().CreateBall(1, 0);
        ball->transform.SetPosition({c.x + x, c.y + 0.9f, (rimBack + boardFront) / 2});
        auto* rb = ball->GetComponent<RigidBody>();
        float lastY = ball->transform.position().y;
        bool outside = false;
        for (int i = 0; i < 60 * 3; ++i) {
            RunFrame();
            Vector3 p = ball->transform.position();
            // Down through the ring's height: only inside the ring.
            if (lastY >= c.y && p.y < c.y) {
                float d = std::hypot(p.x - c.x, p.z - c.z);
                if (d > MT::kRingRadius) outside = true;
            }
            lastY = p.y;
        }
        EXPECT_FALSE(outside) << "dropped between the rim and the board";
        Vector3 p = ball->transform.position();
        bool up = p.y > c.y - ballRadius && std::fabs(p.z - c.z) < 1.0f;
        EXPECT_FALSE(up && rb->velocity().magnitude() < 0.05f) << "wedged at " << p.x << "," << p.y << "," << p.z;
        gc().ClearBalls();
        RunFrame();
    }
}

}  // namespace
}  // namespace swish
