#include <gtest/gtest.h>

#include "platform/engine/physics/Cloth.h"
#include "platform/engine/physics/PhysicsScene.h"

namespace swish {
namespace {

class ClothTest : public PhysicsScene {
protected:
    Cloth* MakeNet(Vector3 at) {
        GameObject* go = GameObject::Create("net");
        go->tag = "net";
        go->transform.SetPosition(at);
        auto* net = go->AddComponent<Cloth>();
        net->topRadius = 0.5f;
        net->bottomRadius = 0.3f;
        net->length = 0.6f;
        return net;
    }
    static float MaxDisplacement(const std::vector<Vector3>& a, const std::vector<Vector3>& b) {
        float m = 0;
        for (size_t i = 0; i < a.size(); ++i) m = std::max(m, Vector3::Distance(a[i], b[i]));
        return m;
    }
};

TEST_F(ClothTest, ListedBallPushesTheNetWhichNeverSlowsItAndSettlesAfter) {
    Cloth* pushed = MakeNet({0, 0, 0});
    Cloth* ignoring = MakeNet({3, 0, 0});
    // Wider than the net's bottom opening (0.3).
    Ball a = MakeBall({0, 1, 0}, 0.4f, 1.0f, "a");
    Ball b = MakeBall({3, 1, 0}, 0.4f, 1.0f, "b");
    pushed->SetSphereColliders({ClothSphereColliderPair(a.collider)});
    ignoring->SetSphereColliders({ClothSphereColliderPair(), ClothSphereColliderPair(a.collider)});
    a.body->SetKinematic(true);
    b.body->SetKinematic(true);
    Step(100);  // the nets hang and settle under gravity
    auto restA = pushed->worldVertices(), restB = ignoring->worldVertices();
    ASSERT_EQ(restA.size(), static_cast<size_t>(pushed->rings * pushed->segments));
    EXPECT_LT(MaxDisplacement(restA, pushed->worldVertices()), 1e-3f);

    a.body->SetKinematic(false);
    b.body->SetKinematic(false);
    float bulge = 0, ignored = 0;
    int steps = 0;
    while (a.go->transform.position().y > -1.2f && steps < 200) {
        Step();
        ++steps;
        bulge = std::max(bulge, MaxDisplacement(restA, pushed->worldVertices()));
        ignored = std::max(ignored, MaxDisplacement(restB, ignoring->worldVertices()));
    }
    EXPECT_GT(bulge, 0.05f);
    EXPECT_LT(ignored, 1e-3f);
    // One way: both balls fell freely, as if no net were there.
    float t = steps * PhysicsSettings::kFixedStep;
    EXPECT_NEAR(a.body->velocity().y, -9.81f * t, 1e-3f);
    EXPECT_EQ(a.body->velocity(), b.body->velocity());
    EXPECT_TRUE(a.rec->events.empty());

    // It swings back and comes to rest on its old shape.
    Step(200);
    auto before = pushed->worldVertices();
    Step(1);
    EXPECT_LT(MaxDisplacement(before, pushed->worldVertices()), 1e-3f);
    EXPECT_LT(MaxDisplacement(restA, pushed->worldVertices()), 0.01f);
}

TEST_F(ClothTest, NetSwingingOnItsOwnMovesEveryFixedStepAndRestsOnItsHangingShape) {
    Cloth* net = MakeNet({0, 0, 0});
    Step(150);
    ASSERT_TRUE(net->resting());
    auto hanging = net->worldVertices();
    // Knocked sideways and left alone: it is drawn anew on every step of
    // its swing however its substeps go, and ends on the shape it hung in.
    net->transform().SetPosition({0.3f, 0, 0});
    Step(1);
    net->transform().SetPosition({0, 0, 0});
    int steps = 0, frozen = 0;
    auto last = net->worldVertices();
    for (; steps < 400 && !net->resting(); ++steps) {
        Step();
        auto now = net->worldVertices();
        if (!net->resting() && now == last) ++frozen;
        last = now;
    }
    EXPECT_TRUE(net->resting());
    EXPECT_GT(steps, 20);
    EXPECT_EQ(frozen, 0);
    EXPECT_LT(MaxDisplacement(hanging, net->worldVertices()), 1e-3f);
}

TEST_F(ClothTest, NetFollowsItsRingAndRestsWhileSwitchedOff) {
    Cloth* net = MakeNet({0, 0, 0});
    Step(50);
    // Moving the basket carries the pinned top row at once; the rest swings
    // after it.
    net->transform().SetPosition({1, 0, 0});
    Step(1);
    auto v = net->worldVertices();
    for (int s = 0; s < net->segments; ++s) EXPECT_NEAR(v[s].x, 1.0f + net->restVertices()[s].x, 1e-5f);
    EXPECT_LT(v.back().x, 1.0f + net->restVertices().back().x - 0.01f);

    net->SetEnabled(false);
    Step(5);
    EXPECT_EQ(net->vertices(), net->restVertices());
    net->SetEnabled(true);
    EXPECT_LT(MaxDisplacement(net->vertices(), net->restVertices()), 1e-5f);
    EXPECT_EQ(net->triangles().size(), static_cast<size_t>((net->rings - 1) * net->segments * 6));
}

TEST_F(ClothTest, NetRestsUntouchedWakesBeforeABallReachesItAndWhenItsRingMoves) {
    // The same drop on a net that may rest and on one that never does.
    Cloth* net = MakeNet({0, 0, 0});
    Cloth* awake = MakeNet({3, 0, 0});
    awake->sleepSpeed = 0;
    Ball ball = MakeBall({0.1f, 4, 0}, 0.4f, 1.0f, "a");
    Ball twin = MakeBall({3.1f, 4, 0}, 0.4f, 1.0f, "b");
    net->SetSphereColliders({ClothSphereColliderPair(ball.collider)});
    awake->SetSphereColliders({ClothSphereColliderPair(twin.collider)});
    ball.body->SetKinematic(true);
    twin.body->SetKinematic(true);
    Step(150);
    ASSERT_TRUE(net->resting());
    EXPECT_FALSE(awake->resting());
    auto still = net->worldVertices(), stillAwake = awake->worldVertices();
    Step(10);
    EXPECT_EQ(net->worldVertices(), still);

    // Dropped from high up, the ball is fast when it arrives: the net is
    // awake by the step it first comes within pushing reach of a knot, and
    // bulges as the one that never rested does.
    ball.body->SetKinematic(false);
    twin.body->SetKinematic(false);
    int wokeAt = -1, reachedAt = -1;
    float bulge = 0, bulgeAwake = 0;
    for (int step = 0; step < 100; ++step) {
        Step();
        if (wokeAt < 0 && !net->resting()) wokeAt = step;
        Vector3 c = ball.go->transform.position();
        for (const Vector3& v : net->worldVertices())
            if (reachedAt < 0 && Vector3::Distance(v, c) < 0.45f) reachedAt = step;
        bulge = std::max(bulge, MaxDisplacement(still, net->worldVertices()));
        bulgeAwake = std::max(bulgeAwake, MaxDisplacement(stillAwake, awake->worldVertices()));
    }
    ASSERT_GE(reachedAt, 0);
    ASSERT_GE(wokeAt, 0);
    EXPECT_LE(wokeAt, reachedAt);
    EXPECT_GT(bulge, 0.05f);
    EXPECT_NEAR(bulge, bulgeAwake, 0.005f);

    // Gone, the net settles and rests again; moving its ring wakes it and
    // carries the top row.
    ball.go->SetActive(false);
    Step(250);
    ASSERT_TRUE(net->resting());
    net->transform().SetPosition({0.5f, 0, 0});
    Step(1);
    EXPECT_FALSE(net->resting());
    auto v = net->worldVertices();
    for (int s = 0; s < net->segments; ++s) EXPECT_NEAR(v[s].x, 0.5f + net->restVertices()[s].x, 1e-5f);
}

}  // namespace
}  // namespace swish
