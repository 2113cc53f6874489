// The older modes' ball store: reached from the start scene's balls button,
// it sells balls only and its back button returns to the start scene.
#include <gtest/gtest.h>

#include "content/OlderModeScenes.h"
#include "content/StoreLayerManagerView.h"
#include "menus/StartUIController.h"
#include "menus/StoreLayerManager.h"
#include "menus/StorePageManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/UITest.h"
#include "support/EngineFixture.h"

namespace swish {
namespace {

class BallScene : public EngineFixture {
protected:
    // Runs frames until the named scene is the active one and returns false when the given number
    // of frames passes first, so a scene that never opens fails the test instead of hanging it.
    bool Reach(const std::string& scene, int frames = 600) {
        return RunUntil([scene] { return SceneManager::activeSceneName() == scene; }, frames);
    }
};

TEST_F(BallScene, BallsButtonOpensTheStoreAndItsBackButtonReturns) {
    // Both sets of scenes are registered before the first load, since the test moves between them
    // by name.
    OlderModeScenes::Register();
    StoreLayerManagerView::RegisterScenes();
    ASSERT_TRUE(SceneManager::LoadNow(OlderModeScenes::kLoading));
    ASSERT_TRUE(RunUntil([] { return GameObject::Find("CanvasLoading") != nullptr; }, 600));
    // The start scene is requested only once the loading canvas exists, and its controller's
    // instance is the sign that it is up.
    SceneManager::Load(OlderModeScenes::kStart);
    ASSERT_TRUE(RunUntil([] { return StartUIController::s_instance.get() != nullptr; }, 10));
    RunFrame();
    GameObject* balls = GameObject::Find("ballsButton");
    ASSERT_TRUE(balls);
    EXPECT_TRUE(UITest::Click(balls));
    ASSERT_TRUE(Reach(StoreLayerManagerView::kBallScene, 60));
    // The instance is tested before its list, because the condition also runs in frames where the
    // store page does not exist yet.
    ASSERT_TRUE(RunUntil([] { return StorePageManager::s_instance && !StorePageManager::s_instance->ballList.empty(); },
                         10));
    StoreLayerManager* layer = StoreLayerManager::s_instance.get();
    ASSERT_TRUE(layer);
    ASSERT_EQ(layer->tabs.size(), 1u);
    EXPECT_EQ(layer->currentType, DressType::BALL);
    EXPECT_EQ(StorePageManager::s_instance->ballList.size(), 20u);
    EXPECT_TRUE(UITest::Click(GameObject::Find("back")));
    EXPECT_TRUE(Reach(OlderModeScenes::kStart, 60));
}

}  // namespace
}  // namespace swish
