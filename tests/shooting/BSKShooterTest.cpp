// The ball factory in the test shooting scene (the effect catalogue of the
// start scene supplies the flame template).
#include <gtest/gtest.h>

#include "config/BSKGameConfig.h"
#include "content/BallTemplates.h"
#include "platform/engine/physics/RigidBody.h"
#include "platform/engine/render/ParticleSystem.h"
#include "shooting/BSKBall.h"
#include "shooting/BSKShooter.h"
#include "shooting/ShootingSceneFixture.h"

namespace swish {
namespace {

using BallFactory = ShootingSceneFixture;

// The checks compare two balls made in a row rather than fixed numbers, so the test holds whatever
// id the counter had reached before it ran.
TEST_F(BallFactory, MakesDetachedDynamicBallsWithFreshIdsAndTwoFlames) {
    const std::string templ = BallTemplates::Name(3);
    GameObject* a = BSKShooter::createBall(templ);
    GameObject* b = BSKShooter::createBall(templ);
    ASSERT_TRUE(a && b);
    // Ids are consecutive and the static counter holds the next one to hand out: if the first ball
    // gets 5, the second gets 6 and the counter then reads 7.
    EXPECT_EQ(b->GetComponent<BSKBall>()->ballId, a->GetComponent<BSKBall>()->ballId + 1);
    EXPECT_EQ(BSKShooter::ballId, b->GetComponent<BSKBall>()->ballId + 1);

    EXPECT_EQ(a->name, templ);
    EXPECT_EQ(a->layer, 8);  // the balls' layer
    EXPECT_EQ(a->parent(), nullptr);
    EXPECT_NEAR(a->transform.localScale.x, BSKGameConfig::unitScale, 1e-6f);
    EXPECT_NEAR(a->transform.localScale.y, BSKGameConfig::unitScale, 1e-6f);
    EXPECT_NEAR(a->transform.localScale.z, BSKGameConfig::unitScale, 1e-6f);
    EXPECT_FALSE(a->GetComponent<RigidBody>()->isKinematic());

    // The flames ride on the ball; only the tail trails in world space.
    struct Case { const char* name; ParticleSystem::SimulationSpace space; };
    for (Case c : {Case{"combo_fire", ParticleSystem::SimulationSpace::Local},
                   Case{"tail_fire", ParticleSystem::SimulationSpace::World}}) {
        // The search goes by name through all descendants, so the parent check that follows is
        // what pins the flame directly under the ball.
        GameObject* f = a->FindInDescendants(c.name);
        ASSERT_TRUE(f) << c.name;
        EXPECT_EQ(f->parent(), a) << c.name;
        EXPECT_EQ(f->transform.localPosition, Vector3::zero()) << c.name;
        auto systems = f->GetComponentsInChildren<ParticleSystem>(true);
        // Without this check an empty list would skip the loop below and the simulation space
        // would pass untested.
        ASSERT_FALSE(systems.empty()) << c.name;
        for (auto* ps : systems) EXPECT_EQ(ps->main.simulationSpace, c.space) << c.name;
    }

    // An unknown template name yields null instead of a ball, so callers have to check the result.
    EXPECT_EQ(BSKShooter::createBall("no_such_ball"), nullptr);
}

}  // namespace
}  // namespace swish
