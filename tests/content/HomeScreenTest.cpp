// The home screen as drawn: in every view and popup, each button on screen
// lies inside the screen and is the first thing a finger meets at its
// centre, on a 9:16 and a taller screen.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "content/AutoThrower.h"
#include "content/HomeAutoPlayer.h"
#include "content/LevelScene.h"
#include "level/LevelController.h"
#include "menus/MenuController.h"
#include "platform/engine/Device.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/UITest.h"
#include "support/EngineFixture.h"

namespace swish {
namespace {

class HomeScreenTest : public EngineFixture {};

bool Under(GameObject* o, GameObject* root) {
    for (; o; o = o->parent())
        if (o == root) return true;
    return false;
}

TEST_F(HomeScreenTest, EveryButtonIsInsideTheScreenAndPressable) {
    for (auto [w, h] : {std::pair{1080, 1920}, std::pair{720, 1600}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        Device::SetScreenSize(w, h);
        LevelScene::Register();
        ASSERT_TRUE(SceneManager::LoadNow(LevelScene::kName));
        ASSERT_TRUE(RunUntil([] { return MenuController::instance && LevelController::instance; }));
        RunFrames(2);
        MenuController& m = *MenuController::instance;
        struct View {
            const char* name;
            std::function<void()> open;
            Ref<GameObject> MenuController::*modal = nullptr;  // a popup takes every press but its own
        };
        const View views[] = {
            {"levels", [&] { m.openLevels(); }},
            {"mini", [&] { m.openMiniGames(); }},
            {"achieve", [&] { m.touchAchieve(); }},
            {"shop", [&] { m.touchShop(); }, &MenuController::panelShop},
            {"config", [&] { m.touchConfig(); }, &MenuController::panelSettings},
            {"rank_stage", [&] { m.touchRankStage(); }},
            {"rank_single", [&] { m.touchRankSingle(); }},
            {"challenge", [&] { m.touchChallenge(); }, &MenuController::panelChallenge},
            {"coming_soon", [&] { m.ShowComingSoon("Pinball"); }, &MenuController::panelComingSoon},
            {"locked", [&] { MenuController::StartSingleMode(9902); }, &MenuController::panelLocked},
        };
        for (const View& v : views) {
            SCOPED_TRACE(v.name);
            m.CloseComingSoon();
            m.CloseLocked();
            m.panelChallenge->SetActive(false);
            m.openLevels();
            v.open();
            RunFrame();
            int checked = 0;
            GameObject* root = v.modal ? (m.*v.modal).get() : m.gameObject();
            ASSERT_TRUE(root->activeInHierarchy());
            for (Button* b : root->GetComponentsInChildren<Button>(false)) {
                GameObject* go = b->gameObject();
                Rect r = go->GetComponent<RectTransform>()->screenRect();
                EXPECT_TRUE(r.x >= -0.5f && r.y >= -0.5f && r.x + r.width <= w + 0.5f && r.y + r.height <= h + 0.5f)
                    << go->name << " at " << r.x << "," << r.y << " " << r.width << "x" << r.height;
                Graphic* hit = EventSystem::Raycast(UITest::CenterOf(go));
                // A locked mode's lock overlay takes the press on purpose: it shows the hint.
                if (hit && hit->gameObject()->name == "nodeLock") continue;
                EXPECT_TRUE(hit && Under(hit->gameObject(), go))
                    << go->name << " is covered by " << (hit ? hit->gameObject()->name : std::string("nothing"));
                ++checked;
            }
            EXPECT_GE(checked, v.modal ? 1 : 5) << "the top bar and the tabs at least";
        }
        SceneManager::LoadNow("GameLevel");
        RunFrame();
    }
}

// --autoplay without a level range: the bot opens each view of its route
// through its button, then the level bot presses Play.
TEST_F(HomeScreenTest, AutoplayWalksTheViewsThenStartsALevel) {
    AutoThrower::enabledForScenes = true;
    struct Off {
        ~Off() { AutoThrower::enabledForScenes = false; }
    } off;
    HomeAutoPlayer::walkRoute = true;
    LevelScene::Register();
    ASSERT_TRUE(SceneManager::LoadNow(LevelScene::kName));
    ASSERT_TRUE(RunUntil([] { return MenuController::instance && LevelController::instance; }));
    ASSERT_TRUE(RunUntil([] { return HomeAutoPlayer::viewsOpened.size() >= HomeAutoPlayer::Route().size(); }, 1200));
    EXPECT_EQ(HomeAutoPlayer::viewsOpened,
              (std::vector<std::string>{"mini", "shop", "mini", "achieve", "config", "achieve", "levels", "rank_stage",
                                        "rank_single", "levels"}));
    EXPECT_EQ(LevelController::instance->_levelState, LevelController::LevelState::HOME) << "Play waits for the route";
    ASSERT_TRUE(RunUntil([] { return LevelController::instance->_levelState != LevelController::LevelState::HOME; },
                         600));
    EXPECT_FALSE(MenuController::instance->gameObject()->activeInHierarchy()) << "the level hides the home";
}

}  // namespace
}  // namespace swish
