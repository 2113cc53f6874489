// The flick input driven by scripted pointer gestures in the test shooting
// scene, with real physics.
#include <gtest/gtest.h>

#include <cmath>

#include "content/FlickBot.h"
#include "content/MachineTemplates.h"
#include "content/ShootingTray.h"
#include "content/ShotSweep.h"
#include "platform/engine/Time.h"
#include "platform/engine/physics/RigidBody.h"
#include "platform/engine/render/Camera.h"
#include "shooting/BSKBall.h"
#include "shooting/BSKPlayerController.h"
#include "shooting/ShootingSceneFixture.h"

namespace swish {
namespace {

class Flick : public ShootingSceneFixture {
protected:
    void SetUp() override {
        ShootingSceneFixture::SetUp();
        shooter = gc().Shooter();
        cam = Camera::main();
        gc().ClearBalls();
        RunFrame();
        ball = gc().CreateBall(1, 1);
        RunSeconds(0.3);
        watch->Clear();
    }
    Vector2 ScreenOf(Vector3 world) const {
        Vector3 s = cam->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    // Presses on the ball and waits for the pick; returns the pick point.
    Vector3 Pick(GameObject* b) {
        Vector2 at = ScreenOf(b->transform.position());
        PointerDown(at);
        RunFrames(3);
        return shooter->WorldPoint(at);
    }
    // The point on the depth plane `side` right of and `height` above `from`.
    Vector3 OnPlane(Vector3 from, float side, float height) const {
        Vector3 up = cam->gameObject()->transform.up();
        return from + Vector3{side, 0, 0} + up * (height / up.y);
    }
    // Moves and lifts the finger in one frame at a world point on the depth plane.
    void ReleaseAt(Vector3 world) {
        Vector2 at = ScreenOf(world);
        PointerMove(at);
        PointerUp(at);
        RunFrames(2);
    }
    BSKPlayerController* shooter = nullptr;
    Camera* cam = nullptr;
    GameObject* ball = nullptr;
};

TEST_F(Flick, PowerGrowsWithReleaseHeightUpToOneUnit) {
    struct Case { float height; float side; float power; };
    // The sideways part is the finger's offset, unclamped even past the corridor.
    for (Case c : {Case{0, 0, 7.5f}, Case{0.5f, 0, 8.35f}, Case{1, 0, 9.2f}, Case{2, 0, 9.2f},
                   Case{0.5f, -0.4f, 8.35f}, Case{0.5f, 1.8f, 8.35f}}) {
        gc().ClearBalls();
        RunFrame();
        ball = gc().CreateBall(1, 1);
        RunSeconds(0.3);
        Pick(ball);
        ASSERT_EQ(shooter->currentBall.get(), ball) << c.height;
        Vector3 b = ball->transform.position();
        ReleaseAt(OnPlane(b, c.side, c.height));
        EXPECT_NEAR(shooter->power, c.power, 0.02f) << c.height;
        EXPECT_NEAR(shooter->force.y, shooter->power, 1e-5f);
        EXPECT_NEAR(shooter->force.z, 3.59f, 1e-5f);
        EXPECT_NEAR(shooter->force.x, c.side, 0.02f) << c.side;
        Vector3 spin = ball->GetComponent<RigidBody>()->angularVelocity();
        EXPECT_LT(spin.x, -1.0f) << "back spin";
    }
    EXPECT_EQ(gc().shootCount, 6);
    EXPECT_EQ(watch->throws, 6);
}

TEST_F(Flick, CorridorKeepsTheBallInsideTheSideBlocks) {
    for (float s : {1.0f, -1.0f}) {
        gc().ClearBalls();
        RunFrame();
        ball = gc().CreateBall(1, 1);
        float edge = (s > 0 ? shooter->rightEdge : shooter->leftEdge)->transform.position().x;
        // A ball out past the corridor, level with the tray's row (held
        // there: the tray itself keeps its balls inside the corridor).
        ball->transform.SetPosition({edge + s * 0.3f, ShootingTray::RestSpot(0).y, ShootingTray::kFoldZ});
        ball->GetComponent<RigidBody>()->SetKinematic(true);
        RunFrames(2);
        PointerDown(ScreenOf(ball->transform.position()));
        RunFrame();
        ASSERT_EQ(shooter->currentBall.get(), ball) << s;
        // Placed 0.29 inside at the pick, then drawn towards 0.3 inside by the drag.
        float inside = s * (edge - ball->transform.position().x);
        EXPECT_GE(inside, 0.29f - 1e-5f) << s;
        EXPECT_LT(inside, 0.3f - 0.005f) << s;
        // Dragging far out to that side inside the band.
        Vector3 far = shooter->WorldPoint(ScreenOf(ball->transform.position())) + Vector3{s * 3, 0, 0};
        far.y = shooter->selectBallPosY;
        PointerMove(ScreenOf(far));
        RunSeconds(1);
        EXPECT_NEAR(s * (edge - ball->transform.position().x), 0.3f, 1e-3f) << s;
        PointerUp(ScreenOf(far));
        RunFrames(2);
    }
}

TEST_F(Flick, DragFollowsOnlyInsideTheBand) {
    Vector3 w = Pick(ball);
    Vector3 p0 = ball->transform.position();
    PointerMove(ScreenOf(OnPlane(w, 0, shooter->selectBallPosY + 0.5f - w.y)));  // above the band
    RunSeconds(0.5);
    EXPECT_NEAR(ball->transform.position().y, p0.y, 1e-4f);
    PointerMove(ScreenOf(OnPlane(w, 0, shooter->selectBallPosY + 0.2f - w.y)));  // inside it
    RunSeconds(0.5);
    EXPECT_NEAR(ball->transform.position().y, shooter->selectBallPosY + 0.2f, 0.02f);
}

TEST_F(Flick, PressOnAFlyingBallPicksNothing) {
    Pick(ball);
    ReleaseAt(ball->transform.position() + Vector3{0, 0.5f, 0});
    ASSERT_TRUE(ball->GetComponent<BSKBall>()->IsShooting());
    RunSeconds(0.15);
    Vector2 at = ScreenOf(ball->transform.position());
    PointerDown(at);
    RunFrames(2);
    EXPECT_TRUE(shooter->isPressed);
    EXPECT_FALSE(shooter->currentBall);
    PointerUp(at);
    RunFrames(2);
    EXPECT_EQ(gc().shootCount, 1);
}

TEST_F(Flick, ReleaseWhileNotPlayingDropsTheBallWithoutAShot) {
    gc().isPlaying = false;
    Pick(ball);
    ASSERT_EQ(shooter->currentBall.get(), ball);
    ReleaseAt(ball->transform.position() + Vector3{0, 0.5f, 0});
    EXPECT_FALSE(shooter->currentBall);
    EXPECT_FALSE(ball->GetComponent<RigidBody>()->isKinematic());
    EXPECT_EQ(gc().shootCount, 0);
    EXPECT_EQ(watch->throws, 0);
    EXPECT_FALSE(ball->GetComponent<BSKBall>()->IsShooting());
    RunSeconds(3);  // it drops into the shelf
    EXPECT_EQ(watch->misses, 0);
    EXPECT_LT(ball->transform.position().y, 2.2f);
}

TEST_F(Flick, NothingIsTakenOutsideNormalStatus) {
    gc().gameStatus = GameController::GameStatus::Status_Pause;
    Vector2 at = ScreenOf(ball->transform.position());
    PointerDown(at);
    RunFrames(3);
    EXPECT_FALSE(shooter->isPressed);
    PointerUp(at);
    RunFrames(2);

    // A press from before the pause stays pressed until a release in normal status.
    gc().gameStatus = GameController::GameStatus::Status_Normal;
    Pick(ball);
    ASSERT_EQ(shooter->currentBall.get(), ball);
    gc().gameStatus = GameController::GameStatus::Status_CountDown;
    ReleaseAt(ball->transform.position() + Vector3{0, 0.5f, 0});
    EXPECT_TRUE(shooter->isPressed);
    EXPECT_EQ(shooter->currentBall.get(), ball);
    EXPECT_EQ(gc().shootCount, 0);
    gc().gameStatus = GameController::GameStatus::Status_Normal;
    ReleaseAt(ball->transform.position() + Vector3{0, 0.5f, 0});
    EXPECT_FALSE(shooter->isPressed);
    EXPECT_EQ(gc().shootCount, 1);
}

TEST_F(Flick, TapOnThePausedGameIsNotTakenAfterTheResume) {
    Vector2 centre{cam->pixelWidth() * 0.5f, cam->pixelHeight() * 0.5f};
    for (Vector2 at : {ScreenOf(ball->transform.position()), centre}) {
        // The pause layer's way: status and time scale 0, a tap, then continue.
        gc().gameStatus = GameController::GameStatus::Status_Pause;
        gc().PauseGame();
        PointerDown(at);
        RunFrames(2);
        PointerUp(at);
        RunFrames(2);
        gc().gameStatus = GameController::GameStatus::Status_Normal;
        gc().ResumeGame();
        RunFrames(4);
        EXPECT_FALSE(shooter->isPressed);
        EXPECT_FALSE(shooter->currentBall);
        EXPECT_FALSE(ball->GetComponent<RigidBody>()->isKinematic());
        EXPECT_EQ(gc().shootCount, 0);
    }
    // The first press after the resume picks.
    Pick(ball);
    EXPECT_EQ(shooter->currentBall.get(), ball);
}

TEST_F(Flick, AFlickAlongTheLineToTheRingScoresFromEverySlotAndAShortOneDoesNot) {
    // As a player aims: from the ball towards the ring as it shows on screen.
    for (int slot = 0; slot < ShootingTray::kRestSpots; ++slot) {
        EXPECT_TRUE(FlickBot::FlickAlong(slot, 0.65f)) << "slot " << slot;
        EXPECT_FALSE(FlickBot::FlickAlong(slot, 0.15f)) << "slot " << slot << " (too short)";
    }
    // Straight up from an end of the row goes past the ring.
    EXPECT_FALSE(ShotSweep::Throw(0, 0, 1.2f).outcome == ShotSweep::Outcome::Goal);
}

TEST_F(Flick, MissedBallComesBackAndCanBePickedWithinSeconds) {
    // Far too weak and wide: a sure miss.
    auto t = ShotSweep::Throw(1, 0.6f, 0.0f);
    ASSERT_EQ(t.outcome, ShotSweep::Outcome::Miss);
    GameObject* b = gc().balls.front().get();
    auto* judge = b->GetComponent<BSKBall>();
    auto* body = b->GetComponent<RigidBody>();
    double start = Time::unscaledTime();
    ASSERT_TRUE(RunUntil([&] { return !judge->IsShooting() && body->velocity().magnitude() < 0.05f; }, 60 * 8));
    Pick(b);
    EXPECT_EQ(shooter->currentBall.get(), b);
    EXPECT_LT(Time::unscaledTime() - start, 6.0);
}

TEST_F(Flick, NoThrowIsJudgedAtTheTopOfItsFlight) {
    // Watch every flick of a strong and a weak straight throw: a miss is only
    // ever announced low down, where stalled balls end.
    struct Spy : Component {
        float highest = -1e9f;
        void Miss(const BallResultData& r) { highest = std::max(highest, r.ball->transform.position().y); }
        void OnEnable() override { BSKBall::OnFail.Add(this, &Spy::Miss); }
        void OnDisable() override { BSKBall::OnFail.Remove(this, &Spy::Miss); }
    };
    auto* spy = GameObject::Create("spy")->AddComponent<Spy>();
    int misses = 0;
    for (float h : {0.0f, 0.2f, 1.0f}) {
        for (float side : {-0.4f, 0.0f, 0.4f}) {
            auto t = ShotSweep::Throw(1, side, h);
            if (t.outcome == ShotSweep::Outcome::Miss) ++misses;
        }
    }
    ASSERT_GT(misses, 0);
    // Below the rings; every flight tops out well above them.
    EXPECT_LT(spy->highest, MachineTemplates::kRingY - 0.3f);
}

}  // namespace
}  // namespace swish
