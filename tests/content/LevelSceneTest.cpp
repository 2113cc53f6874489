// The level scene as a player meets it, pressed through its UI: home, the
// glide and the start panel, play with the level's balls and pickups, a
// revive that brings the play UI back, and the fail panel.
#include <gtest/gtest.h>

#include "config/BSKGameConfig.h"
#include "content/LevelScene.h"
#include "data/DataPlayer.h"
#include "level/CollectItem.h"
#include "level/LevelController.h"
#include "level/PanelLevelStart.h"
#include "level/TimeCdBlock.h"
#include "shooting/BallsCountBlock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/ui/UITest.h"
#include "scenes/GameController.h"
#include "shooting/BasketMachine.h"
#include "support/EngineFixture.h"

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
    RunSeconds(0.5);
    ASSERT_TRUE(Press(lc().revivePanel.get(), "gemButton"));
    EXPECT_FALSE(Shown(lc().revivePanel));
    for (const auto& n : lc().hideNodes) EXPECT_TRUE(Shown(n)) << "play goes on with its UI";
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

}  // namespace
}  // namespace swish
