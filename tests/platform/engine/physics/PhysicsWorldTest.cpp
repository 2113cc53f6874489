/*
 * Drives the physics world through game objects and checks event order, bounces, ray hits,
 * sleeping and fast impacts. A test builds its scene with the fixture's helpers, sets material or
 * body state, advances time, then reads back transforms, velocities and the strings logged by
 * Recorder components. Step advances the simulation in fixed steps of 0.02 s, from which many
 * expected numbers are derived, while RunSeconds and RunFrame go through the engine loop. A change
 * the world must notice, such as a later move or scale, is made after a first step so that the old
 * state is already in place.
 */
#include <gtest/gtest.h>

#include "platform/engine/Time.h"
#include "platform/engine/physics/Physics.h"
#include "platform/engine/physics/PhysicsScene.h"

namespace swish {
namespace {

using PhysicsWorldTest = PhysicsScene;

TEST_F(PhysicsWorldTest, BallDroppedThroughRingPassesTheTriggersInOrder) {
    GameObject* basket = MakeBasket({0, 0, 0});
    auto* upper = basket->FindChild("trigger1")->AddComponent<Recorder>();
    // The ball starts 1.5 above the basket, and 1.5 s of free fall covers about 11 units, so it is
    // far below both triggers when the events are compared.
    Ball ball = MakeBall({0, 1.5f, 0});
    // Through the engine's own loop: the world installs itself and steps
    // inside the fixed steps.
    RunSeconds(1.5);
    ASSERT_NE(engine().physics(), nullptr);
    // The second enter precedes the first exit because the ball is still inside the upper trigger
    // when it reaches the lower one.
    EXPECT_EQ(ball.rec->events, (std::vector<std::string>{"enter:trigger1", "enter:trigger2", "exit:trigger1",
                                                          "exit:trigger2"}));
    // The trigger's own object hears it too, naming the ball.
    EXPECT_EQ(upper->events, (std::vector<std::string>{"enter:ball", "exit:ball"}));
}

TEST_F(PhysicsWorldTest, OneCollisionEnterPerBounceAndNoneOnceResting) {
    BoxCollider* floor = MakeBox("floor", {0, -0.5f, 0}, {10, 1, 10}, "floor");
    floor->material.bounciness = 0.8f;
    Ball ball = MakeBall({0, 3, 0});
    ball.collider->material.bounciness = 0.8f;
    int bounces = 0;
    float vy = 0;
    for (int i = 0; i < 400; ++i) {
        Step();
        float v = ball.body->velocity().y;
        // Bounces are counted from velocity alone, independently of the events: one step falling
        // faster than 0.3, the next rising faster than 0.3. The gap between the two limits keeps
        // small jitter at rest from counting.
        if (vy < -0.3f && v > 0.3f) ++bounces;
        vy = v;
    }
    // Without a minimum, a ball that never bounced could still satisfy the equalities below with a
    // single hit.
    EXPECT_GE(bounces, 3);
    // Every bounce, plus the last impact (too slow to bounce) that lands it.
    EXPECT_EQ(ball.rec->Count("hit:floor"), bounces + 1);
    // Comparing the total as well rules out events of other kinds or with other objects.
    EXPECT_EQ(ball.rec->events.size(), static_cast<size_t>(bounces + 1));
    // At rest now: touching for seconds, no further enters.
    Step(150);
    EXPECT_EQ(ball.rec->Count("hit:floor"), bounces + 1);
}

TEST_F(PhysicsWorldTest, BallPlacedOnFloorReportsOneContact) {
    MakeBox("floor", {0, -0.5f, 0}, {10, 1, 10}, "floor");
    // The floor's top face is at y 0 (centre -0.5, height 1), so a ball of radius 0.3 placed at y
    // 0.3 starts out exactly touching it.
    Ball ball = MakeBall({0, 0.3f, 0});
    Step(200);
    EXPECT_EQ(ball.rec->events, std::vector<std::string>{"hit:floor"});
}

TEST_F(PhysicsWorldTest, TriggerStayEveryStepWhileOverlappingEvenForKinematicBodies) {
    BoxCollider* zone = MakeBox("PlayZone", {0, 0, 0}, {4, 4, 4}, "Untagged", true);
    auto* zoneRec = zone->gameObject()->AddComponent<Recorder>();
    Ball ball = MakeBall({0, 0, 0});
    ball.body->SetKinematic(true);
    Step(10);
    EXPECT_EQ(ball.rec->events, std::vector<std::string>{"enter:PlayZone"});
    // Ten steps give ten stays, so the step that reports the enter reports a stay too.
    EXPECT_EQ(ball.rec->stays, 10);
    EXPECT_EQ(zoneRec->stays, 10);
    ball.go->transform.SetPosition({0, 10, 0});
    Step(3);
    EXPECT_EQ(ball.rec->events, (std::vector<std::string>{"enter:PlayZone", "exit:PlayZone"}));
    // The step that notices the ball has gone reports the exit without another stay.
    EXPECT_EQ(ball.rec->stays, 10);
}

TEST_F(PhysicsWorldTest, DeactivatingEndsOverlapsWithoutExitAndReentryEntersAgain) {
    BoxCollider* zone = MakeBox("trigger2", {0, 0, 0}, {2, 2, 2}, "Untagged", true);
    auto* zoneRec = zone->gameObject()->AddComponent<Recorder>();
    Ball ball = MakeBall({0, 0, 0});
    ball.body->SetKinematic(true);
    Step(2);
    ball.go->SetActive(false);
    Step(2);
    // Neither side is told of an exit when the ball is deactivated; each list still holds just its
    // first enter.
    EXPECT_EQ(zoneRec->events, std::vector<std::string>{"enter:ball"});
    EXPECT_EQ(ball.rec->events, std::vector<std::string>{"enter:trigger2"});
    ball.go->SetActive(true);
    Step(2);
    // The overlap was forgotten on deactivation, so the same pair counts as new and enters a
    // second time.
    EXPECT_EQ(zoneRec->events, (std::vector<std::string>{"enter:ball", "enter:ball"}));
    Destroy(ball.go);
    RunFrame();
    Step(2);
    // This counts over the whole test, so it covers both the deactivation and the destroy.
    EXPECT_EQ(zoneRec->Count("exit:ball"), 0);
}

TEST_F(PhysicsWorldTest, RaycastHonoursTheLayerMask) {
    Ball ball = MakeBall({0, 0, 5});
    MakeBox("box", {0, 0, 2}, {1, 1, 0.2f});  // layer 0, in front of the ball
    BoxCollider* spawned = MakeBox("SpawnedObjects", {0, 0, 1}, {1, 1, 0.2f});
    // The default mask leaves this layer out, so a default ray passes through the nearest box and
    // reaches the one behind it.
    spawned->gameObject()->layer = PhysicsSettings::kIgnoreRaycastLayer;
    Ray ray{{0, 0, 0}, {0, 0, 1}};
    struct Case { int mask; const char* hit; float distance; };
    // Each mask must give the nearest object it lets through, measured to the front surface: ball
    // 5 - 0.3 = 4.7, box 2 - 0.1 = 1.9, spawned box 1 - 0.1 = 0.9.
    for (Case c : {Case{1 << kTestBallLayer, "ball", 4.7f},
                   Case{Physics::kDefaultRaycastLayers, "box", 1.9f},
                   Case{Physics::kAllLayers, "SpawnedObjects", 0.9f}}) {
        auto hit = Physics::Raycast(ray, 100.0f, c.mask);
        ASSERT_TRUE(hit) << c.hit;
        EXPECT_EQ(hit->gameObject->name, c.hit);
        EXPECT_NEAR(hit->distance, c.distance, 1e-3f) << c.hit;
    }
    auto hit = Physics::Raycast(ray, 100.0f, 1 << kTestBallLayer);
    EXPECT_EQ(hit->rigidbody, ball.body);
    EXPECT_NEAR(hit->point.z, 4.7f, 1e-3f);
    // A ray of length 4 ends before the ball's surface at 4.7, so there is no hit even though the
    // layer matches.
    EXPECT_FALSE(Physics::Raycast(ray, 4.0f, 1 << kTestBallLayer));
}

TEST_F(PhysicsWorldTest, CollidersFollowTheirObjectWhenCodeMovesIt) {
    GameObject* machine = GameObject::Create("machine");
    GameObject* basket = MakeBasket({0, 0, 0});
    basket->SetParent(machine);
    // This step puts the colliders into the world at their old place; without it the test would
    // only show that they are created in the right place, not that they follow a later move of the
    // parent.
    Step(1);
    machine->transform.SetPosition({2, 0, 0});  // dragged by the player
    Ball ball = MakeBall({2, 1.5f, 0});
    // 60 steps are 1.2 s, about 7 units of fall, which takes the ball through the whole basket.
    Step(60);
    EXPECT_EQ(ball.rec->Count("enter:trigger1"), 1);
    EXPECT_EQ(ball.rec->Count("exit:trigger2"), 1);
    // Where the basket was, a ball falls through nothing.
    Ball other = MakeBall({0.5f, 1.5f, 0}, 0.3f, 1.0f, "other");
    Step(60);
    EXPECT_TRUE(other.rec->events.empty());
}

TEST_F(PhysicsWorldTest, KinematicMovePositionPushesWhatItMeets) {
    MakeBox("floor", {0, -0.5f, 0}, {20, 1, 20}, "floor");
    Ball ball = MakeBall({0, 0.3f, 0});
    GameObject* pusher = GameObject::Create("pusher");
    pusher->transform.SetPosition({-1, 0.3f, 0});
    // At height 0.6 and centre y 0.3 the pusher just stands on the floor, and its front face is
    // 0.1 ahead of its centre.
    pusher->AddComponent<BoxCollider>()->size = {0.2f, 0.6f, 2};
    auto* body = pusher->AddComponent<RigidBody>();
    body->SetKinematic(true);
    Step(30);
    for (int i = 1; i <= 20; ++i) {
        body->MovePosition({-1 + 0.05f * i, 0.3f, 0});  // 2.5 units/s
        Step();
        // The kinematic body reaches its target exactly on each step, even while the ball is in
        // the way. The faces meet around i = 12, when the front is at -1 + 0.6 + 0.1 = -0.3, the
        // ball's near side.
        EXPECT_NEAR(pusher->transform.position().x, -1 + 0.05f * i, 1e-5f);
    }
    EXPECT_GT(ball.go->transform.position().x, 0.1f);
    EXPECT_GT(ball.body->velocity().x, 1.0f);
    // A hit event carries the other object's tag, here the default one, while trigger events carry
    // its name. Being pushed over several steps is still one hit.
    EXPECT_EQ(ball.rec->Count("hit:Untagged"), 1);
}

TEST_F(PhysicsWorldTest, BallScaledAfterItWasMadeRestsOnItsScaledRadius) {
    MakeBox("floor", {0, -0.5f, 0}, {10, 1, 10}, "floor");
    Ball ball = MakeBall({0, 1, 0}, 0.12f);
    // The world first sees the ball with radius 0.12, so the scale set afterwards has to be picked
    // up from the transform: 0.12 * 2.5 = 0.3.
    Step(1);
    ball.go->transform.localScale = Vector3::one() * 2.5f;  // as the ball factory does
    Step(100);
    EXPECT_NEAR(ball.go->transform.position().y, 0.3f, 0.01f);
    EXPECT_NEAR(ball.collider->worldRadius(), 0.3f, 1e-5f);
}

TEST_F(PhysicsWorldTest, CompoundBodyKeepsEachChildColliderAsItsOwn) {
    // A machine the player drags: one kinematic body, its parts as children.
    GameObject* machine = GameObject::Create("machine");
    auto* body = machine->AddComponent<RigidBody>();
    body->SetKinematic(true);
    MakeBox("board", {-1, 0, 0}, {1, 1, 1}, "board", false, machine);
    MakeBox("pole", {1, 0, 0}, {1, 1, 1}, "pole", false, machine);
    Step(1);
    // The ray goes straight down at x 1, where only the pole is. The hit must name the child that
    // owns the collider, yet return the body that sits on the parent.
    auto hit = Physics::Raycast(Ray{{1, 5, 0}, {0, -1, 0}}, 10.0f, Physics::kAllLayers);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->gameObject->name, "pole");
    EXPECT_EQ(hit->rigidbody, body);
    Ball ball = MakeBall({-1, 1.5f, 0});
    // The gap to the board's top is 0.7, about 0.38 s or 19 steps of fall, so 40 steps leave time
    // for the contact.
    Step(40);
    EXPECT_EQ(ball.rec->events, std::vector<std::string>{"hit:board"});
}

TEST_F(PhysicsWorldTest, LayerMatrixStopsContacts) {
    MakeBox("floor", {0, -0.5f, 0}, {10, 1, 10}, "floor");
    Physics::IgnoreLayerCollision(0, kTestBallLayer);
    Ball ball = MakeBall({0, 1, 0});
    Step(50);
    // The floor's bottom face is at y -1, so a centre below that means the ball went right
    // through. One second of free fall from y 1 ends near -3.9.
    EXPECT_LT(ball.go->transform.position().y, -1.0f);
    EXPECT_TRUE(ball.rec->events.empty());
}

TEST_F(PhysicsWorldTest, KinematicSwitchKeepsPositionAndStopsThenRestartsMotion) {
    Ball ball = MakeBall({0, 10, 0});
    Step(10);
    Vector3 held = ball.go->transform.position();
    // Makes sure the ball was really moving, otherwise the stop checked below would prove nothing.
    ASSERT_LT(held.y, 9.9f);
    ball.body->SetKinematic(true);
    EXPECT_EQ(ball.body->velocity(), Vector3::zero());
    Step(20);
    // Compared exactly, not within a tolerance: a held body must not drift at all.
    EXPECT_EQ(ball.go->transform.position(), held);
    // Moved by code while kinematic, it stays where it was put.
    ball.go->transform.SetPosition({1, 5, 0});
    Step(5);
    EXPECT_EQ(ball.go->transform.position(), (Vector3{1, 5, 0}));
    ball.body->SetKinematic(false);
    EXPECT_EQ(ball.go->transform.position(), (Vector3{1, 5, 0}));
    // The speed from before the switch must not come back when the body turns dynamic again.
    EXPECT_EQ(ball.body->velocity(), Vector3::zero());
    Step(1);
    // Falls again, from rest.
    EXPECT_NEAR(ball.body->velocity().y, -9.81f * 0.02f, 1e-3f);
    EXPECT_LT(ball.go->transform.position().y, 5.0f);
}

TEST_F(PhysicsWorldTest, RestingBallFallsAsleepButAKinematicOneNeverReportsSleeping) {
    MakeBox("floor", {0, -0.5f, 0}, {10, 1, 10}, "floor");
    Ball dropped = MakeBall({0, 0.5f, 0});
    Ball rolling = MakeBall({-3, 0.3f, 0}, 0.3f, 1.0f, "rolling");
    rolling.body->SetVelocity({1.0f, 0, 0.5f});
    int droppedAt = -1, rollingAt = -1;
    // The loop ends once the rolling ball sleeps, or after 500 steps (10 s). Each index keeps the
    // first step at which that ball was asleep, and -1 means it never was.
    for (int i = 0; i < 500 && rollingAt < 0; ++i) {
        Step();
        if (droppedAt < 0 && dropped.body->IsSleeping()) droppedAt = i;
        if (rolling.body->IsSleeping()) rollingAt = i;
    }
    EXPECT_GE(droppedAt, 0);
    EXPECT_LE(droppedAt, 60) << "a ball at rest sleeps within about a second";
    EXPECT_GE(rollingAt, 0) << "a rolling ball must come to rest and sleep";
    Ball held = MakeBall({3, 0.3f, 0}, 0.3f, 1.0f, "held");
    held.body->SetKinematic(true);
    // 200 steps is over three times what the dropped ball is allowed, so a body able to report
    // sleep would have done so by now.
    Step(200);
    EXPECT_FALSE(held.body->IsSleeping());
}

TEST_F(PhysicsWorldTest, ImpulseOnASleepingBallGivesThatVelocityChange) {
    MakeBox("floor", {0, -0.5f, 0}, {10, 1, 10}, "floor");
    Ball ball = MakeBall({0, 0.3f, 0}, 0.3f, 1.0f);
    Step(150);
    ASSERT_TRUE(ball.body->IsSleeping());
    ball.body->AddForce({0, 8, 3.59f}, ForceMode::Impulse);
    // An impulse changes velocity inside the call, before the next step: 8 / mass 1 = 8.
    EXPECT_NEAR(ball.body->velocity().y, 8.0f, 1e-4f);
    EXPECT_NEAR(ball.body->velocity().z, 3.59f, 1e-4f);
    Step(1);
    EXPECT_FALSE(ball.body->IsSleeping());
    // The step after the impulse adds just one step of gravity, 8 - 0.196 = 7.804, so waking the
    // ball neither loses the impulse nor applies it twice.
    EXPECT_NEAR(ball.body->velocity().y, 8.0f - 9.81f * 0.02f, 1e-3f);
    EXPECT_NEAR(ball.body->velocity().z, 3.59f, 1e-2f);

    Ball heavy = MakeBall({5, 3, 0}, 0.3f, 2.0f, "heavy");
    heavy.body->AddForce({0, 8, 3.59f}, ForceMode::Impulse);
    // With mass 2 the same impulse gives 8 / 2 = 4. It is read before a step, so gravity has not
    // acted on it yet.
    EXPECT_NEAR(heavy.body->velocity().y, 4.0f, 1e-4f);
}

TEST_F(PhysicsWorldTest, BackSpinTorqueActsOverOneStepAndIsCapped) {
    Ball ball = MakeBall({0, 5, 0});
    ball.body->AddTorque({-0.05f, 0, 0});  // continuous force, this step only
    Step(1);
    // Solid sphere, 2/5 of mass times radius squared: 0.4 * 1 * 0.09 = 0.036. The torque over one
    // step then gives 0.05 * 0.02 / 0.036, about 0.028 rad/s.
    float inertia = 0.4f * 1.0f * 0.3f * 0.3f;
    float expected = 0.05f * 0.02f / inertia;
    EXPECT_NEAR(ball.body->angularVelocity().x, -expected, 1e-3f);
    Step(5);
    EXPECT_NEAR(ball.body->angularVelocity().x, -expected, 1e-3f) << "the torque must not keep acting";
    // Uncapped, this would add 60 * 0.02 / 0.036, about 33 rad/s.
    ball.body->AddTorque({-60, 0, 0});
    Step(1);
    EXPECT_NEAR(ball.body->angularVelocity().magnitude(), PhysicsSettings::kMaxAngularVelocity, 1e-3f);
}

TEST_F(PhysicsWorldTest, FastBallDoesNotTunnelThroughThinBoard) {
    MakeBox("board", {0, 0, 3}, {3, 3, 0.05f}, "board");
    // At 30 units/s a ball moves 0.6 per step, twelve times the board's thickness. The small
    // radius is the harder case, as its whole diameter of 0.1 fits in the gap between two steps.
    for (float radius : {0.3f, 0.05f}) {
        Ball ball = MakeBall({0, 0, 0}, radius);
        ball.collider->material.bounciness = 0.5f;  // 0.25 with the board's 0
        ball.body->SetUseGravity(false);
        ball.body->SetVelocity({0, 0, 30});
        float maxZ = 0;
        for (int i = 0; i < 25; ++i) {
            Step();
            maxZ = std::max(maxZ, ball.go->transform.position().z);
        }
        // The board's front face is at 3 - 0.025, and the ball's centre must never get that far.
        EXPECT_LT(maxZ, 3.0f - 0.025f) << "radius " << radius;
        EXPECT_NEAR(ball.body->velocity().z, -7.5f, 0.5f) << "radius " << radius;
        EXPECT_EQ(ball.rec->Count("hit:board"), 1);
        // The first ball has to be gone before the second is fired along the same line.
        Destroy(ball.go);
        RunFrame();
    }
}

TEST_F(PhysicsWorldTest, FastBallSinksLessThanACentimetreIntoThinRing) {
    MakeBasket({0, 0, 0});
    // At rim height, straight at the ring from outside.
    Ball ball = MakeBall({-3, 0, 0}, 0.3f);
    ball.body->SetUseGravity(false);
    ball.body->SetVelocity({15, 0, 0});
    float deepest = 0;
    for (int i = 0; i < 30; ++i) {
        Step();
        for (auto* cap : segments) {
            // Overlap of ball and capsule: the sum of the radii minus the distance from the ball's
            // centre to the capsule's axis. It is negative while they are apart, so the maximum
            // stays 0 until they touch.
            float sink = 0.3f + cap->radius - DistanceToCapsuleAxis(cap, ball.go->transform.position());
            deepest = std::max(deepest, sink);
        }
    }
    EXPECT_GE(ball.rec->Count("hit:basket"), 1);
    EXPECT_LT(ball.body->velocity().x, 0.0f) << "the rim must turn the ball back";
    EXPECT_LT(deepest, 0.01f);
}

TEST_F(PhysicsWorldTest, BouncinessCombinesByItsRuleAndSlowContactsDoNotBounce) {
    struct Case {
        float ball, floor;
        PhysicMaterialCombine rule;
        float dropHeight;
        float ratio;  // rebound speed / impact speed
    };
    // Average gives (0.8 + 0) / 2 = 0.4 and (0.8 + 0.4) / 2 = 0.6, Maximum takes the larger 0.8. A
    // drop of 2 lands at about 6.3 units/s.
    const Case cases[] = {
        {0.8f, 0.0f, PhysicMaterialCombine::Average, 2.0f, 0.4f},
        {0.8f, 0.4f, PhysicMaterialCombine::Average, 2.0f, 0.6f},
        {0.8f, 0.0f, PhysicMaterialCombine::Maximum, 2.0f, 0.8f},
        // Impact at about 1.4 units/s, under the bounce threshold.
        {0.8f, 0.8f, PhysicMaterialCombine::Average, 0.1f, 0.0f},
    };
    // Floors and balls of earlier cases stay in the scene, so each case is built 5 further along
    // x, out of reach of the others.
    float x = 0;
    for (const Case& c : cases) {
        BoxCollider* floor = MakeBox("floor", {x, -0.5f, 0}, {1, 1, 1}, "floor");
        floor->material.bounciness = c.floor;
        Ball ball = MakeBall({x, 0.3f + c.dropHeight, 0});
        ball.collider->material.bounciness = c.ball;
        // The rule is set on the ball alone; the floor keeps its default, and Maximum must still
        // win.
        ball.collider->material.bounceCombine = c.rule;
        float impact = 0, rebound = 0;
        for (int i = 0; i < 60; ++i) {
            Step();
            float vy = ball.body->velocity().y;
            // Until the first hit is logged the downward speed counts as impact; from that step on
            // the upward speed counts as rebound.
            if (ball.rec->events.empty()) impact = std::max(impact, -vy);
            else rebound = std::max(rebound, vy);
        }
        // Keeps the division below away from zero if the ball never fell.
        ASSERT_GT(impact, 0.5f);
        EXPECT_NEAR(rebound / impact, c.ratio, 0.05f) << c.ball << " on " << c.floor;
        x += 5;
    }
}

}  // namespace
}  // namespace swish
