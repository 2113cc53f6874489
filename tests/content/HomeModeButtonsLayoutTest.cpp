// The home's mode buttons, their panels and the older start scene as they
// are drawn: every piece inside the screen on a 16:9 and a tall phone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/BSKGameConfig.h"
#include "content/HomeModeButtons.h"
#include "content/OlderModeScenes.h"
#include "data/DBController.h"
#include "data/DataStartup.h"
#include "menus/ButtonMiniGame.h"
#include "platform/engine/Device.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/RectTransform.h"
#include "support/EngineFixture.h"
#include "support/ShippedGame.h"

namespace swish {
namespace {

class HomeModeButtonsLayout : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        LoadShippedGame(dataDir());
        if (HasFatalFailure()) return;
    }
    // Every drawn graphic of canvas inside a w x h screen; the count drawn.
    static int ExpectInside(GameObject* canvas, int w, int h, const std::string& what) {
        std::vector<Graphic*> all;
        canvas->GetComponent<Canvas>()->CollectGraphics(all);
        for (Graphic* g : all) {
            Rect r = g->rectTransform()->screenRect();
            EXPECT_TRUE(r.x >= -0.5f && r.y >= -0.5f && r.x + r.width <= w + 0.5f && r.y + r.height <= h + 0.5f)
                << w << "x" << h << " " << what << "/" << g->gameObject()->name << " at " << r.x << "," << r.y << " "
                << r.width << "x" << r.height;
        }
        return static_cast<int>(all.size());
    }
    static void ShowAll(GameObject* o) {
        o->SetActive(true);
        for (auto& c : o->children()) ShowAll(c.get());
    }
};

TEST_F(HomeModeButtonsLayout, ButtonsAndPanelsLieInsideTheScreen) {
    for (auto [w, h] : {std::pair{1080, 1920}, std::pair{720, 1600}}) {
        Device::SetScreenSize(w, h);
        auto* rt = RectTransform::Create("Canvas", nullptr);
        rt->gameObject()->AddComponent<Canvas>();
        GameObject* canvas = rt->gameObject();
        // The two columns a home lays them out in, at its edges.
        auto single = HomeModeButtons::MakeSingleModeButton(canvas, {-270, 760}, SingleMode::ARCADE);
        auto mini = HomeModeButtons::MakeMiniGameButton(canvas, {270, -760}, MiniGameMode::DROP);
        auto locked = HomeModeButtons::MakeLockedPanel(canvas);
        auto update = HomeModeButtons::MakeUpdatePanel(canvas);
        RunFrame();
        // Every state's parts at once: each must fit wherever it shows.
        for (GameObject* o : {single.root, mini.root, locked.root, update.root}) ShowAll(o);
        mini.button->StopAllRoutines();
        RunSeconds(1);
        EXPECT_GT(ExpectInside(canvas, w, h, "home"), 30);
        Destroy(canvas);
        RunFrame();
    }
}

TEST_F(HomeModeButtonsLayout, TheOlderStartSceneLiesInsideTheScreen) {
    for (auto [w, h] : {std::pair{1080, 1920}, std::pair{720, 1600}}) {
        Device::SetScreenSize(w, h);
        OlderModeScenes::Start s = OlderModeScenes::BuildStart();
        RunFrame();
        s.settingLayer->SetActive(true);
        s.rankLayer->SetActive(true);
        RunSeconds(1);
        EXPECT_GT(ExpectInside(s.canvas, w, h, "start"), 20);
        for (GameObject* o : GameObject::FindGameObjectsWithTag("Untagged"))
            if (!o->parent()) Destroy(o);
        Destroy(GameObject::FindWithTag("MainCamera"));
        RunFrame();
    }
}

}  // namespace
}  // namespace swish
