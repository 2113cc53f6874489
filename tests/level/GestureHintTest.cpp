// The gesture hint as a new player meets it: a hand over the real ball on
// the first level of each shooter, which takes no press, is gone at the
// first throw and stays gone (the save remembers it).
#include <gtest/gtest.h>

#include "content/LevelScene.h"
#include "data/DBController.h"
#include "data/DataPlayer.h"
#include "data/DbRow.h"
#include "level/GestureHint.h"
#include "level/LevelController.h"
#include "level/PanelLevelStart.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/UITest.h"
#include "scenes/GameController.h"
#include "shooting/BSKBall.h"
#include "shooting/Dunker.h"
#include "shooting/ReverseShooter.h"
#include "support/EngineFixture.h"

namespace swish {
namespace {

using Gesture = DataPlayer::HintGesture;

class GestureHintTest : public EngineFixture {
protected:
    static LevelController& lc() { return *LevelController::instance; }
    static GameController& gc() { return *GameController::instance; }
    void SetUp() override {
        EngineFixture::SetUp();
        LevelScene::Register();
        ASSERT_TRUE(SceneManager::LoadNow(LevelScene::kName));
        ASSERT_TRUE(RunUntil([] { return LevelController::instance && LevelController::instance->_levelCfg; }));
        GameObject* node = GameObject::Find("GestureHint");
        ASSERT_TRUE(node);
        hint = node->GetComponent<GestureHint>();
        ASSERT_TRUE(hint);
    }
    void Play(int level) {
        lc()._level = level;
        lc().loadLevel();
        RunFrames(2);
        // From the home the first time, straight to the start panel after.
        GameObject* home = lc().homeUI.get();
        GameObject* homePlay = home && home->activeInHierarchy() ? home->FindInDescendants("playButton") : nullptr;
        if (homePlay) ASSERT_TRUE(UITest::Click(homePlay));
        else lc().ShowStartPanel();
        GameObject* start = lc().startPanel->gameObject();
        ASSERT_TRUE(RunUntil([&] { return start->activeInHierarchy(); }, 240));
        RunSeconds(0.5);
        GameObject* b = start->FindInDescendants("playButton");
        ASSERT_TRUE(b && UITest::Click(b));
        ASSERT_TRUE(RunUntil([] { return GameController::instance->isPlaying; }, 300));
    }
    Image* Hand() const { return hint->hand.get(); }
    bool HandShown() const { return Hand()->enabled() && Hand()->color.a > 0.05f; }
    // Where the picture's fingertip is on the screen.
    Vector2 Fingertip() const {
        const Rect r = Hand()->rectTransform()->screenRect();
        const float f = Hand()->canvas()->scaleFactor();
        return {r.x + r.width / 2, r.y + r.height - GestureHint::kTipInset * f};
    }
    static Vector2 OnScreen(GameObject* o) {
        Vector3 p = Camera::main()->WorldToScreenPoint(o->transform.position());
        return {p.x, p.y};
    }
    static int64_t StoredBits() {
        int64_t v = -1;
        DBController::Query("SELECT val FROM t_player WHERE name = ?", {DbValue(std::string("gesture_hints"))},
                            [&](const DbRow& r) { v = r.IntOr(0, -2); });
        return v;
    }
    GestureHint* hint = nullptr;
};

TEST_F(GestureHintTest, FlickHandRestsOnTheTrayBallTakesNoPressAndGoesAtTheFirstThrow) {
    Play(1);
    RunSeconds(0.15);  // the hand rests on the ball before the stroke
    ASSERT_TRUE(HandShown());
    GameObject* ball = nullptr;
    for (const auto& b : gc().balls)
        if (b && (!ball || std::fabs(b->transform.position().x) < std::fabs(ball->transform.position().x)))
            ball = b.get();
    ASSERT_TRUE(ball);
    const Vector2 at = OnScreen(ball);
    EXPECT_LT((Fingertip() - at).magnitude(), 12.0f) << "over the real ball";
    EXPECT_FALSE(EventSystem::IsPointerOverUI(at)) << "the ball under the hand takes the press";
    // Mid-stroke the hand has moved up from the ball.
    RunSeconds(0.45);
    EXPECT_GT(Fingertip().y, at.y + 60);

    // The player's flick, through the hand.
    PointerDown(at);
    PointerMove({at.x, at.y + 200}, 0.08);
    PointerUp({at.x, at.y + 420}, 0.16);
    ASSERT_TRUE(RunUntil([] { return GameController::instance->GetShootTotal() > 0; }, 60));
    RunFrame();
    EXPECT_FALSE(HandShown()) << "gone at the first throw";
    EXPECT_TRUE(DataPlayer::getInstance().isGestureHintSeen(Gesture::FLICK));
    EXPECT_EQ(StoredBits(), 1);

    // Never again: not on a replay of the level.
    Play(1);
    RunSeconds(1);
    EXPECT_FALSE(HandShown());
}

TEST_F(GestureHintTest, DunkAndReverseEachShowTheirOwnHandOnce) {
    // A player who knows the flick still meets the catch and the slide.
    ASSERT_TRUE(DataPlayer::getInstance().SetGestureHintSeen(Gesture::FLICK));

    Play(16);  // the first dunk level
    auto* d = dynamic_cast<Dunker*>(lc().SpecialShooter());
    ASSERT_TRUE(d);
    ASSERT_TRUE(RunUntil([&] { return d->currentBall && d->currentBall->activeInHierarchy() && HandShown(); }, 180));
    EXPECT_LT((Fingertip() - OnScreen(d->currentBall.get())).magnitude(), 60.0f) << "over the dunk ball";
    // The catch: a press on the tossed ball, under the hand.
    ASSERT_TRUE(RunUntil([&] { return d->isBallThrown; }, 120));
    RunSeconds(0.2);
    const Vector2 ball = OnScreen(d->currentBall.get());
    EXPECT_FALSE(EventSystem::IsPointerOverUI(ball));
    PointerDown(ball);
    PointerMove({ball.x, ball.y + 40}, 0.05);
    PointerUp({ball.x, ball.y + 80}, 0.1);
    ASSERT_TRUE(RunUntil([&] { return d->_dunkState != Dunker::DunkState::INIT; }, 30)) << "the catch";
    RunFrame();
    EXPECT_FALSE(HandShown());
    EXPECT_EQ(StoredBits(), 1 | 2);

    Play(13);  // the first reverse level
    auto* r = dynamic_cast<ReverseShooter*>(lc().SpecialShooter());
    ASSERT_TRUE(r);
    ASSERT_TRUE(RunUntil([&] { return r->currentBall && r->currentBall->activeInHierarchy() && HandShown(); }, 600));
    RunSeconds(0.1);
    EXPECT_LT((Fingertip() - OnScreen(r->currentBall.get())).magnitude(), 40.0f) << "over the waiting ball";
    Camera* cam = Camera::main();
    const Vector2 mid{cam->pixelWidth() * 0.5f, cam->pixelHeight() * 0.4f};
    PointerDown(mid);
    PointerMove({mid.x + 30, mid.y}, 0.05);
    PointerUp({mid.x + 30, mid.y}, 0.1);
    ASSERT_TRUE(RunUntil([&] { return r->isBallThrown; }, 30)) << "the slide's release launches";
    RunFrame();
    EXPECT_FALSE(HandShown());
    EXPECT_EQ(StoredBits(), 1 | 2 | 4);
}

}  // namespace
}  // namespace swish
