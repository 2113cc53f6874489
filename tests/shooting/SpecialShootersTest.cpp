// The launch solver, the dunker and the reverse shooter, the two shooters
// played in the test shooting scene with real physics and scripted fingers.
#include <gtest/gtest.h>

#include <cmath>

#include "config/BSKGameConfig.h"
#include "content/MachineTemplates.h"
#include "content/SpecialShooterRig.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/physics/RigidBody.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "shooting/BSKBall.h"
#include "shooting/BasketMachine.h"
#include "shooting/Dunker.h"
#include "shooting/ReverseShooter.h"
#include "shooting/ShootHint.h"
#include "shooting/ShootingSceneFixture.h"

namespace swish {
namespace {

constexpr float kG = 9.81f;

TEST(ShootHintTest, LobsOverTheGivenApex) {
    struct Case {
        const char* what;
        Vector3 start, target;
        float height;
        Vector3 want;
    };
    const Case cases[] = {
        // Aim 0.05 beyond the target: D = 5.05, default apex 2.
        {"worked example", {0, 0, 0}, {0, 3, 5}, -1, {3.06f, 9.90f, 0}},
        // Apex at the aim height: no fall, all the time rising.
        {"height 0", {0, 0, 0}, {0, 3, 5}, 0, {5.05f / std::sqrt(6 / kG), std::sqrt(6 / kG) * kG, 0}},
        // Straight up: no direction, so no sideways speed.
        {"one spot", {1, 0, 2}, {1, 4, 2}, 1, {0, std::sqrt(10 / kG) * kG, 0}},
        // Start 7 over the target with apex 2: the apex rises to the start.
        {"start above the apex", {0, 10, 0}, {0, 3, 5}, 2, {5.05f / std::sqrt(14 / kG), 0, 0}},
        // Nothing to fly: no time, no speed, and no division by it.
        {"no flight", {2, 3, 2}, {2, 3, 2}, 0, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        Vector3 f = ShootHint::hintForce(c.start, c.target, c.height, kG, 1);
        EXPECT_FALSE(std::isnan(f.x) || std::isnan(f.y)) << c.what;
        EXPECT_NEAR(f.x, c.want.x, 0.01f) << c.what;
        EXPECT_NEAR(f.y, c.want.y, 0.01f) << c.what;
        EXPECT_EQ(f.z, 0) << c.what;
    }
    // A negative height asks for max(2, 0.36 D): 0.36 x 10.05 over a long throw.
    Vector3 longThrow = ShootHint::hintForce({0, 0, 0}, {0, 0, 10}, -5, kG, 1);
    const float h = 0.36f * 10.05f, t = 2 * std::sqrt(2 * h / kG);
    EXPECT_NEAR(longThrow.x, 10.05f / t, 0.01f);
}

TEST(DunkerGeometryTest, DragPlaneStandsThroughTheRingFacingTheCamera) {
    // A ring well away from the origin and off every axis.
    const Vector3 ring{3, 4.5f, 8}, camPos{0, 5, -1}, start{2, 3, 7};
    const Vector3 n = Dunker::DragPlaneNormal(ring, camPos, start);
    const Vector3 toCam = Vector3{camPos.x - ring.x, 0, camPos.z - ring.z};
    EXPECT_NEAR(Vector3::Dot(n, toCam / toCam.magnitude()), 1, 1e-5f);
    EXPECT_NEAR(n.y, 0, 1e-6f) << "a standing plane";
    // A ray from the camera through the ring meets the plane at the ring.
    Ray r{camPos, (ring - camPos) / (ring - camPos).magnitude()};
    Vector3 hit;
    ASSERT_TRUE(Dunker::RayOnPlane(r, ring, n, hit));
    EXPECT_NEAR((hit - ring).magnitude(), 0, 1e-4f);
    // Seen from straight above, the plane stands across the flight from the start.
    EXPECT_NEAR(std::fabs(Dunker::DragPlaneNormal({0, 4, 0}, {0, 9, 0}, {0, 3, -3}).x), 1, 1e-5f);
    // A ray along the plane or away from it meets nothing.
    EXPECT_FALSE(Dunker::RayOnPlane({{0, 0, 0}, {1, 0, 0}}, {0, 0, 5}, {0, 0, 1}, hit));
    EXPECT_FALSE(Dunker::RayOnPlane({{0, 0, 0}, {0, 0, -1}}, {0, 0, 5}, {0, 0, 1}, hit));
}

TEST(DunkerGeometryTest, TossRangeAndSpinByDistance) {
    struct Case { float d, minUp, spin; };
    for (Case c : {Case{0, 5, 30}, Case{2, 7, 30}, Case{4, 9, 30}, Case{4.5f, 10, 30}, Case{15, 10, 37.5f},
                   Case{25, 10, 45}, Case{40, 10, 45}}) {
        EXPECT_NEAR(Dunker::TossMinUp(c.d), c.minUp, 1e-4f) << c.d;
        EXPECT_NEAR(Dunker::TossSpin(c.d), c.spin, 1e-4f) << c.d;
    }
}

class SpecialShooters : public ShootingSceneFixture {
protected:
    void SetUp() override {
        ShootingSceneFixture::SetUp();
        SpecialShooterRig::RegisterTemplates();
        cam = Camera::main();
        machine = gc().Machine();
        ASSERT_TRUE(machine);
        ring = machine->Baskets().front().get();
    }
    Vector2 ScreenOf(Vector3 world) const {
        Vector3 s = cam->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    Dunker* MakeDunker(Vector3 start) {
        // Filled in before it wakes, as a scene would.
        GameObject* o = GameObject::Create("Dunker");
        o->SetActive(false);
        auto* d = o->AddComponent<Dunker>();
        d->grabTargetTemplate = SpecialShooterRig::kGrabTarget;
        d->newBallPosition = start;
        o->SetActive(true);
        RunFrame();
        return d;
    }
    // A ball handed out and tossed, then caught near the top of its rise.
    GameObject* Catch(Dunker& d) {
        d.spawnBall();
        RunFrames(2);  // handed out
        EXPECT_TRUE(RunUntil([&] { return d.isBallThrown; }, 200));
        GameObject* ball = d.currentBall.get();
        EXPECT_TRUE(RunUntil([&] { return ball->GetComponent<RigidBody>()->velocity().y < 7; }, 200));
        PointerDown(ScreenOf(ball->transform.position()));
        RunFrames(2);
        return ball;
    }
    Camera* cam = nullptr;
    BasketMachine* machine = nullptr;
    GameObject* ring = nullptr;
};

TEST_F(SpecialShooters, DunkerTossesEachBallOneSecondAfterItIsHandedOut) {
    Dunker* d = MakeDunker({0, 3, 4.5f});
    d->spawnBall();
    RunFrames(2);
    GameObject* ball = d->currentBall.get();
    ASSERT_TRUE(ball);
    EXPECT_TRUE(ball->GetComponent<RigidBody>()->isKinematic());
    EXPECT_EQ(ball->GetComponent<BSKBall>()->ballId, 1) << "the dunker numbers its own balls";
    const double handedAt = Time::time();
    ASSERT_TRUE(RunUntil([&] { return d->isBallThrown; }, 200));
    EXPECT_NEAR(Time::time() - handedAt, 1.0, 0.05);
    // Over 4 from the machine: the full toss, a little towards the ring.
    const Vector3 f = d->getThrowForce();
    EXPECT_FLOAT_EQ(f.y, 10);
    const Vector3 toRing = ring->transform.position() - Vector3{0, 3, 4.5f};
    EXPECT_NEAR(std::atan2(f.x, f.z), std::atan2(toRing.x, toRing.z), 1e-4f);
    EXPECT_NEAR(std::hypot(f.x, f.z), 0.3f, 1e-4f);
    EXPECT_TRUE(ball->GetComponent<BSKBall>()->thrown);
}

TEST_F(SpecialShooters, HeldBallFollowsTheFingerAtMostPointEightAFrame) {
    Dunker* d = MakeDunker(MachineTemplates::DunkStart(0));
    d->TouchDuration(100);  // held as long as the test needs
    GameObject* ball = Catch(*d);
    ASSERT_EQ(d->_dunkState, Dunker::DunkState::TOUCH);
    // Onto the plane first, in steps of 0.8 or less.
    ASSERT_TRUE(RunUntil([&] { return (d->_dunkPos - d->_dunkLastPos).magnitude() < 0.05f; }, 30));
    const Vector3 before = ball->transform.position();
    const Vector3 n = Dunker::DragPlaneNormal(ring->transform.position(), cam->transform().position(), d->newBallPosition);
    const Vector3 side = Vector3::Cross(n, Vector3::up());
    PointerMove(ScreenOf(before + side * 2));
    RunFrame();
    EXPECT_NEAR((ball->transform.position() - before).magnitude(), 0.8f, 0.01f);
    EXPECT_FALSE(d->points.empty());
    EXPECT_TRUE(d->touchLine) << "the held ball draws its trail";

    // The finger turned away from the plane (here: the camera does): the
    // ball stays put rather than going to the world origin.
    const Vector3 kept = ball->transform.position();
    cam->transform().localRotation = Quaternion::Euler(0, 180, 0);
    RunFrames(2);
    EXPECT_NEAR((ball->transform.position() - kept).magnitude(), 0, 1e-3f);
}

TEST_F(SpecialShooters, HoldEndsOnLiftOrAtTheTimeOut) {
    Dunker* d = MakeDunker(MachineTemplates::DunkStart(0));
    // Held past 0.3 s of game time without lifting.
    GameObject* first = Catch(*d);
    ASSERT_EQ(d->_dunkState, Dunker::DunkState::TOUCH);
    const double grabbed = d->_dunkStartTime;
    ASSERT_TRUE(RunUntil([&] { return d->_dunkState == Dunker::DunkState::FINISH; }, 60));
    EXPECT_GE(Time::time() - grabbed, 0.3 - 1e-6);
    EXPECT_LT(Time::time() - grabbed, 0.36);
    PointerUp({540, 960});
    RunSeconds(1);
    first->SetActive(false);  // as the level does with a judged ball

    // Lifted after 0.1 s: the ball leaves with ten times its last step.
    GameObject* ball = Catch(*d);
    ASSERT_EQ(d->_dunkState, Dunker::DunkState::TOUCH);
    ASSERT_TRUE(RunUntil([&] { return (d->_dunkPos - d->_dunkLastPos).magnitude() < 0.05f; }, 30));
    // A last step of 0.3 straight up, and the finger lifts in that frame.
    const Vector3 last = d->_dunkPos;
    const Vector3 up = last + Vector3{0, 0.3f, 0};
    PointerMove(ScreenOf(up));
    PointerUp(ScreenOf(up));
    RunFrame();
    EXPECT_EQ(d->_dunkState, Dunker::DunkState::FINISH);
    EXPECT_LT(Time::time() - d->_dunkStartTime, 0.3);
    const Vector3 step = d->_dunkPos - last;
    EXPECT_GT(step.y, 0.1f);
    RunFrame();
    const Vector3 v = ball->GetComponent<RigidBody>()->velocity();
    EXPECT_NEAR(v.y, 10 * step.y, 0.6f) << "ten times the last step, less a little gravity";
    EXPECT_NEAR(v.x, 10 * step.x, 0.3f);
}

TEST_F(SpecialShooters, APressOverTheUINeverGrabs) {
    Dunker* d = MakeDunker(MachineTemplates::DunkStart(0));
    auto* canvasRt = RectTransform::Create("cover", nullptr);
    canvasRt->gameObject()->AddComponent<Canvas>();
    Image* img = GameObject::Create("img", canvasRt->gameObject())->AddComponent<Image>();
    img->rectTransform()->Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    RunFrame();
    Catch(*d);
    RunFrames(3);
    EXPECT_FALSE(d->isPressed);
    EXPECT_EQ(d->_dunkState, Dunker::DunkState::INIT);
}

class Reverse : public SpecialShooters {
protected:
    ReverseShooter* MakeReverse(Vector3 start) {
        GameObject* o = GameObject::Create("ReverseShooter");
        auto* r = o->AddComponent<ReverseShooter>();
        r->newBallPosition = start;
        r->targetZ = MachineTemplates::kRingZ;
        RunFrame();
        r->spawnBall();
        RunFrames(2);
        return r;
    }
    Vector2 Centre() const { return {cam->pixelWidth() * 0.5f, cam->pixelHeight() * 0.5f}; }
};

TEST_F(Reverse, TheMachineFollowsTheFingerInsideItsWindow) {
    ReverseShooter* r = MakeReverse(MachineTemplates::ReverseStart());
    PointerDown(Centre());
    RunFrames(2);
    PointerMove(Centre() + Vector2{300, 0});
    RunFrames(2);
    EXPECT_FLOAT_EQ(machine->transform().position().x, 1.5f) << "300 px is 6 units, the window stops it at 1.5";
    PointerMove(Centre() + Vector2{250, -100});
    RunFrames(2);
    EXPECT_NEAR(machine->transform().position().x, 0.5f, 1e-4f);
    EXPECT_NEAR(machine->transform().position().y, -2.0f, 1e-4f);
    // Upwards the window ends at 0.5, well below its right side.
    PointerMove(Centre() + Vector2{250, 100});
    RunFrames(2);
    EXPECT_NEAR(machine->transform().position().y, 0.5f, 1e-4f) << "200 px up from -2 would be 2";
    EXPECT_NEAR(machine->transform().position().x, 0.5f, 1e-4f);
    PointerUp(Centre() + Vector2{250, 100});
    RunFrames(2);
    EXPECT_TRUE(r->isBallThrown) << "a lift inside the screen launches the lob";
}

TEST_F(Reverse, APressThatReachesTheScreenEdgeLaunchesNothing) {
    ReverseShooter* r = MakeReverse(MachineTemplates::ReverseStart());
    PointerDown(Centre());
    RunFrames(2);
    const Vector2 edge{cam->pixelWidth() * 0.985f, Centre().y};
    PointerMove(edge);
    RunFrames(2);
    EXPECT_TRUE(r->outOfscreen);
    EXPECT_FALSE(r->isPressed);
    PointerUp(edge);
    RunFrames(2);
    EXPECT_FALSE(r->isBallThrown);
    EXPECT_TRUE(r->currentBody()->isKinematic()) << "the ball waits for the next press";
}

TEST_F(Reverse, AChangedBallIsSwappedBeforeItsLaunch) {
    ReverseShooter* r = MakeReverse(MachineTemplates::ReverseStart());
    GameObject* first = r->currentBall.get();
    ASSERT_TRUE(first);
    r->ChangeBall(2);
    EXPECT_FALSE(first->activeSelf());
    RunFrames(2);
    ASSERT_TRUE(r->currentBall);
    EXPECT_EQ(r->currentBall->name, BSKGameConfig::GetBallTemplateById(2));
    EXPECT_NE(r->currentBall.get(), first);
}

TEST_F(Reverse, EveryLobComesDownThroughTheRingItAimsAt) {
    // From the left, the right and in line, all in front of the ring.
    for (Vector3 start : {Vector3{-1.6f, 4, 0.5f}, Vector3{1.6f, 4, 0.5f}, Vector3{0, 4, 0.5f}}) {
        ReverseShooter* r = MakeReverse(start);
        r->PrepareLob(r->currentBall->transform.position(), ring->transform.position());
        watch->Clear();
        r->throwBall();
        ASSERT_TRUE(RunUntil([&] { return watch->goals + watch->misses > 0; }, 400)) << start.x;
        EXPECT_EQ(watch->goals, 1) << "from x " << start.x;
        r->gameObject()->SetActive(false);
        r->currentBall->SetActive(false);
    }
}

}  // namespace
}  // namespace swish
