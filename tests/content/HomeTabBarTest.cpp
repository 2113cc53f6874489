// The home's tab bar as a player meets it: in every view the tabs stand
// evenly across the bar with no hole, the chosen one is marked and none is
// grey; and every view is at most two touches from every other, pressed
// through the UI (a control under a screen on top does not count).
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "content/LevelScene.h"
#include "level/LevelController.h"
#include "menus/MenuController.h"
#include "platform/engine/Device.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/UITest.h"
#include "support/EngineFixture.h"

namespace swish {
namespace {

using S = MenuController::Status;

// The tests share a way to start the home and a way to reach a view by calls on the menu. What a
// finger can do is left to the tests, so a broken button cannot keep a view from being examined.
class HomeTabBarTest : public EngineFixture {
protected:
    // Both controllers must exist before a test touches them, and they come up only as frames run,
    // hence the wait. The function returns void because the ASSERT macros need that.
    void OpenHome() {
        LevelScene::Register();
        ASSERT_TRUE(SceneManager::LoadNow(LevelScene::kName));
        ASSERT_TRUE(RunUntil([] { return MenuController::instance && LevelController::instance; }));
        RunFrames(2);
    }
    // Read anew on every call, so after a scene reload it gives the current controller. It needs
    // OpenHome to have succeeded first.
    static MenuController& m() { return *MenuController::instance; }

    // Back to a neutral home, then into the view.
    void Open(S view) {
        // Popups are closed before the view changes, so one left by an earlier press cannot lie
        // over the view under test.
        m().CloseComingSoon();
        m().CloseLocked();
        if (m().panelChallenge) m().panelChallenge->SetActive(false);
        if (m().panelSettings) m().panelSettings->SetActive(false);
        m().openLevels();
        // The levels view is already open at this point, so its case does nothing. A status
        // without a case of its own also stays on the levels.
        switch (view) {
            case S::LEVELS: break;
            case S::MINI_GAMES: m().openMiniGames(); break;
            case S::ACHIEVE: m().touchAchieve(); break;
            case S::SHOP: m().touchShop(); break;
            case S::CONFIG: m().touchConfig(); break;
            case S::RANK_STAGE: m().touchRankStage(); break;
            case S::RANK_SINGLE: m().touchRankSingle(); break;
            default: break;
        }
        RunFrame();
    }

    // The walk starts at o itself, so an object counts as under itself, and a null o gives false.
    // A touch that lands on a button's icon or caption therefore still belongs to the button.
    static bool Under(GameObject* o, GameObject* root) {
        for (; o; o = o->parent())
            if (o == root) return true;
        return false;
    }
    // Only a middle grey counts: all three channels within 0.02 of 0.5. White, or a darker grey of
    // 0.3, is not caught, and alpha plays no part.
    static bool IsGrey(const Color& c) {
        return std::abs(c.r - 0.5f) < 0.02f && std::abs(c.g - 0.5f) < 0.02f && std::abs(c.b - 0.5f) < 0.02f;
    }
};

// These are the nodes of the touch graph as well as the names in the traces. A view added here
// also needs a case in Open, or it would be tested as the levels view.
const std::map<S, const char*> kViews = {
    {S::LEVELS, "levels"},         {S::MINI_GAMES, "mini"},  {S::ACHIEVE, "achieve"},
    {S::SHOP, "shop"},             {S::CONFIG, "config"},    {S::RANK_STAGE, "rank_stage"},
    {S::RANK_SINGLE, "rank_single"}};

TEST_F(HomeTabBarTest, EveryViewShowsEvenTabsWithTheChosenOneMarked) {
    // The views that leave the bar in sight, and the tab each marks.
    const std::map<S, const char*> marked = {{S::LEVELS, "tabLevels"},
                                             {S::MINI_GAMES, "tabMini"},
                                             {S::ACHIEVE, "tabAchieve"},
                                             {S::RANK_STAGE, "tabRankStage"},
                                             {S::RANK_SINGLE, "tabRankSingle"}};
    for (auto [w, h] : {std::pair{1080, 1920}, std::pair{1080, 2340}}) {
        // The size is set before the scene loads, so the home starts on the screen it is measured
        // against.
        Device::SetScreenSize(w, h);
        OpenHome();
        GameObject* bar = m().gameObject()->FindInDescendants("tabBar");
        ASSERT_TRUE(bar);
        // The first view opened at this size sets the reference, and the later ones must show the
        // same names.
        std::set<std::string> firstTabs;
        for (auto [view, tabName] : marked) {
            SCOPED_TRACE(std::string(kViews.at(view)) + " " + std::to_string(w) + "x" + std::to_string(h));
            Open(view);
            const Rect barRect = bar->GetComponent<RectTransform>()->screenRect();
            struct Tab {
                GameObject* go;
                Rect r;
            };
            std::vector<Tab> tabs;
            // Only active direct children with a Button are tabs; other pieces of the bar would
            // upset the count and so the spacing.
            for (const auto& c : bar->children())
                if (c->activeInHierarchy() && c->GetComponent<Button>())
                    tabs.push_back({c.get(), c->GetComponent<RectTransform>()->screenRect()});
            ASSERT_GE(tabs.size(), 5u);
            // Child order need not be screen order, and the spacing and overlap checks compare
            // neighbours from left to right.
            std::sort(tabs.begin(), tabs.end(), [](const Tab& a, const Tab& b) { return a.r.x < b.r.x; });
            std::set<std::string> names;
            for (const Tab& t : tabs) names.insert(t.go->name);
            if (firstTabs.empty()) firstTabs = names;
            EXPECT_EQ(names, firstTabs) << "the same tabs in every view";

            // Evenly spaced centres, half a step from each end: no hole anywhere.
            const float step = barRect.width / static_cast<float>(tabs.size());
            // With five tabs on a bar 1080 wide starting at 0, the step is 216 and the centres
            // must be at 108, 324, 540, 756 and 972, each within a pixel.
            for (size_t i = 0; i < tabs.size(); ++i) {
                const float cx = tabs[i].r.x + tabs[i].r.width / 2;
                EXPECT_NEAR(cx, barRect.x + step * (static_cast<float>(i) + 0.5f), 1.0f) << tabs[i].go->name;
                if (i > 0) {
                    EXPECT_LE(tabs[i - 1].r.x + tabs[i - 1].r.width, tabs[i].r.x + 0.5f) << "tabs overlap";
                }
            }

            // One mark, on the view's own tab; nothing on the bar is grey.
            int marks = 0;
            for (const Tab& t : tabs) {
                GameObject* mark = t.go->FindChild("selected");
                ASSERT_TRUE(mark) << t.go->name << " has no mark";
                const bool on = mark->activeInHierarchy();
                marks += on ? 1 : 0;
                EXPECT_EQ(on, t.go->name == tabName) << t.go->name;
                for (Image* img : t.go->GetComponentsInChildren<Image>(false))
                    EXPECT_FALSE(IsGrey(img->color)) << t.go->name << "/" << img->gameObject()->name << " is grey";
                for (Text* txt : t.go->GetComponentsInChildren<Text>(false))
                    EXPECT_FALSE(IsGrey(txt->color)) << t.go->name << " caption is grey";
            }
            // The check on each tab would pass if the expected tab were missing and nothing was
            // marked; the count catches that.
            EXPECT_EQ(marks, 1);
        }
        SceneManager::LoadNow("GameLevel");
        RunFrame();
    }
}

TEST_F(HomeTabBarTest, EveryViewIsAtMostTwoTouchesFromEveryOther) {
    OpenHome();
    // The controls that move between views; a press counts only when it
    // reaches the control (nothing on top of it).
    const std::vector<std::string> nav = {"tabLevels",   "tabMini",     "tabAchieve",   "tabShop",
                                          "tabRankStage", "tabRankSingle", "btnConfig", "avatar",
                                          "toRankSingle", "toRankStage", "back",        "close"};
    // Returns every match, since several screens may each have a button called "back" or "close".
    // All loaded scenes are searched.
    auto find = [&](const std::string& name) -> std::vector<GameObject*> {
        std::vector<GameObject*> out;
        for (Scene* s : SceneManager::loadedScenes())
            for (const auto& r : s->roots())
                for (Button* b : r->GetComponentsInChildren<Button>(false))
                    if (b->gameObject()->name == name) out.push_back(b->gameObject());
        return out;
    };
    // For each view, the views that a single press leads to.
    std::map<S, std::set<S>> edges;
    for (auto [from, fromName] : kViews) {
        for (const std::string& name : nav) {
            // A press may have moved the home, so every name starts again from the same view.
            Open(from);
            for (GameObject* b : find(name)) {
                // The list was made before the presses, so a button in it may have been hidden
                // since.
                if (!b->activeInHierarchy()) continue;
                // A finger meets what lies on top: a covered control is not pressed.
                Graphic* top = EventSystem::Raycast(UITest::CenterOf(b));
                if (!top || !Under(top->gameObject(), b) || !UITest::Click(b)) continue;
                RunFrame();
                // A press that stays in the view, or leads to a status outside kViews, adds no
                // edge.
                if (m().status != from && kViews.count(m().status)) edges[from].insert(m().status);
                Open(from);
            }
        }
    }
    // Direction matters, so each ordered pair is checked. If shop leads to levels and levels to
    // config, config is two touches from shop even without a direct edge.
    for (auto [from, fromName] : kViews) {
        for (auto [to, toName] : kViews) {
            if (from == to) continue;
            bool near = edges[from].count(to) > 0;
            for (S mid : edges[from]) near = near || edges[mid].count(to) > 0;
            EXPECT_TRUE(near) << toName << " is more than two touches from " << fromName;
        }
    }
}

}  // namespace
}  // namespace swish
