// The test shooting scene as a whole: the demo thrower plays it, and the
// flick has a scoring region from every slot that is neither a pinpoint
// nor everywhere.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "config/BSKGameConfig.h"
#include "content/AutoThrower.h"
#include "content/FlickBot.h"
#include "content/ShootingTray.h"
#include "content/ShotSweep.h"
#include "platform/engine/Time.h"
#include "platform/engine/physics/Physics.h"
#include "platform/engine/physics/RigidBody.h"
#include "platform/engine/render/Camera.h"
#include "shooting/BSKBall.h"
#include "shooting/BasketMachine.h"
#include "shooting/ShootingSceneFixture.h"

namespace swish {
namespace {

class DemoThrower : public EngineFixture {
protected:
    void TearDown() override {
        AutoThrower::enabledForScenes = false;
        EngineFixture::TearDown();
    }
};

TEST_F(DemoThrower, PlaysLikeADecentPlayer) {
    AutoThrower::enabledForScenes = true;
    ShootingContent::Register();
    SceneManager::LoadNow(ShootingContent::kTestScene);
    RunSeconds(60);
    auto& gc = *GameController::instance;
    EXPECT_GE(gc.shootCount, 25);
    EXPECT_GT(gc.fieldGoalCount, gc.shootCount / 4);
    EXPECT_LT(gc.fieldGoalCount, gc.shootCount);  // it misses too
    EXPECT_GT(gc.numClear, 0);
}

class Region : public ShootingSceneFixture {};

TEST_F(Region, EverySlotHasALearnableScoringRegion) {
    std::vector<float> sides = {-1.0f, -0.75f, -0.5f, -0.25f, 0.0f, 0.25f, 0.5f, 0.75f, 1.0f};
    std::vector<float> heights = {0.2f, 0.5f, 0.9f, 1.3f, 1.8f};
    for (int slot = 0; slot < 6; ++slot) {
        int hits = 0, n = 0;
        for (float h : heights)
            for (float s : sides) {
                auto t = ShotSweep::Throw(slot, s, h);
                ++n;
                if (t.outcome == ShotSweep::Outcome::Goal || t.outcome == ShotSweep::Outcome::CleanGoal) ++hits;
            }
        EXPECT_GE(hits, 2) << "slot " << slot;
        EXPECT_LE(hits, n / 2) << "slot " << slot;
    }
}

class Flight : public ShootingSceneFixture {};

// A ball lobbed from the tray at the ring at the play time scale, traced
// frame by frame from release to its first contact: the speed it is drawn
// at changes smoothly (the physics pose alone moves two steps in some
// frames and one in the others).
TEST_F(Flight, AThrownBallIsDrawnAtAnEvenSpeedAtThePlayTimeScale) {
    ASSERT_FLOAT_EQ(Time::timeScale(), BSKGameConfig::gameTimeScale);
    gc().ClearBalls();
    RunFrame();
    GameObject* ball = gc().CreateBall(1, 1);
    auto* body = ball->GetComponent<RigidBody>();
    auto* judge = ball->GetComponent<BSKBall>();
    RunSeconds(0.5);
    // A lob from open air in front of the machine at a point above the ring,
    // 1.2 s of game time away.
    Vector3 ringPos = gc().Machine()->Baskets().front()->transform.position();
    Vector3 from = ringPos + Vector3{0.3f, -1.0f, -4.0f}, to = ringPos + Vector3{0, 0.6f, 0};
    float t = 1.2f;
    ball->transform.SetPosition(from);
    body->SetVelocity((to - from) / t - Physics::gravity() * (0.5f * t));
    judge->SetThrown();
    RunFrame();
    std::vector<float> speed;  // drawn speed, units per second of real time
    Vector3 last = body->drawnPosition();
    while (!judge->collision && speed.size() < 200) {
        RunFrame();
        Vector3 p = body->drawnPosition();
        speed.push_back(Vector3::Distance(p, last) / Time::unscaledDeltaTime());
        last = p;
    }
    ASSERT_GE(speed.size(), 30u) << "a flight, not a drop";
    speed.pop_back();  // the frame of the contact itself
    std::ostringstream trace;
    float worst = 1;
    for (size_t i = 1; i + 1 < speed.size(); ++i) {
        float around = (speed[i - 1] + speed[i + 1]) / 2;
        worst = std::max({worst, speed[i] / around, around / speed[i]});
        trace << speed[i] << " ";
    }
    EXPECT_LT(worst, 1.3f) << trace.str();
}

TEST_F(Region, FromAMiddleSlotFlicksTowardsTheRingScoreOverABandOfAtLeastAnEighthOfTheScreen) {
    Camera* cam = Camera::main();
    for (int slot : {2, 3}) {
        Vector3 b = cam->WorldToScreenPoint(ShootingTray::RestSpot(slot));
        Vector3 r = cam->WorldToScreenPoint(gc().Machine()->Baskets().front()->transform.position());
        // The longest run of release points along the line that all score.
        float step = 0.05f, run = 0, longest = 0;
        for (float f = 0.2f; f <= 1.001f; f += step) {
            run = FlickBot::FlickAlong(slot, f) ? run + step : 0;
            longest = std::max(longest, run);
        }
        float pixels = longest * (r.y - b.y);
        EXPECT_GE(pixels, 0.12f * static_cast<float>(cam->pixelHeight())) << "slot " << slot;
    }
}

// Natural flicks mostly reach full power, so they fly much alike: the ring
// and the ball must leave room for a good share of them to drop in without
// touching the rim, while touching it stays common too.
TEST_F(Region, WellAimedNaturalFlicksSwishAboutAThirdOfTheirGoals) {
    int flicks = 0, goals = 0, clean = 0;
    for (int slot = 0; slot < ShootingTray::kRestSpots; ++slot)
        for (float fraction : {0.55f, 0.7f, 0.85f})
            for (float side : {-8.0f, 0.0f, 8.0f}) {
                FlickBot::Shot s = FlickBot::FlickAlong(slot, fraction, {}, {side, 0});
                ++flicks;
                goals += s.goal;
                clean += s.goal && s.clean;
            }
    EXPECT_GE(goals, flicks * 4 / 5);
    EXPECT_GE(clean, goals / 4) << clean << " clean of " << goals << " goals";
    EXPECT_LE(clean, goals * 3 / 5) << clean << " clean of " << goals << " goals";
}

}  // namespace
}  // namespace swish
