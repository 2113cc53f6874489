// The older score modes' path: the start scene and its buttons, the loading
// screen one second before the chosen mode, the back key, the settings
// panel and the press-and-hold shooter of their ball scenes.
#include <gtest/gtest.h>

#include <string>

#include "config/BSKGameConfig.h"
#include "content/OlderModeScenes.h"
#include "menus/BSKGame.h"
#include "menus/BSKSettingController.h"
#include "menus/StartUIController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/engine/physics/RigidBody.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Slider.h"
#include "platform/services/GameSDKManager.h"
#include "scenes/BSKUIButton.h"
#include "scenes/GameController.h"
#include "shooting/BSKBall.h"
#include "shooting/BSKShooter.h"
#include "shooting/Player.h"
#include "support/EngineFixture.h"

namespace swish {
namespace {

// Drives the older modes' scenes by name, pressing their real buttons and watching the active
// scene, the game clock, the log and the list of requests made to the platform. Boot passes
// through the loading scene first, and OpenStart builds on it to hand back the live start
// controller. Scene changes land some frames after they are asked for, so a check that follows one
// polls with a frame limit instead of looking at once. The last test skips the start scene and
// loads the timed mode directly.
class OlderModes : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        OlderModeScenes::Register();
    }
    // Gives true as soon as the scene is active, or false once the frame limit runs out. A small
    // limit therefore also asserts that the change comes promptly.
    bool Reach(const std::string& scene, int frames = 600) {
        return RunUntil([scene] { return SceneManager::activeSceneName() == scene; }, frames);
    }
    // The first scene of a run comes after the start path's catalogue wait.
    void Boot() {
        ASSERT_TRUE(SceneManager::LoadNow(OlderModeScenes::kLoading));
        ASSERT_TRUE(RunUntil([] { return GameObject::Find("CanvasLoading") != nullptr; }, 600));
    }
    // Uses EXPECT rather than ASSERT because gtest's ASSERT macros only work in functions
    // returning void. On failure it returns null, so each caller has to assert the result before
    // using it.
    StartUIController* OpenStart() {
        Boot();
        SceneManager::Load(OlderModeScenes::kStart);
        EXPECT_TRUE(RunUntil([] { return StartUIController::s_instance.get() != nullptr; }, 10));
        RunFrame();
        return StartUIController::s_instance.get();
    }
    // Null means either that no such object was found or that it carries no Button.
    static Button* ButtonNamed(const char* name) {
        GameObject* o = GameObject::Find(name);
        return o ? o->GetComponent<Button>() : nullptr;
    }
};

TEST_F(OlderModes, TheTimeChoiceReachesGameTimeOneSecondAfterTheLoadingScreen) {
    ASSERT_TRUE(OpenStart());
    ASSERT_TRUE(ButtonNamed("timeButton"));
    ButtonNamed("timeButton")->Click();
    EXPECT_EQ(BSKGame::playMode, BSKPlayMode::TIME);
    // Five frames leave no room for a delay between the click and the loading screen; the
    // one-second wait belongs to the loading screen itself.
    ASSERT_TRUE(Reach(OlderModeScenes::kLoading, 5));
    // Read on the game clock once the loading scene is active, so the time spent reaching it is
    // not counted.
    const double loadingAt = Time::time();
    ASSERT_TRUE(Reach(OlderModeScenes::kTime, 300));
    const double waited = Time::time() - loadingAt;
    EXPECT_GE(waited, 1.0);
    EXPECT_LT(waited, 1.1) << "a second of game time and the asynchronous load";
    EXPECT_TRUE(LogContains("======Start Loading======"));
    EXPECT_TRUE(LogContains("======End Loading======"));
}

TEST_F(OlderModes, TheEndlessChoiceLeadsToGameEndless) {
    ASSERT_TRUE(OpenStart());
    ButtonNamed("endlessButton")->Click();
    EXPECT_EQ(BSKGame::playMode, BSKPlayMode::ENDLESS);
    ASSERT_TRUE(Reach(OlderModeScenes::kEndless, 300));
}

TEST_F(OlderModes, BootstrapOpensTheStartSceneHalfASecondIn) {
    Boot();
    SceneManager::Load(OlderModeScenes::kBootstrap);
    ASSERT_TRUE(Reach(OlderModeScenes::kBootstrap, 5));
    const double at = Time::time();
    ASSERT_TRUE(Reach(OlderModeScenes::kStart, 120));
    EXPECT_NEAR(Time::time() - at, 0.5, 0.05);
    EXPECT_TRUE(GameObject::Find("BSKGameController")) << "kept across the change";
}

TEST_F(OlderModes, EachButtonDoesItsOwnThing) {
    StartUIController* ui = OpenStart();
    ASSERT_TRUE(ui);
    // The hidden state is checked first, so the check after the click proves that the click opened
    // the layer.
    EXPECT_FALSE(ui->settingLayer->activeSelf());
    ButtonNamed("settingButton")->Click();
    EXPECT_TRUE(ui->settingLayer->activeSelf());
    ButtonNamed("rankButton")->Click();
    EXPECT_TRUE(ui->rankLayer->activeSelf());
    ButtonNamed("shareButton")->Click();
    ButtonNamed("likeButton")->Click();
    ButtonNamed("facebookButton")->Click();  // not signed in: the bridge signs in
    // Set by hand, since the first click only records a sign-in request. The second click then
    // takes the signed-in path.
    GameSDKManager::Get().isFacebookLogin = true;
    ButtonNamed("facebookButton")->Click();  // no social panel in this build: a "Coming soon" note
    ButtonNamed("ballsButton")->Click();     // no ball store in this build either
    ButtonNamed("moreButton")->Click();
    ButtonNamed("spinButton")->Click();
    RunFrame();
    // The whole list is compared, in order. It holds one facebookLogin although that button was
    // clicked twice, and it shows that the settings, rank, balls, more and spin buttons sent no
    // request.
    EXPECT_EQ(GameSDKManager::Get().requests(),
              (std::vector<std::string>{"googleShare", "googleLike", "facebookLogin"}));
    EXPECT_EQ(SceneManager::activeSceneName(), OlderModeScenes::kStart);
}

TEST_F(OlderModes, TheCameraGlidesToItsAnchorHalfASecondIn) {
    StartUIController* ui = OpenStart();
    ASSERT_TRUE(ui);
    Camera* cam = Camera::main();
    ASSERT_TRUE(cam);
    const float fov = cam->fieldOfView;
    const Vector3 from = cam->transform().position();
    const Vector3 to = ui->camTargetPos->transform.position();
    // Shorter than the half-second wait, so the camera must still be where it started.
    RunSeconds(0.3);
    EXPECT_LT((cam->transform().position() - from).magnitude(), 0.01f) << "still waiting";
    // About 2.8 seconds in all, which covers the rest of the wait and the whole glide.
    RunSeconds(2.5);
    EXPECT_LT((cam->transform().position() - to).magnitude(), 0.01f);
    // Exact equality is meant here: the glide moves the camera and must leave its field of view
    // untouched.
    EXPECT_EQ(cam->fieldOfView, fov);
}

TEST_F(OlderModes, TheBackKeyAsksThePlatformToExit) {
    ASSERT_TRUE(OpenStart());
    EXPECT_EQ(Time::timeScale(), BSKGameConfig::gameTimeScale);
    BackKey();
    RunFrames(2);
    ASSERT_EQ(GameSDKManager::Get().requests(), std::vector<std::string>{"exitGame"});
    EXPECT_TRUE(engine().quitRequested());
}

TEST_F(OlderModes, TheSettingsPanelShowsTheSwitches) {
    // Saved before the scene opens, because the panel reads them when shown. The two values
    // differ, so sliders wired to the wrong setting would fail.
    BSKGameConfig::SaveBMGPrefs(0);
    BSKGameConfig::SaveAudioPrefs(1);
    StartUIController* ui = OpenStart();
    ASSERT_TRUE(ui);
    ui->settingBtnCallback();
    RunFrame();
    auto* c = ui->settingLayer->GetComponent<BSKSettingController>();
    ASSERT_TRUE(c);
    EXPECT_EQ(c->musicBar->value(), 0);
    EXPECT_EQ(c->audioBar->value(), 1);
    // The other direction: moving the slider must write through to the config.
    c->musicBar->SetValue(1);
    EXPECT_TRUE(BSKGameConfig::IsBMGOn());
}

TEST_F(OlderModes, HoldingTheShootButtonThrowsATrayBallAtTheRing) {
    Boot();
    SceneManager::Load(OlderModeScenes::kTime);
    ASSERT_TRUE(RunUntil([] { return GameController::instance.get() != nullptr; }, 10));
    GameController* gc = GameController::instance.get();
    ASSERT_TRUE(gc);
    // Through the count-down, until a tray ball is taken up.
    ASSERT_TRUE(RunUntil([] { return BSKShooter::shooter && BSKShooter::shooter->currentBall; }, 900));
    ASSERT_TRUE(RunUntil([gc] { return gc->isPlaying; }, 900));
    BSKShooter* s = BSKShooter::shooter.get();
    // Taken before the press, so the later checks follow this very ball whatever currentBall
    // points to after the throw.
    BSKBall* ball = s->currentBall.get();
    auto* button = GameObject::Find("shootButton")->GetComponent<BSKUIButton>();
    button->shootBtnDown();
    EXPECT_TRUE(s->shootStart);
    EXPECT_TRUE(s->player->isShootting);
    // The length of the hold decides the power. This one is long enough to rise above minPower and
    // too short to reach maxPower, hence the strict bounds below.
    RunSeconds(0.2);
    button->shootBtnUp();
    const float power = s->power;
    EXPECT_GT(power, s->minPower);
    EXPECT_LT(power, s->maxPower);
    // The ball does not leave on release itself but some frames later, so the test waits for it
    // before reading its body.
    ASSERT_TRUE(RunUntil([ball] { return ball->IsShooting(); }, 120));
    EXPECT_FALSE(ball->body()->isKinematic());
    EXPECT_GT(ball->body()->velocity().z, 1) << "towards the machine";
    EXPECT_EQ(gc->shootCount, 1);
    // The player's shooting state outlasts the ball's release, and the next shot depends on it
    // being cleared.
    ASSERT_TRUE(RunUntil([s] { return !s->player->isShootting; }, 120));
    EXPECT_TRUE(LogContains("shoot over"));
}

}  // namespace
}  // namespace swish
