// The level scene as a player meets it, pressed through its UI: home, the
// glide and the start panel, play with the level's balls and pickups, a
// revive that brings the play UI back, and the fail panel.
#include <gtest/gtest.h>

#include <functional>

#include "config/BSKGameConfig.h"
#include "content/LevelScene.h"
#include "data/DataPlayer.h"
#include "level/CollectItem.h"
#include "level/LevelController.h"
#include "level/LevelWinHint.h"
#include "platform/engine/ui/Text.h"
#include "ads/AdController.h"
#include "platform/services/AdNetwork.h"
#include "platform/services/InterstitialAd.h"
#include "level/PanelLevelStart.h"
#include "level/TimeCdBlock.h"
#include "shooting/BallsCountBlock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Device.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/ui/UITest.h"
#include "scenes/GameController.h"
#include "shooting/BasketMachine.h"
#include "shooting/Dunker.h"
#include "shooting/ReverseShooter.h"
#include "platform/engine/ui/EventSystem.h"
#include "support/EngineFixture.h"
#include "content/AutoThrower.h"
#include "foundation/Const.h"
#include "platform/engine/physics/Physics.h"
#include "platform/engine/physics/RigidBody.h"
#include "shooting/BSKBall.h"
#include "shooting/BSKPlayerController.h"
#include "shooting/BallResultData.h"

namespace swish {
namespace {

class LevelSceneTest : public EngineFixture {
protected:
    static LevelController& lc() { return *LevelController::instance; }
    static GameController& gc() { return *GameController::instance; }
    static bool Shown(const Ref<GameObject>& o) { return o && o->activeInHierarchy(); }
    bool Press(GameObject* root, const char* button) {
        GameObject* b = root ? root->FindInDescendants(button) : nullptr;
        return b && UITest::Click(b);
    }
    // The level from its start panel to play, the balls settled in the tray.
    void PlayLevel(int level) {
        lc()._level = level;
        lc().loadLevel();
        RunFrames(2);
        ASSERT_TRUE(Press(lc().homeUI.get(), "playButton"));
        StartFromPanel();
    }
    // Play from the start panel, shown after the glide or a restart.
    void StartFromPanel() {
        GameObject* start = lc().startPanel->gameObject();
        ASSERT_TRUE(RunUntil([&] { return start->activeInHierarchy(); }, 240));
        RunSeconds(0.5);
        ASSERT_TRUE(Press(start, "playButton"));
        ASSERT_TRUE(RunUntil([] { return GameController::instance->isPlaying; }, 300));
        RunSeconds(1.5);
    }
    static Vector2 ScreenOf(Vector3 world) {
        Vector3 p = Camera::main()->WorldToScreenPoint(world);
        return {p.x, p.y};
    }
    // A ball lying still in the tray, in front of the others.
    static GameObject* TrayBall() {
        Camera* cam = Camera::main();
        for (auto& b : gc().balls) {
            auto* rb = b ? b->GetComponent<RigidBody>() : nullptr;
            if (!rb || b->GetComponent<BSKBall>()->IsShooting() || rb->isKinematic() || rb->velocity().magnitude() > 0.05f)
                continue;
            RaycastHit hit;
            const Vector2 at = ScreenOf(b->transform.position());
            if (Physics::Raycast(cam->ScreenPointToRay(at), hit, 1000.0f, 1 << Const::LAYER_MASK_BALL) && hit.gameObject == b.get())
                return b.get();
        }
        return nullptr;
    }
    // Takes the ball with the finger and flicks it towards the first ring.
    void FlickAtRing(GameObject* ball) {
        BSKPlayerController* shooter = gc().Shooter();
        ASSERT_TRUE(shooter && ball);
        const Vector2 down = ScreenOf(ball->transform.position());
        const Vector3 from = shooter->WorldPoint(down);
        const Vector3 ring = gc().Machine()->Baskets().front()->transform.position();
        Vector3 release;
        ASSERT_TRUE(AutoThrower::Aim(*shooter, from, ring, ball->GetComponent<RigidBody>()->mass(), release));
        PointerDown(down);
        RunFrames(3);
        const Vector2 up = ScreenOf(release);
        PointerMove(up);
        PointerUp(up);
        RunFrames(2);
    }
    static BallResultData Judged(bool clear) {
        BallResultData r;
        r.ball = gc().balls.front();
        r.ring = gc().Machine()->Baskets().front();
        r.clear = clear;
        return r;
    }
};

TEST_F(LevelSceneTest, FromHomeThroughPlayReviveAndFail) {
    LevelScene::Register();
    ASSERT_TRUE(SceneManager::LoadNow(LevelScene::kName));
    ASSERT_TRUE(RunUntil([] { return LevelController::instance && LevelController::instance->_levelCfg; }));
    lc()._level = 4;  // 60 s, score 12, a gem pickup
    lc().loadLevel();
    RunFrames(2);
    ASSERT_EQ(lc()._level, 4);
    ASSERT_TRUE(Shown(lc().homeUI));
    ASSERT_TRUE(gc().Machine());

    ASSERT_TRUE(Press(lc().homeUI.get(), "playButton"));
    GameObject* start = lc().startPanel->gameObject();
    ASSERT_TRUE(RunUntil([&] { return start->activeInHierarchy(); }, 240)) << "the start panel after the glide";
    Transform& anchor = gc().Machine()->cameraTrans->transform;
    EXPECT_LT((Camera::main()->transform().position() - anchor.position()).magnitude(), 0.01f);
    RunSeconds(0.5);

    ASSERT_TRUE(Press(start, "playButton"));
    ASSERT_TRUE(RunUntil([] { return GameController::instance->isPlaying; }, 300)) << "after the count-down";
    EXPECT_FALSE(start->activeInHierarchy());
    for (const auto& n : lc().hideNodes) EXPECT_TRUE(Shown(n));
    EXPECT_TRUE(Shown(lc().opNode));
    EXPECT_TRUE(Shown(lc().timeCdBlock->gameObject()));
    EXPECT_FALSE(Shown(lc().ballCountBlock->gameObject())) << "a time level shows no miss counter";
    EXPECT_EQ(gc().balls.size(), 6u) << "4 plain and 2 red balls";
    ASSERT_EQ(gc().getGlobalCollectObjs().size(), 1u);
    EXPECT_TRUE(gc().getGlobalCollectObjs().front()->activeInHierarchy()) << "the gem has popped in";

    // Time runs out below the target: the revive panel, the play UI hidden.
    DataPlayer::getInstance().AddGem(40, BookingEventType::LEVEL_TRY, "");
    lc()._currentTimeCdMs = 1;
    ASSERT_TRUE(RunUntil([] { return LevelController::instance->revivePanel->activeInHierarchy(); }, 600));
    for (const auto& n : lc().hideNodes) EXPECT_FALSE(Shown(n));
    EXPECT_FALSE(Shown(lc().opNode)) << "no pause button peeks out behind the panel";
    RunSeconds(0.5);
    ASSERT_TRUE(Press(lc().revivePanel.get(), "gemButton"));
    EXPECT_FALSE(Shown(lc().revivePanel));
    for (const auto& n : lc().hideNodes) EXPECT_TRUE(Shown(n)) << "play goes on with its UI";
    EXPECT_TRUE(Shown(lc().opNode));
    EXPECT_TRUE(gc().isPlaying);
    EXPECT_GE(lc().TimeCdMs(), 13000);

    lc()._currentTimeCdMs = 1;
    ASSERT_TRUE(RunUntil([] { return LevelController::instance->revivePanel->activeInHierarchy(); }, 600));
    RunSeconds(0.5);
    ASSERT_TRUE(Press(lc().revivePanel.get(), "giveUpButton"));
    EXPECT_TRUE(Shown(lc().failPanel));
    EXPECT_FALSE(Shown(lc().revivePanel));
    EXPECT_EQ(gc().gameState, GameController::State::Complete);
}

// The start panel leaves like every panel: its close button, the back key
// and a tap outside its box take the player back to the home, the camera
// back to where the home shows the machine; a tap on the box keeps it.
TEST_F(LevelSceneTest, StartPanelClosesBackToTheHome) {
    LevelScene::Register();
    ASSERT_TRUE(SceneManager::LoadNow(LevelScene::kName));
    ASSERT_TRUE(RunUntil([] { return LevelController::instance && LevelController::instance->_levelCfg; }));
    RunFrames(2);
    const Vector3 homeCam = Camera::main()->transform().position();
    GameObject* start = lc().startPanel->gameObject();
    const Vector2 outside{Device::screenWidth() * 0.5f, Device::screenHeight() * 0.98f};
    struct Way {
        const char* name;
        std::function<void()> close;
    };
    const Way ways[] = {
        {"back key", [&] { BackKey(); }},
        {"tap outside", [&] { UITest::ClickAt(outside); }},
        {"close button", [&] { ASSERT_TRUE(Press(start, "closeButton")); }},
    };
    for (const Way& w : ways) {
        SCOPED_TRACE(w.name);
        ASSERT_TRUE(Press(lc().homeUI.get(), "playButton"));
        ASSERT_TRUE(RunUntil([&] { return start->activeInHierarchy(); }, 240));
        RunSeconds(0.5);
        UITest::ClickAt(UITest::CenterOf(start->FindInDescendants("title")));
        RunFrame();
        ASSERT_TRUE(start->activeInHierarchy()) << "a tap on the box keeps the panel";
        w.close();
        RunFrames(2);
        EXPECT_FALSE(start->activeInHierarchy());
        EXPECT_TRUE(Shown(lc().homeUI));
        EXPECT_EQ(lc()._levelState, LevelController::LevelState::HOME);
        RunSeconds(2.5);
        EXPECT_LT((Camera::main()->transform().position() - homeCam).magnitude(), 0.01f) << "the camera is home";
    }

    // After a play the panel for the next try leaves for a fresh home.
    ASSERT_TRUE(Press(lc().homeUI.get(), "playButton"));
    ASSERT_TRUE(RunUntil([&] { return start->activeInHierarchy(); }, 240));
    RunSeconds(0.5);
    ASSERT_TRUE(Press(start, "playButton"));
    ASSERT_TRUE(RunUntil([] { return GameController::instance->isPlaying; }, 300));
    lc().RestartLevel();
    RunFrame();
    ASSERT_TRUE(start->activeInHierarchy());
    const Ref<LevelController> before = LevelController::instance;
    BackKey();
    ASSERT_TRUE(RunUntil([&] { return !before && LevelController::instance; })) << "a fresh home";
    RunFrames(2);
    EXPECT_TRUE(Shown(lc().homeUI));
    EXPECT_FALSE(lc().startPanel->gameObject()->activeInHierarchy());
}

// Where a finger plays the special shooters nothing of the UI may take
// the press, and the ball, the ring and the lob's mark are in sight.
TEST_F(LevelSceneTest, SpecialShootersPlayInSightAndUnderNoUI) {
    LevelScene::Register();
    ASSERT_TRUE(SceneManager::LoadNow(LevelScene::kName));
    ASSERT_TRUE(RunUntil([] { return LevelController::instance && LevelController::instance->_levelCfg; }));
    Camera* cam = Camera::main();
    auto inSight = [&](Vector3 world) {
        Vector3 v = cam->WorldToViewportPoint(world);
        return v.z > 0 && v.x > 0.05f && v.x < 0.95f && v.y > 0.05f && v.y < 0.95f;
    };
    auto freeOfUI = [&](Vector3 world) {
        Vector3 p = cam->WorldToScreenPoint(world);
        return !EventSystem::IsPointerOverUI({p.x, p.y});
    };
    // From the home the first time, then straight to the start panel as
    // after a level.
    auto playLevel = [&](int level, bool fromHome) {
        lc()._level = level;
        lc().loadLevel();
        RunFrames(2);
        if (fromHome) ASSERT_TRUE(Press(lc().homeUI.get(), "playButton"));
        else lc().ShowStartPanel();
        GameObject* start = lc().startPanel->gameObject();
        ASSERT_TRUE(RunUntil([&] { return start->activeInHierarchy(); }, 240));
        RunSeconds(0.5);
        ASSERT_TRUE(Press(start, "playButton"));
        ASSERT_TRUE(RunUntil([] { return GameController::instance->isPlaying; }, 300));
    };

    playLevel(16, true);  // dunk
    auto* d = dynamic_cast<Dunker*>(lc().SpecialShooter());
    ASSERT_TRUE(d);
    ASSERT_TRUE(RunUntil([&] { return d->currentBall && d->currentBall->activeInHierarchy(); }, 120));
    EXPECT_TRUE(gc().balls.empty()) << "no tray balls in a dunk level";
    const Vector3 from = d->currentBall->transform.position(), ring = d->ring->transform.position();
    EXPECT_TRUE(inSight(from));
    EXPECT_TRUE(inSight(ring));
    // The catch on the way up, the carry over the ring and the drop through it.
    for (Vector3 p : {from + Vector3{0, 2.0f, 0}, from + Vector3{0, 2.6f, 0}, ring + Vector3{0, 0.55f, 0}, ring,
                      ring - Vector3{0, 0.9f, 0}}) {
        EXPECT_TRUE(inSight(p)) << p.y;
        EXPECT_TRUE(freeOfUI(p)) << p.y;
    }

    playLevel(13, false);  // reverse
    auto* r = dynamic_cast<ReverseShooter*>(lc().SpecialShooter());
    ASSERT_TRUE(r);
    ASSERT_TRUE(RunUntil([&] { return r->currentBall && r->currentBall->activeInHierarchy(); }, 600))
        << "a ball once the count-down is over";
    EXPECT_FALSE(d->currentBall) << "the dunker's ball went with its level";
    EXPECT_TRUE(inSight(r->currentBall->transform.position()));
    ASSERT_TRUE(r->targetMark);
    EXPECT_TRUE(r->targetMark->activeInHierarchy());
    EXPECT_TRUE(inSight(r->target));
    // The drag starts anywhere in the middle of the screen.
    EXPECT_FALSE(EventSystem::IsPointerOverUI({cam->pixelWidth() * 0.5f, cam->pixelHeight() * 0.4f}));
}

// Level 3 allows 5 misses. Once they are used up with a ball still in the
// air the tray gives no ball more; the ball in the air is still judged,
// and a clean goal giving a miss back opens the tray again.
TEST_F(LevelSceneTest, AUsedUpMissLimitLetsNoNewThrowStart) {
    LevelScene::Register();
    ASSERT_TRUE(SceneManager::LoadNow(LevelScene::kName));
    ASSERT_TRUE(RunUntil([] { return LevelController::instance && LevelController::instance->_levelCfg; }));
    PlayLevel(3);
    ASSERT_TRUE(lc()._levelCfg->isLimitMiss());
    lc()._currentBallsCount = 1;
    // Two balls in the air; the first of them misses: no miss is left.
    BSKBall::OnThrow.Invoke();
    BSKBall::OnThrow.Invoke();
    BSKBall::OnFail.Invoke(Judged(false));
    ASSERT_EQ(lc()._currentBallsCount, 0);
    ASSERT_EQ(lc()._levelState, LevelController::LevelState::PLAY) << "the ball in the air decides";

    const int shots = gc().shootCount;
    GameObject* ball = TrayBall();
    FlickAtRing(ball);
    RunSeconds(0.5);
    EXPECT_EQ(gc().shootCount, shots) << "no throw with no miss left";
    EXPECT_FALSE(ball->GetComponent<BSKBall>()->thrown);
    EXPECT_GE(lc()._currentBallsCount, 0);

    BSKBall::OnGoal.Invoke(Judged(true));  // the ball in the air, clean
    EXPECT_EQ(lc()._currentBallsCount, 1);
    EXPECT_EQ(lc()._levelState, LevelController::LevelState::PLAY);
    RunSeconds(0.5);
    FlickAtRing(TrayBall());
    EXPECT_EQ(gc().shootCount, shots + 1) << "the miss given back is a ball to throw";
}

// The app in the background (a hidden page, a minimised window): a running
// level pauses as its pause control does, without the panel, and takes up
// again when it is back; a level the player paused stays paused.
TEST_F(LevelSceneTest, TheBackgroundPausesAPlayAndTheForegroundTakesItUp) {
    LevelScene::Register();
    ASSERT_TRUE(SceneManager::LoadNow(LevelScene::kName));
    ASSERT_TRUE(RunUntil([] { return LevelController::instance && LevelController::instance->_levelCfg; }));
    PlayLevel(1);
    ASSERT_TRUE(gc().isPlaying);
    ASSERT_FALSE(lc().hideNodes.empty());
    const float scale = Time::timeScale();
    ASSERT_GT(scale, 0.0f);

    Engine::Get().SetApplicationPaused(true);
    EXPECT_FALSE(gc().isPlaying);
    EXPECT_EQ(gc().gameState, GameController::State::Paused);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    for (auto& n : lc().hideNodes) EXPECT_FALSE(Shown(n)) << "the HUD hides as on a pause";
    EXPECT_FALSE(Shown(lc().pausePanel)) << "nobody pressed pause";
    RunSeconds(0.5);
    Engine::Get().SetApplicationPaused(false);
    EXPECT_TRUE(gc().isPlaying);
    EXPECT_EQ(gc().gameState, GameController::State::InGame);
    EXPECT_EQ(Time::timeScale(), scale);
    for (auto& n : lc().hideNodes) EXPECT_TRUE(Shown(n));

    // Paused by the player: the background changes nothing, nor does coming back.
    RunFrames(2);
    GameObject* pause = lc().opNode->FindInDescendants("pauseButton");
    ASSERT_TRUE(pause && UITest::Click(pause));
    ASSERT_FALSE(gc().isPlaying);
    Engine::Get().SetApplicationPaused(true);
    Engine::Get().SetApplicationPaused(false);
    EXPECT_FALSE(gc().isPlaying) << "a pause the player made waits for the player";
    EXPECT_EQ(Time::timeScale(), 0.0f);
    for (auto& n : lc().hideNodes) EXPECT_FALSE(Shown(n));
}

// A ball in flight when the player quits and plays the level again
// belongs to the play it left: it neither scores nor counts in the new one.
TEST_F(LevelSceneTest, ABallInFlightScoresInNoLaterPlay) {
    LevelScene::Register();
    ASSERT_TRUE(SceneManager::LoadNow(LevelScene::kName));
    ASSERT_TRUE(RunUntil([] { return LevelController::instance && LevelController::instance->_levelCfg; }));
    PlayLevel(3);
    // The same flick scores in play.
    FlickAtRing(TrayBall());
    ASSERT_TRUE(RunUntil([] { return LevelController::instance->_goalNum == 1; }, 180));
    EXPECT_EQ(lc()._numBallInAir, 0);
    RunSeconds(1);

    FlickAtRing(TrayBall());
    ASSERT_EQ(lc()._numBallInAir, 1);
    gc().togglePause();
    lc().quitEarly();  // resumes time: the ball flies on under the fail panel
    ASSERT_TRUE(Shown(lc().failPanel));
    lc().RestartLevel();
    RunSeconds(2.5);  // long enough for it to come down through the ring
    StartFromPanel();
    EXPECT_EQ(gc().score, 0);
    EXPECT_EQ(lc()._goalNum, 0);
    EXPECT_EQ(lc()._numBallInAir, 0);
    EXPECT_EQ(lc()._currentBallsCount, 5);
    for (auto& b : gc().balls) EXPECT_FALSE(b->GetComponent<BSKBall>()->thrown) << "the new play's own balls";
}

// A stage that ends says how before any ad covers the screen: the caption
// of the end and a word as big as the stars, then the interstitial.
TEST_F(LevelSceneTest, TheEndShowsItsCaptionBeforeTheInterstitial) {
    LevelScene::Register();
    ASSERT_TRUE(SceneManager::LoadNow(LevelScene::kName));
    ASSERT_TRUE(RunUntil([] { return LevelController::instance && LevelController::instance->_levelCfg; }));
    auto* ads = AdController::instance.get();
    ASSERT_TRUE(ads && AdNetwork::instance);
    ASSERT_TRUE(RunUntil([&] { return ads->normalInterstitial && ads->normalInterstitial->IsLoaded(); }, 600));
    struct Case {
        bool timeUp;
        int goals;  // of level 1's five (bonus star: a combo of 3)
        const char* caption;
        const char* praise;
    };
    for (Case c : {Case{true, 5, "TIME'S UP!", "Good!"}, Case{false, 5, "STAGE CLEAR!", "Good!"},
                   Case{true, 6, "TIME'S UP!", "Great!"}}) {
        SCOPED_TRACE(c.caption + std::string(" ") + c.praise);
        ads->lastInterstitialTime = ads->lastRewardedShowTime = -1e9;  // no gap in the way
        lc()._level = 1;
        lc().loadLevel();
        RunFrames(2);
        lc().StartPanelPlay();
        lc().ChooseStart();
        ASSERT_TRUE(RunUntil([] { return GameController::instance->isPlaying; }, 300));
        lc()._goalNum = c.goals;
        gc().maxCombo = c.goals > 5 ? 3 : 1;
        if (c.timeUp) {
            lc()._currentTimeCdMs = 1;
            ASSERT_TRUE(RunUntil([] { return LevelController::instance->_levelState == LevelController::LevelState::OVER; }));
        } else {
            lc().quitEarly();
        }
        LevelWinHint* hint = lc().winHint.get();
        RunSeconds(0.6);
        EXPECT_EQ(hint->text->text, c.caption);
        EXPECT_EQ(hint->praise->text, c.praise);
        EXPECT_TRUE(hint->text->gameObject()->activeInHierarchy());
        EXPECT_GT(hint->text->drawColor().a, 0.9f);
        EXPECT_FALSE(AdNetwork::instance->overlay().showing) << "the caption is seen first";
        RunSeconds(GameController::kEndCaptionSeconds);
        EXPECT_TRUE(AdNetwork::instance->overlay().showing) << "then the interstitial";
        AdNetwork::instance->FinishShowing(true);
        RunSeconds(1.5);
        ASSERT_TRUE(RunUntil([&] { return ads->normalInterstitial && ads->normalInterstitial->IsLoaded(); }, 600));
    }
}

}  // namespace
}  // namespace swish
