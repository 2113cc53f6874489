// The home's mode buttons, their panels and the older start scene as they
// are drawn: every piece inside the screen on a 16:9 and a tall phone.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>
#include <vector>

#include "config/BSKGameConfig.h"
#include "content/HomeModeButtons.h"
#include "content/OlderModeScenes.h"
#include "data/DBController.h"
#include "data/DataStartup.h"
#include "content/UIKit.h"
#include "menus/ButtonHome.h"
#include "menus/ButtonMiniGame.h"
#include "platform/engine/Device.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "support/EngineFixture.h"
#include "support/ShippedGame.h"

namespace swish {
namespace {


bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}
bool Under(const GameObject* o, const GameObject* root) {
    for (; o; o = o->parent())
        if (o == root) return true;
    return false;
}
Vector2 Centre(const Rect& r) { return {r.x + r.width / 2, r.y + r.height / 2}; }
bool Contains(const Rect& r, Vector2 p) { return p.x >= r.x && p.x <= r.x + r.width && p.y >= r.y && p.y <= r.y + r.height; }

// The colour seen at a screen point: the boxes under it blended in draw
// order, with `text`'s own colour at its place in that order (texts are
// otherwise left out: the point is in their box, not on a glyph).
Color Seen(const std::vector<Graphic*>& all, Vector2 p, const Text* text) {
    Color c{0, 0, 0, 1};
    for (Graphic* g : all) {
        if (dynamic_cast<Text*>(g) && g != text) continue;
        if (!Contains(g->rectTransform()->screenRect(), p)) continue;
        Color d = g->drawColor();
        c = {c.r + (d.r - c.r) * d.a, c.g + (d.g - c.g) * d.a, c.b + (d.b - c.b) * d.a, 1};
    }
    return c;
}
float Luminance(Color c) {
    auto lin = [](float v) { return v <= 0.03928f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
    return 0.2126f * lin(c.r) + 0.7152f * lin(c.g) + 0.0722f * lin(c.b);
}
// The contrast ratio of a text with what lies under it (4.5 reads well).
float Contrast(const std::vector<Graphic*>& all, const Text* t) {
    const Vector2 p = Centre(t->rectTransform()->screenRect());
    float a = Luminance(Seen(all, p, t)), b = Luminance(Seen(all, p, nullptr));
    return (std::max(a, b) + 0.05f) / (std::min(a, b) + 0.05f);
}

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

// A fresh player sees every mode locked: each card stays a card, its name
// readable, the lock and its condition beside it, no empty box on it.
TEST_F(HomeModeButtonsLayout, ALockedCardReadsItsNameAndCondition) {
    Device::SetScreenSize(1080, 1920);
    auto* rt = RectTransform::Create("Canvas", nullptr);
    rt->gameObject()->AddComponent<Canvas>();
    GameObject* canvas = rt->gameObject();
    struct Card {
        GameObject* root;
        Ref<GameObject> nodeLock, iconLock;
        Ref<Text> textLock;
        int limit;
    };
    std::vector<Card> cards;
    float y = 700;
    for (SingleMode mode : {SingleMode::ARCADE, SingleMode::TIME}) {
        auto b = HomeModeButtons::MakeSingleModeButton(canvas, {-270, y}, mode);
        cards.push_back({b.root, b.button->nodeLock, b.button->iconLock, b.button->textLock,
                         BSKGameConfig::getStageLimit(static_cast<int>(mode))});
        y -= 320;
    }
    y = 700;
    for (MiniGameMode mode : {MiniGameMode::ROULETTE, MiniGameMode::DROP, MiniGameMode::PINBALL, MiniGameMode::SCRATCH,
                              MiniGameMode::DUNK}) {
        auto b = HomeModeButtons::MakeMiniGameButton(canvas, {270, y}, mode);
        cards.push_back({b.root, b.button->nodeLock, b.button->iconLock, b.button->textLock,
                         BSKGameConfig::getStageLimit(static_cast<int>(mode))});
        y -= 320;
    }
    RunSeconds(0.5);
    std::vector<Graphic*> all;
    canvas->GetComponent<Canvas>()->CollectGraphics(all);
    for (const Card& c : cards) {
        SCOPED_TRACE(c.root->name);
        ASSERT_GT(c.limit, 0);
        ASSERT_TRUE(c.nodeLock && c.nodeLock->activeInHierarchy());
        auto* title = c.root->FindInDescendants("title")->GetComponent<Text>();
        const Rect titleRect = title->rectTransform()->screenRect();
        const Rect lockRect = c.iconLock->GetComponent<RectTransform>()->screenRect();
        const Rect condRect = c.textLock->rectTransform()->screenRect();
        EXPECT_FALSE(Overlap(titleRect, lockRect)) << "the lock covers the name";
        EXPECT_FALSE(Overlap(titleRect, condRect));
        EXPECT_FALSE(Overlap(lockRect, condRect));
        EXPECT_TRUE(c.textLock->gameObject()->activeInHierarchy());
        EXPECT_EQ(c.textLock->text, "Pass Level " + std::to_string(c.limit));
        EXPECT_GE(c.textLock->drawColor().a, 0.99f) << "the condition is shown without a touch";
        EXPECT_GE(Contrast(all, title), 4.5f) << "name";
        EXPECT_GE(Contrast(all, c.textLock.get()), 4.5f) << "condition";
        // Solid: the card's own colour still shows under the dimming, so it
        // is neither see-through nor a black hole.
        auto* face = c.root->FindInDescendants("face")->GetComponent<Image>();
        const Rect faceRect = face->rectTransform()->screenRect();
        const Color seen = Seen(all, {faceRect.x + 12, faceRect.y + faceRect.height / 2}, nullptr);
        const Color own = face->drawColor();
        EXPECT_GT(seen.r + seen.g + seen.b, 0.3f * (own.r + own.g + own.b)) << "dimmed, not blacked out";
        // Every box on the card holds something drawn over it.
        for (Graphic* g : all) {
            auto* box = dynamic_cast<Image*>(g);
            if (!box || box->sprite != std::string(UIKit::kRounded) || box == face) continue;
            if (box->gameObject() == c.nodeLock.get() || !Under(box->gameObject(), c.root)) continue;
            const Rect r = box->rectTransform()->screenRect();
            bool filled = false;
            for (auto it = std::find(all.begin(), all.end(), g) + 1; it != all.end() && !filled; ++it) {
                Graphic* o = *it;
                if (o->drawColor().a < 0.5f || !Contains(r, Centre(o->rectTransform()->screenRect()))) continue;
                if (auto* t = dynamic_cast<Text*>(o)) filled = !t->text.empty();
                else if (auto* i = dynamic_cast<Image*>(o)) filled = i->sprite != std::string(UIKit::kRounded);
            }
            EXPECT_TRUE(filled) << "empty box " << box->gameObject()->name;
        }
    }
    Destroy(canvas);
    RunFrame();
}

// A mode has one name: its home card, its leaderboard tab and the daily
// challenges (which read the catalogue's name) say the same.
TEST_F(HomeModeButtonsLayout, EachModeHasOneName) {
    auto upper = [](std::string s) {
        for (char& ch : s) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        return s;
    };
    for (SingleMode mode : {SingleMode::ARCADE, SingleMode::TIME})
        EXPECT_EQ(upper(BSKGameConfig::singleLevelName(static_cast<int>(mode))), HomeModeButtons::Title(mode));
    for (MiniGameMode mode : {MiniGameMode::ROULETTE, MiniGameMode::DROP, MiniGameMode::PINBALL, MiniGameMode::SCRATCH,
                              MiniGameMode::DUNK})
        EXPECT_EQ(upper(BSKGameConfig::singleLevelName(static_cast<int>(mode))), HomeModeButtons::Title(mode));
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
