/*
 * Loads two scenes made by one builder and taps the middle of the screen in each, expecting one
 * click per tap. A load swaps the canvas and its button, so the second tap shows that pointer
 * events still find a freshly built button.
 */
#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "support/EngineFixture.h"

namespace swish {
namespace {

class UISceneTest : public EngineFixture {};

// Panels built by a scene builder answer taps, and the pointer routing
// outlives the scene that first needed it.
TEST_F(UISceneTest, ScenePanelsTakeTapsAcrossSceneLoads) {
    // Static, so the nested lambda can use it without a capture; the reset lets the test run again
    // in the same process.
    static int clicks;
    clicks = 0;
    auto build = [] {
        GameObject* c = GameObject::Create("Canvas");
        c->AddComponent<Canvas>();
        RectTransform* r = RectTransform::Create("btnPlay", c);
        r->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {300, 120}, {0, 0});
        r->gameObject()->AddComponent<Image>();
        r->gameObject()->AddComponent<Button>()->onClick.AddListener([] { ++clicks; });
    };
    SceneManager::Register("menu.a", build);
    SceneManager::Register("menu.b", build);
    SceneManager::Load("menu.a");
    RunFrames(2);
    ASSERT_NE(GameObject::Find("btnPlay"), nullptr);
    Tap({540, 960});
    RunFrames(6);
    EXPECT_EQ(clicks, 1);

    SceneManager::Load("menu.b");
    RunFrames(2);
    // One root canvas means that the first scene's canvas went away with its scene.
    EXPECT_EQ(Canvas::RootCanvases().size(), 1u);
    Tap({540, 960});
    RunFrames(6);
    EXPECT_EQ(clicks, 2);
}

}  // namespace
}  // namespace swish
