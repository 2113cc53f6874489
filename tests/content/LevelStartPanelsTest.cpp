// What the player sees of the level panels: every line, button and badge
// that shows lies on the screen, inside its panel and clear of the others,
// for a level with the most bonus lines and for each booster panel.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/BSKGameConfig.h"
#include "content/LevelStartPanels.h"
#include "content/TimeCdBlockView.h"
#include "level/GetBoosterItem.h"
#include "level/LevelBooster.h"
#include "level/LevelController.h"
#include "level/LevelStartBonusTargets.h"
#include "level/LevelStartTargetItem.h"
#include "level/LevelStartTargets.h"
#include "level/PanelGetBooster.h"
#include "level/PanelLevelStart.h"
#include "level/PanelLevelTarget.h"
#include "platform/engine/Device.h"
#include "platform/engine/Resources.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "support/EngineFixture.h"

namespace swish {
namespace {

// Lays out the level panels without loading the level scene and checks their geometry in screen
// coordinates. The fixture's SetUp loads the level config, makes a bare LevelController and builds
// the panels on a fresh canvas. A panel test then picks its level or item, activates the panel,
// runs a frame and gathers the visible parts as named rectangles. ExpectLaidOut judges that list
// against the panel's box. The rectangles are snapshots, so they have to be taken after the frame
// that follows activation.
struct Shown {
    std::string name;
    Rect r;
};

// Syncs the transform before reading it, so the rectangle reflects the current layout. The object
// must have a RectTransform, as the result of GetComponent is used unchecked.
Rect ScreenRect(GameObject* o) {
    auto* rt = o->GetComponent<RectTransform>();
    rt->Sync();
    return rt->screenRect();
}

// Half a unit of slack on each side absorbs rounding: with an outer left edge at 10, an inner one
// at 9.6 passes and one at 9.4 fails.
bool Inside(const Rect& inner, const Rect& outer) {
    const float e = 0.5f;
    return inner.x >= outer.x - e && inner.y >= outer.y - e && inner.x + inner.width <= outer.x + outer.width + e &&
           inner.y + inner.height <= outer.y + outer.height + e;
}

// Parts that merely touch do not count as overlapping. If a spans 0 to 100 in x, b starting at
// 99.5 is still clear of it, while b starting at 99.4 overlaps, provided the y ranges meet as
// well.
bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width - 0.5f && b.x < a.x + a.width - 0.5f && a.y < b.y + b.height - 0.5f &&
           b.y < a.y + a.height - 0.5f;
}

class LevelStartPanelsTest : public EngineFixture {
protected:
    // The config has to load first, since Level and LevelWithBonus look levels up in it. The frame
    // after Build runs before a test touches the panels.
    void SetUp() override {
        EngineFixture::SetUp();
        ASSERT_TRUE(BSKGameConfig::FirstInit()) << BSKGameConfig::DataError();
        GameObject* holder = GameObject::Create("LevelController");
        lc = holder->AddComponent<LevelController>();
        canvas = RectTransform::Create("Canvas", nullptr)->gameObject();
        canvas->AddComponent<Canvas>();
        panels = LevelStartPanels::Build(canvas, {});
        RunFrame();
        screen = {0, 0, static_cast<float>(Device::screenWidth()), static_cast<float>(Device::screenHeight())};
    }
    // Sets the number and the config directly instead of calling loadLevel, so no play is started.
    // A failed assertion here leaves only this helper; the calling test runs on.
    void Level(int n) {
        lc->_level = n;
        lc->_levelCfg = BSKGameConfig::GetLevelConfig(n);
        ASSERT_NE(lc->_levelCfg, nullptr);
    }
    // Checks that each is on screen and in the box, and that none overlaps another.
    void ExpectLaidOut(GameObject* box, const std::vector<Shown>& parts) {
        Rect b = ScreenRect(box);
        EXPECT_TRUE(Inside(b, screen)) << box->name;
        for (size_t i = 0; i < parts.size(); ++i) {
            // The area check catches a part collapsed to nothing, which could otherwise pass as
            // lying inside the box.
            EXPECT_GT(parts[i].r.width * parts[i].r.height, 0) << parts[i].name;
            EXPECT_TRUE(Inside(parts[i].r, b)) << parts[i].name << " leaves its panel";
            // Starting at i + 1 compares each pair once and no part with itself: five parts give
            // ten pairs.
            for (size_t j = i + 1; j < parts.size(); ++j)
                EXPECT_FALSE(Overlap(parts[i].r, parts[j].r)) << parts[i].name << " covers " << parts[j].name;
        }
    }
    // A hidden part is reported, but its rectangle is still returned, so the remaining layout
    // checks go on.
    static Shown Of(const std::string& name, GameObject* o) {
        EXPECT_TRUE(o->activeInHierarchy()) << name << " is hidden";
        return {name, ScreenRect(o)};
    }
    // Levels count from 1, which leaves 0 free to mean that none matches. The first level with
    // exactly n bonus targets and the given limit wins.
    int LevelWithBonus(size_t n, LevelLimitType limit) {
        for (int l = 1; l <= BSKGameConfig::NumLevels(); ++l) {
            const LevelConfig* c = BSKGameConfig::GetLevelConfig(l);
            if (c->bonusTargets.size() == n && c->limits.count(limit)) return l;
        }
        return 0;
    }

    LevelController* lc = nullptr;
    GameObject* canvas = nullptr;
    LevelStartPanels::Panels panels;
    Rect screen;
};

TEST_F(LevelStartPanelsTest, StartPanelShowsTargetsBoostersAndPlay) {
    for (LevelLimitType limit : {LevelLimitType::TIME, LevelLimitType::MISS}) {
        const int level = LevelWithBonus(2, limit);
        ASSERT_GT(level, 0);
        SCOPED_TRACE(level);
        Level(level);
        // The config is handed over while the panel is still hidden; activation and one frame
        // follow before its items are read.
        panels.start.panel->InitWithLevelCfg(*lc->_levelCfg);
        panels.start.root->SetActive(true);
        RunFrame();
        std::vector<Shown> parts{Of("title", panels.start.title->gameObject()),
                                 Of("play", panels.start.playButton->gameObject())};
        ASSERT_EQ(panels.start.targets->items.size(), 1u);
        parts.push_back(Of("target", panels.start.targets->items[0]->gameObject()));
        EXPECT_FALSE(panels.start.targets->items[0]->textContent->text.empty());
        for (auto& i : panels.start.bonus->items) {
            parts.push_back(Of("bonus", i->gameObject()));
            EXPECT_TRUE(i->gameObject()->FindChild("star")->activeInHierarchy());
        }
        ASSERT_EQ(panels.start.panel->_boosterItems.size(), 1u);
        LevelBooster* b = panels.start.panel->_boosterItems[0].get();
        parts.push_back(Of("booster", b->gameObject()));
        EXPECT_TRUE(Resources::PictureExists(b->button->sprite)) << b->button->sprite << " is an empty box";
        ExpectLaidOut(panels.start.box, parts);
        // The button is big enough to touch, and its badge is on screen.
        Rect br = ScreenRect(b->gameObject());
        EXPECT_GE(br.width, 130);
        // The badge is held to the screen alone and kept out of the parts list, so it may stick
        // out over the edge of its button.
        EXPECT_TRUE(Inside(ScreenRect(b->iconAdd.get()), screen));
        panels.start.root->SetActive(false);
    }
}

TEST_F(LevelStartPanelsTest, TargetPanelShowsProgressBoostersAndContinue) {
    const int level = LevelWithBonus(2, LevelLimitType::MISS);
    Level(level);
    // Unlike the start panel, this one is not given a config here: the level set on the controller
    // beforehand has to be enough for its items to appear.
    panels.target.root->SetActive(true);
    RunFrame();
    GameObject* box = panels.target.title->gameObject()->parent();
    std::vector<Shown> parts{Of("title", panels.target.title->gameObject()),
                             Of("continue", panels.target.continueButton->gameObject()),
                             Of("target", panels.target.targets->items.at(0)->gameObject()),
                             Of("booster", panels.target.panel->_boosterItems.at(0)->gameObject())};
    for (auto& i : panels.target.bonus->items) parts.push_back(Of("bonus", i->gameObject()));
    EXPECT_EQ(panels.target.bonus->items.size(), 2u);
    ExpectLaidOut(box, parts);
}

TEST_F(LevelStartPanelsTest, BoosterPanelShowsEveryPackTheAdAndTheHint) {
    for (int item : {1, 2}) {
        SCOPED_TRACE(item);
        panels.booster.panel->SetItemId(item);
        panels.booster.root->SetActive(true);
        RunFrame();
        // Switched on by hand so that the hint is measured together with everything else, the
        // fullest state of the panel.
        panels.booster.loadingHint->SetActive(true);
        GameObject* box = panels.booster.itemsNode->parent();
        std::vector<Shown> parts{Of("title", panels.booster.panel->textTitle->gameObject()),
                                 Of("desc", panels.booster.panel->textDesc->gameObject()),
                                 Of("watch", panels.booster.watchAdButton->gameObject()->parent()),
                                 Of("hint", panels.booster.loadingHint),
                                 Of("close", panels.booster.closeButton->gameObject())};
        auto packs = panels.booster.itemsNode->GetComponentsInChildren<GetBoosterItem>();
        // A pack is expected for each entry of the item's price list, so the expected count
        // follows the config.
        EXPECT_EQ(packs.size(), BSKGameConfig::getItem(item)->priceList.size());
        for (GetBoosterItem* p : packs) parts.push_back(Of("pack " + p->numItem->text, p->gameObject()));
        ExpectLaidOut(box, parts);
        panels.booster.root->SetActive(false);
        RunFrame();
    }
}

TEST_F(LevelStartPanelsTest, TimeBlockSitsWhereItIsPut) {
    TimeCdBlockView::Made t = TimeCdBlockView::Build(canvas, {300, 760});
    RunFrame();
    Rect r = ScreenRect(t.root);
    EXPECT_TRUE(Inside(r, screen));
    // The x offset counts from the middle of the screen to the middle of the block: on a screen
    // 1080 wide the centre should be at 540 + 300 = 840, give or take 1. The y offset is tested
    // only through the block being on screen.
    EXPECT_NEAR(r.x + r.width / 2, screen.width / 2 + 300, 1);
    EXPECT_TRUE(Inside(ScreenRect(t.minute->gameObject()), r));
    EXPECT_TRUE(Inside(ScreenRect(t.second->gameObject()), r));
    EXPECT_FALSE(Overlap(ScreenRect(t.minute->gameObject()), ScreenRect(t.second->gameObject())));
}

}  // namespace
}  // namespace swish
