// Rigid bodies as drawn: between their last two physics states through the
// engine's own loop, as set when code moves them.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/engine/Time.h"
#include "platform/engine/physics/PhysicsScene.h"

namespace swish {
namespace {

class DrawnPoseTest : public PhysicsScene {
protected:
    // Frame-to-frame travel of a pose, one entry per frame after the first.
    template <class F>
    std::vector<float> Travel(int frames, F pose) {
        std::vector<float> out;
        Vector3 last = pose();
        for (int i = 0; i < frames; ++i) {
            RunFrame();
            Vector3 p = pose();
            out.push_back(Vector3::Distance(p, last));
            last = p;
        }
        return out;
    }
    // The largest ratio, either way, of a frame's travel to the mean of its
    // two neighbours'.
    static float WorstHitch(const std::vector<float>& d) {
        float worst = 1;
        for (size_t i = 1; i + 1 < d.size(); ++i) {
            float around = (d[i - 1] + d[i + 1]) / 2;
            if (around <= 0 || d[i] <= 0) return 1e9f;
            worst = std::max({worst, d[i] / around, around / d[i]});
        }
        return worst;
    }
};

// A lob at the play time scale: about 1.1 steps a frame, so the physics pose
// moves two steps in every tenth frame or so.
TEST_F(DrawnPoseTest, AFlightIsDrawnEvenlyWhileThePhysicsPoseJumps) {
    Time::SetTimeScale(1.32f);
    Ball ball = MakeBall({0, 2, 0});
    ball.body->SetVelocity({3, 9, 1});
    ball.body->SetAngularVelocity({0, 0, 6});
    RunFrame();
    std::vector<float> physics, drawn;
    for (int i = 0; i < 90; ++i) {
        Vector3 p0 = ball.go->transform.position(), d0 = ball.body->drawnPosition();
        RunFrame();
        // The physics pose is what the Transform says; drawing does not move it.
        EXPECT_EQ(ball.go->transform.position(), ball.body->position());
        physics.push_back(Vector3::Distance(ball.go->transform.position(), p0));
        drawn.push_back(Vector3::Distance(ball.body->drawnPosition(), d0));
    }
    EXPECT_GT(WorstHitch(physics), 1.6f) << "the physics pose should show the uneven steps";
    EXPECT_LT(WorstHitch(drawn), 1.3f);
    // One step behind the physics at most.
    float lag = Vector3::Distance(ball.body->drawnPosition(), ball.go->transform.position());
    EXPECT_LE(lag, ball.body->velocity().magnitude() * Time::fixedDeltaTime() * 1.05f);
    EXPECT_GT(Quaternion::Angle(ball.body->drawnRotation(), ball.go->transform.rotation()), 0.0f);
}

TEST_F(DrawnPoseTest, APoseSetByCodeIsDrawnAsSetWithoutSmearing) {
    Time::SetTimeScale(1.32f);
    Ball ball = MakeBall({0, 2, 0});
    ball.body->SetVelocity({3, 9, 0});
    RunFrames(20);
    ASSERT_NE(ball.body->drawnPosition(), ball.go->transform.position());
    // Put back by code between frames: drawn there at once, and the next
    // frames start from there (no stretch back to the old flight).
    Vector3 reset{-4, 6, 0};
    ball.go->transform.SetPosition(reset);
    ball.body->SetVelocity({});
    EXPECT_EQ(ball.body->drawnPosition(), reset);
    EXPECT_EQ(ball.body->drawnRotation(), ball.go->transform.rotation());
    for (int i = 0; i < 3; ++i) {
        RunFrame();
        EXPECT_LT(Vector3::Distance(ball.body->drawnPosition(), reset), 0.1f) << i;
    }

    // Held and moved by code every fixed step: drawn where code put it.
    struct Carry : Component {
        void FixedUpdate() override { transform().SetPosition(transform().position() + Vector3{0.2f, 0, 0}); }
    };
    ball.body->SetKinematic(true);
    auto* carry = ball.go->AddComponent<Carry>();
    for (int i = 0; i < 12; ++i) {
        RunFrame();
        EXPECT_EQ(ball.body->drawnPosition(), ball.go->transform.position()) << i;
    }
    carry->SetEnabled(false);

    // Not interpolated: drawn at the physics pose.
    ball.body->SetKinematic(false);
    ball.body->SetInterpolate(false);
    ball.body->SetVelocity({0, 9, 0});
    for (int i = 0; i < 5; ++i) {
        RunFrame();
        EXPECT_EQ(ball.body->drawnPosition(), ball.go->transform.position()) << i;
    }
}

}  // namespace
}  // namespace swish
