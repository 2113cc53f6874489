// The home screen as drawn: in every view and popup, each button on screen
// lies inside the screen and is the first thing a finger meets at its
// centre, on a 9:16 and a taller screen; the bars hold to the screen's edges
// with the views between them.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "content/AutoThrower.h"
#include "content/HomeAutoPlayer.h"
#include "content/LevelScene.h"
#include "content/SharedPanels.h"
#include "menus/CoinNode.h"
#include "menus/GemNode.h"
#include "platform/engine/ui/Text.h"
#include "level/LevelController.h"
#include "menus/MenuController.h"
#include "platform/engine/Device.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/UITest.h"
#include "support/EngineFixture.h"

namespace swish {
namespace {

// Checks the home in two ways: one test opens each view by calling the menu controller and probes
// its buttons, the other lets the autoplay bot walk its route and then start a level. Both load
// the level scene and wait until the menu and level controllers exist, because everything after
// that goes through those two instances. A button passes the probe when its rectangle fits the
// screen and a raycast at its centre lands on it or on one of its descendants.
class HomeScreenTest : public EngineFixture {};

// Climbs from o through its parents, starting with o itself, so a hit on a button's own graphic
// and one on a label inside it both count. A null o gives false.
bool Under(GameObject* o, GameObject* root) {
    for (; o; o = o->parent())
        if (o == root) return true;
    return false;
}

Rect ScreenRectOf(GameObject* o) { return o->GetComponent<RectTransform>()->screenRect(); }

Canvas* RootCanvasOf(GameObject* o) {
    Canvas* c = nullptr;
    for (; o; o = o->parent())
        if (auto* x = o->GetComponent<Canvas>()) c = x;
    return c;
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

// A tall phone gets its extra height between the bars: the top bar meets the
// screen's top and the tab bar its bottom, every view is drawn between them,
// the store's header and its free-coins button keep their gaps to the top
// and the bottom, and the machine's scoreboard stays hidden under the top bar.
TEST_F(HomeScreenTest, TheBarsHoldToTheScreenEdgesAndTheViewsLieBetween) {
    float storeBackGap = -1, storeAdGap = -1;  // as on 9:16
    for (auto [w, h] : {std::pair{1080, 1920}, std::pair{1080, 2340}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        Device::SetScreenSize(w, h);
        LevelScene::Register();
        ASSERT_TRUE(SceneManager::LoadNow(LevelScene::kName));
        ASSERT_TRUE(RunUntil([] { return MenuController::instance && LevelController::instance; }));
        RunFrames(2);
        MenuController& m = *MenuController::instance;
        GameObject* topBar = m.uiTopBottom->FindInDescendants("topBar");
        GameObject* tabBar = m.uiTopBottom->FindInDescendants("tabBar");
        ASSERT_TRUE(topBar && tabBar);
        const Rect top = ScreenRectOf(topBar), tab = ScreenRectOf(tabBar);
        EXPECT_NEAR(top.y + top.height, static_cast<float>(h), 0.5f) << "the top bar meets the screen's top";
        EXPECT_NEAR(top.x, 0, 0.5f);
        EXPECT_NEAR(top.width, static_cast<float>(w), 0.5f);
        EXPECT_NEAR(tab.y, 0, 0.5f) << "the tab bar meets the screen's bottom";
        EXPECT_NEAR(tab.width, static_cast<float>(w), 0.5f);
        const float floor = tab.y + tab.height, ceiling = top.y;

        // The play scoreboard is drawn on the screen, under the home's canvas:
        // each of its texts must lie under the top bar.
        GameObject* board = GameObject::Find("scoreboard");
        ASSERT_TRUE(board);
        Canvas* homeCanvas = RootCanvasOf(topBar);
        Canvas* boardCanvas = RootCanvasOf(board);
        const std::vector<Canvas*> order = Canvas::RootCanvases();
        const auto at = [&](Canvas* c) { return std::find(order.begin(), order.end(), c) - order.begin(); };
        EXPECT_LT(at(boardCanvas), at(homeCanvas)) << "the home's bar draws over the scoreboard";
        int digits = 0;
        for (Text* t : board->GetComponentsInChildren<Text>(false)) {
            const Rect r = ScreenRectOf(t->gameObject());
            EXPECT_TRUE(r.y >= top.y - 0.5f && r.y + r.height <= top.y + top.height + 0.5f)
                << t->gameObject()->name << " \"" << t->text << "\" at y " << r.y << ".." << r.y + r.height
                << ", the top bar " << top.y << ".." << top.y + top.height;
            ++digits;
        }
        EXPECT_GT(digits, 0);

        struct View {
            const char* name;
            std::function<void()> open;
            Ref<GameObject> MenuController::*root;
        };
        const View views[] = {
            {"levels", [&] { m.openLevels(); }, &MenuController::panelLevels},
            {"logo", [&] { m.openLevels(); }, &MenuController::logoLayer},
            {"mini", [&] { m.openMiniGames(); }, &MenuController::panelMini},
            {"achieve", [&] { m.touchAchieve(); }, &MenuController::panelAchieve},
            {"rank_stage", [&] { m.touchRankStage(); }, &MenuController::panelRankStage},
            {"rank_single", [&] { m.touchRankSingle(); }, &MenuController::panelRankSingle},
        };
        for (const View& v : views) {
            SCOPED_TRACE(v.name);
            m.openLevels();
            v.open();
            RunFrame();
            GameObject* root = (m.*v.root).get();
            ASSERT_TRUE(root->activeInHierarchy());
            std::vector<Graphic*> drawn;
            homeCanvas->CollectGraphics(drawn);
            int seen = 0;
            for (Graphic* g : drawn) {
                if (!Under(g->gameObject(), root)) continue;
                const Rect r = ScreenRectOf(g->gameObject());
                EXPECT_TRUE(r.y >= floor - 0.5f && r.y + r.height <= ceiling + 0.5f)
                    << g->gameObject()->name << " at y " << r.y << ".." << r.y + r.height << ", between the bars "
                    << floor << ".." << ceiling;
                ++seen;
            }
            EXPECT_GT(seen, 0);
        }

        // The store covers the home: its header holds to the top, its
        // free-coins button to the bottom.
        m.openLevels();
        m.touchShop();
        RunFrame();
        const Rect back = ScreenRectOf(m.panelShop->FindInDescendants("back"));
        const Rect ad = ScreenRectOf(m.panelShop->FindInDescendants("adButton"));
        if (storeBackGap < 0) {
            storeBackGap = static_cast<float>(h) - (back.y + back.height);
            storeAdGap = ad.y;
        } else {
            EXPECT_NEAR(static_cast<float>(h) - (back.y + back.height), storeBackGap, 0.5f);
            EXPECT_NEAR(ad.y, storeAdGap, 0.5f);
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

// Star and money counts stay on one line inside their pill up to the
// largest a player reaches: every star of the table, 99 999 coins or gems.
TEST_F(HomeScreenTest, CountsFitTheirBoxes) {
    LevelScene::Register();
    ASSERT_TRUE(SceneManager::LoadNow(LevelScene::kName));
    ASSERT_TRUE(RunUntil([] { return MenuController::instance && LevelController::instance; }));
    RunFrames(2);
    struct Case {
        Text* label;
        std::string longest;
        GameObject* box;  // what it is drawn on
    };
    auto find = [](const char* name) -> Text* {
        GameObject* o = LevelController::instance->homeUI->FindInDescendants(name);
        return o ? o->GetComponent<Text>() : nullptr;
    };
    Text* starNum = MenuController::instance->starNum.get();
    ASSERT_TRUE(starNum);
    ASSERT_TRUE(find("textCoin") && find("textGem"));
    SharedPanels::Purse purse = SharedPanels::MakePurse(nullptr);
    RunFrame();
    const Case cases[] = {
        {starNum, "180/180", starNum->gameObject()->parent()},
        {find("textCoin"), "99999", find("textCoin")->gameObject()->parent()},
        {find("textGem"), "99999", find("textGem")->gameObject()->parent()},
        {purse.coins->textCoin.get(), "99999", purse.root->FindInDescendants("coinBg")},
        {purse.gems->textGem.get(), "99999", purse.root->FindInDescendants("gemBg")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label->gameObject()->name + " " + c.longest);
        EXPECT_FALSE(c.label->wrap) << "a count never breaks onto a second line";
        // A bold glyph is about 0.62 of the font size wide.
        const float need = 0.62f * static_cast<float>(c.label->fontSize * c.longest.size());
        EXPECT_LE(need, c.label->rectTransform()->sizeDelta.x);
        const Rect r = c.label->rectTransform()->screenRect(), box = c.box->GetComponent<RectTransform>()->screenRect();
        const float unit = r.width / c.label->rectTransform()->sizeDelta.x;
        // The text's own width, centred or from its aligned side, stays on the box.
        const float w = need * unit;
        const bool left = c.label->alignment == TextAnchor::MiddleLeft, right = c.label->alignment == TextAnchor::MiddleRight;
        const float x0 = left ? r.x : right ? r.x + r.width - w : r.x + (r.width - w) / 2;
        EXPECT_GE(x0, box.x - 0.5f);
        EXPECT_LE(x0 + w, box.x + box.width + 0.5f);
    }
}

}  // namespace
}  // namespace swish
