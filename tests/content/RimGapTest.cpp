// The gap between the rim and the board: narrower than a ball, so no ball
// drops through it (which from the front looks like a goal), and no ball
// stays wedged in it.
#include <gtest/gtest.h>

#include <algorithm>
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
    // The board's face at the ring's height.
    Vector3 n = board->transform.rotation() * Vector3{0, 0, -1};
    Vector3 face = board->transform.position() + n * 0.04f;
    auto boardFrontAt = [&](float y) { return face.z + (y - face.y) * (-n.y / n.z); };
    float boardFront = boardFrontAt(c.y);
    EXPECT_LT(boardFront - rimBack, 2 * ballRadius);

    gc().ClearBalls();
    RunFrame();
    // Straight behind the ring, and off to the side where the round rim and
    // the flat board are a ball's radius apart (the likeliest place to wedge).
    for (float x : {-0.42f, -0.32f, -0.2f, 0.0f, 0.2f, 0.32f, 0.42f}) {
        SCOPED_TRACE(x);
        GameObject* ball = gc().CreateBall(1, 0);
        float rimAtX = c.z + std::sqrt(MT::kRingRadius * MT::kRingRadius - x * x) + MT::kRimTube;
        // Over the back of the rim, as close to the board as a ball gets.
        float y0 = c.y + 0.6f;
        ball->transform.SetPosition({c.x + x, y0, std::min(rimAtX, boardFrontAt(y0) - ballRadius - 0.01f)});
        auto* rb = ball->GetComponent<RigidBody>();
        float lastY = ball->transform.position().y;
        bool outside = false;
        for (int i = 0; i < 60 * 3; ++i) {
            RunFrame();
            Vector3 p = ball->transform.position();
            // Down through the ring's height: only inside the ring.
            if (lastY >= c.y && p.y < c.y) {
                float d = std::hypot(p.x - c.x, p.z - c.z);
                // Behind the ring and outside it: between the rim and the board.
                if (d > MT::kRingRadius && p.z > c.z && std::fabs(p.x - c.x) < MT::kRingRadius) outside = true;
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
