/*
 * Runs the AdaptiveCamera component frame by frame and checks its two behaviours: the timed glide
 * started by the static AdaptCam, and the mode that follows a ball. SetUp builds a main camera
 * with a 60 degree view and subscribes a counter to the finish notice, so tests can tell how often
 * a glide ended. A request alone moves nothing to its target; the tests have to run frames and
 * then compare position, rotation and field of view.
 */
#include "shooting/AdaptiveCamera.h"

#include "foundation/NotificationCenter.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/render/Camera.h"
#include "shooting/BSKBall.h"
#include "support/EngineFixture.h"

namespace swish {
namespace {

class CamFinishCounter {
public:
    int count = 0;
    void OnFinish(DelegateNoti::Param) { ++count; }
};

class AdaptiveCameraTest : public EngineFixture {
protected:
    void SetUp() override {
        // The base fixture goes first, before any game object is created.
        EngineFixture::SetUp();
        camObj = GameObject::Create("Main Camera");
        camObj->tag = "MainCamera";
        camera = camObj->AddComponent<Camera>();
        camera->fieldOfView = 60;
        adaptive = camObj->AddComponent<AdaptiveCamera>();
        NotificationCenter::getInstance().Register(
            NotificationCenter::CAM_FINISH_MOVE, DelegateNoti(&counter, &CamFinishCounter::OnFinish));
    }
    void TearDown() override {
        // The notification center is a singleton, while the counter dies with this fixture, so the
        // subscription must be removed. It is named by the same object and method as in SetUp.
        NotificationCenter::getInstance().UnRegister(
            NotificationCenter::CAM_FINISH_MOVE, DelegateNoti(&counter, &CamFinishCounter::OnFinish));
        EngineFixture::TearDown();
    }
    GameObject* camObj = nullptr;
    Camera* camera = nullptr;
    AdaptiveCamera* adaptive = nullptr;
    CamFinishCounter counter;
};

// Sizes are held between 30 and 80: a request of 100 ends at 80, 10 ends at 30, and 45 stays as it
// is.
TEST_F(AdaptiveCameraTest, GlideClampsSizeAndFinishesOnRealTimeWhilePaused) {
    struct Case { float request, expected; };
    for (Case c : {Case{100, 80}, Case{10, 30}, Case{45, 45}}) {
        counter.count = 0;
        camera->fieldOfView = 60;
        // Scaled time stands still from here on, so the glide can only advance on real time.
        Time::SetTimeScale(0);
        Vector3 target{1, 5, -10};
        AdaptiveCamera::AdaptCam(c.request, target, Quaternion::Euler(20, 0, 0), 1.5f);
        // Half of the 1.5 second glide, so it must still be running.
        RunSeconds(0.75);
        EXPECT_TRUE(AdaptiveCamera::needResize);
        // Brings the total to 1.55 seconds, just past the end.
        RunSeconds(0.8);
        EXPECT_FLOAT_EQ(camera->fieldOfView, c.expected);
        EXPECT_NEAR(Vector3::Distance(camObj->transform.position(), target), 0, 1e-4);
        EXPECT_NEAR(Quaternion::Angle(camObj->transform.rotation(), Quaternion::Euler(20, 0, 0)), 0, 0.1);
        EXPECT_FALSE(AdaptiveCamera::needResize);
        // One more second shows that the finish notice is not sent again.
        RunSeconds(1.0);
        EXPECT_EQ(counter.count, 1) << "request " << c.request;
    }
    EXPECT_TRUE(LogContains("AdaptCam newSize 80"));
    EXPECT_TRUE(LogContains("AdaptCam newSize 30"));
}

TEST_F(AdaptiveCameraTest, GlideFollowsAnEaseOutCurve) {
    // Going from 30 to 80 is a span of 50, so k below is the share of the way done.
    camera->fieldOfView = 30;
    AdaptiveCamera::AdaptCam(80, {}, Quaternion::identity(), 1.0f);
    RunSeconds(0.5);
    // sin(0.5 * pi / 2) = 0.707: well past the linear midpoint.
    float k = (camera->fieldOfView - 30) / 50;
    // At half time the view should be near 30 + 50 * 0.707, about 65.4 degrees. The tolerance of
    // 0.03 allows about 1.5 degrees for the frame steps.
    EXPECT_NEAR(k, 0.707, 0.03);
}

TEST_F(AdaptiveCameraTest, SecondRequestRestartsFromTheCurrentPose) {
    camObj->transform.SetPosition({0, 0, 0});
    AdaptiveCamera::AdaptCam(60, {10, 0, 0}, Quaternion::identity(), 1.0f);
    RunSeconds(0.5);
    Vector3 mid = camObj->transform.position();
    // Makes sure the first glide has really moved before it is interrupted; otherwise the restart
    // would prove nothing.
    ASSERT_GT(mid.x, 1.0f);
    AdaptiveCamera::AdaptCam(60, {0, 0, 0}, Quaternion::identity(), 1.0f);
    EXPECT_FLOAT_EQ(AdaptiveCamera::fromPos.x, mid.x);
    // Longer than the full second of the new glide, which counts from the second request.
    RunSeconds(1.1);
    EXPECT_NEAR(camObj->transform.position().x, 0, 1e-4);
    EXPECT_EQ(counter.count, 1) << "the interrupted glide never finished";
}

TEST_F(AdaptiveCameraTest, PerBallRequestOnlyNoticesAMissingCamera) {
    AdaptiveCamera::AdaptCam(Vector3{}, {}, 1000);
    // The log is searched as a whole, so this check has to come before the call that writes the
    // message.
    EXPECT_FALSE(LogContains("AdaptiveCamera.AdaptCam instance null"));
    // The same request is repeated below; the only difference is that the camera object is gone.
    Destroy(camObj);
    RunFrame();
    AdaptiveCamera::AdaptCam(Vector3{}, {}, 1000);
    EXPECT_TRUE(LogContains("AdaptiveCamera.AdaptCam instance null"));
}

TEST_F(AdaptiveCameraTest, FollowBallEngagesOnlyOnASpecialCleanBallAndEndsWhenItFails) {
    GameObject* ballObj = GameObject::Create("ball");
    auto* ball = ballObj->AddComponent<BSKBall>();
    ballObj->transform.SetPosition({0, 1, 0});
    adaptive->CamExtraMode = AdaptiveCamera::Mode::FollowBall;
    adaptive->dunker = [ballObj] { return ballObj; };
    // This pose and the 60 degree view are what the camera must return to at the end.
    camObj->transform.SetPosition({0, 3, -6});
    camera->fieldOfView = 60;
    GameObject* machine = GameObject::Create("machine");
    machine->transform.SetPosition({0, 2.5f, 6});
    adaptive->target = machine;

    ball->special = false;
    RunFrame();
    EXPECT_FALSE(adaptive->extraMode);

    ball->special = true;
    ball->clear = true;
    RunFrame();
    EXPECT_TRUE(adaptive->extraMode);
    // The mode narrows the view to 45 degrees.
    EXPECT_FLOAT_EQ(camera->fieldOfView, 45);

    // The ball climbs above the machine: the camera rides behind it.
    ballObj->transform.SetPosition({0.5f, 4, 2});
    RunFrame();
    EXPECT_TRUE(adaptive->extraMode);
    // For a ball at height 4 and depth 2 the camera is expected 0.4 above it and 2 behind it.
    EXPECT_NEAR(camObj->transform.position().y, 4.4f, 1e-4);
    EXPECT_NEAR(camObj->transform.position().z, 0, 1e-4);

    // A miss ends the mode and the saved pose returns.
    ball->failed = true;
    RunFrame();
    EXPECT_FALSE(adaptive->extraMode);
    // Both the view and the position from before the mode are back.
    EXPECT_FLOAT_EQ(camera->fieldOfView, 60);
    EXPECT_NEAR(camObj->transform.position().z, -6, 1e-5);
}

}  // namespace
}  // namespace swish
