// What the player sees of the balls: every ball lying ready in the tray
// after a whole autoplayed arcade game is on screen and not behind the tray,
// and a held ball stays under the finger and in sight for the whole drag.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "content/ArcadeScenes.h"
#include "content/LevelScene.h"
#include "content/AutoThrower.h"
#include "content/ModeAutoPlayer.h"
#include "content/ShootingTray.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/physics/Physics.h"
#include "platform/engine/physics/RigidBody.h"
#include "platform/engine/render/Camera.h"
#include "scenes/GameController.h"
#include "shooting/BSKBall.h"
#include "shooting/BSKPlayerController.h"
#include "shooting/ShootingSceneFixture.h"

namespace swish {
namespace {

constexpr float kBallRadius = 0.25f;

// The ball's outline points (centre and four rim points facing the camera).
std::vector<Vector3> Outline(const Camera& cam, Vector3 centre, float inset) {
    const Transform& t = cam.gameObject()->transform;
    Vector3 r = t.rotation() * Vector3::right(), u = t.up();
    float k = kBallRadius * inset;
    return {centre, centre + r * k, centre - r * k, centre + u * k, centre - u * k};
}

// Fully inside the viewport, and the first thing a ray from the camera meets
// towards its centre and most of its outline is the ball itself.
::testing::AssertionResult InSight(const Camera& cam, GameObject* ball) {
    Vector3 c = ball->transform.position();
    for (Vector3 p : Outline(cam, c, 1.0f)) {
        Vector3 s = cam.WorldToScreenPoint(p);
        if (s.z <= 0 || s.x < 0 || s.y < 0 || s.x > cam.pixelWidth() || s.y > cam.pixelHeight())
            return ::testing::AssertionFailure() << ball->name << " at " << c.x << "," << c.y << "," << c.z
                                                 << " is cut by the screen edge (" << s.x << "," << s.y << ")";
    }
    Vector3 eye = cam.gameObject()->transform.position();
    int seen = 0;
    for (Vector3 p : Outline(cam, c, 0.7f)) {
        Vector3 d = p - eye;
        RaycastHit hit;
        bool any = Physics::Raycast(Ray{eye, d.normalized()}, hit, d.magnitude() + 1, Physics::kDefaultRaycastLayers,
                                    QueryTriggerInteraction::Ignore);
        if (any && hit.gameObject == ball) ++seen;
        else if (p == c && any && !hit.gameObject->CompareTag("Basketball"))
            return ::testing::AssertionFailure() << ball->name << " is hidden behind " << hit.gameObject->name;
    }
    if (seen < 3) return ::testing::AssertionFailure() << ball->name << " is mostly hidden (" << seen << "/5 rays)";
    return ::testing::AssertionSuccess();
}

class TrayView : public EngineFixture {
protected:
    void TearDown() override {
        AutoThrower::enabledForScenes = false;
        EngineFixture::TearDown();
    }
};

TEST_F(TrayView, AfterAWholeArcadeGameEveryBallReadyToPickIsInSight) {
    AutoThrower::enabledForScenes = true;
    AutoThrower::seed = ModeAutoPlayer::seed = 2;
    ArcadeScenes::Register();
    LevelScene::Register();
    ASSERT_TRUE(SceneManager::LoadNow(ArcadeScenes::kArcade));
    ASSERT_TRUE(RunUntil([] { return GameController::instance && GameController::instance->isPlaying; }, 600));
    // Played out, then stopped when the result shows (before the scene goes).
    ASSERT_TRUE(RunUntil([] { return GameController::instance->gameStatus == GameController::GameStatus::Status_End; },
                         60 * 60 * 15));
    AutoThrower::enabledForScenes = false;
    RunSeconds(4);  // the last balls come back
    GameController& gc = *GameController::instance;
    EXPECT_GE(gc.shootCount, 30);
    Camera* cam = Camera::main();
    ASSERT_TRUE(cam);
    int ready = 0;
    for (auto& ref : gc.balls) {
        GameObject* b = ref.get();
        if (!b || !b->activeInHierarchy()) continue;
        auto* rb = b->GetComponent<RigidBody>();
        if (b->GetComponent<BSKBall>()->IsShooting() || rb->isKinematic() || rb->velocity().magnitude() > 0.05f) continue;
        ++ready;
        EXPECT_TRUE(InSight(*cam, b));
    }
    EXPECT_GE(ready, 4) << "most balls lie ready in the tray";
}

class HeldBall : public ShootingSceneFixture {};

TEST_F(HeldBall, StaysUnderTheFingerAndInSightFromPressToRelease) {
    Camera* cam = Camera::main();
    BSKPlayerController* shooter = gc().Shooter();
    RunSeconds(1);
    for (int slot : {0, 2, 5}) {
        SCOPED_TRACE(slot);
        gc().ResetBalls();
        RunSeconds(0.5);
        GameObject* ball = nullptr;
        for (auto& ref : gc().balls)
            if ((ref->transform.position() - ShootingTray::RestSpot(slot)).magnitude() < 0.1f) ball = ref.get();
        ASSERT_TRUE(ball);
        Vector3 s0 = cam->WorldToScreenPoint(ball->transform.position());
        float before = (cam->WorldToScreenPoint(ball->transform.position() + Vector3{kBallRadius, 0, 0}) - s0).x;
        Vector2 finger{s0.x, s0.y};
        PointerDown(finger);
        RunFrames(2);
        ASSERT_EQ(shooter->currentBall.get(), ball);
        // A slow drag sideways and a little up, then up and away to the release.
        for (int i = 0; i < 40; ++i) {
            finger = {finger.x + (slot < 3 ? 2.0f : -2.0f), finger.y + (i < 20 ? 1.0f : 12.0f)};
            PointerMove(finger);
            RunFrame();
            EXPECT_TRUE(InSight(*cam, ball)) << "frame " << i;
            Vector3 s = cam->WorldToScreenPoint(ball->transform.position());
            float size = (cam->WorldToScreenPoint(ball->transform.position() + Vector3{kBallRadius, 0, 0}) - s).x;
            // Drawn at least as big as it lay in the tray: lifted, not pushed back.
            EXPECT_GE(size, before * 0.98f) << "frame " << i;
            // Under the finger while the finger is in the drag band.
            if (i < 10) {
                EXPECT_LT(std::hypot(s.x - finger.x, s.y - finger.y), 2.5f * size) << "frame " << i;
            }
        }
        PointerUp(finger);
        for (int i = 0; i < 6; ++i) {
            RunFrame();
            Vector3 s = cam->WorldToScreenPoint(ball->transform.position());
            EXPECT_TRUE(s.y > 0 && s.y < cam->pixelHeight()) << "just after the release, frame " << i;
        }
        RunSeconds(3);
    }
}

}  // namespace
}  // namespace swish
