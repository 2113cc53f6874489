// The boards as they are drawn on a 16:9 and a tall phone: tabs and rows
// inside their card, every piece of a row inside the row.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/RankLevelPanelView.h"
#include "content/RankPracticePanelView.h"
#include "platform/engine/Device.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/RectTransform.h"
#include "ranks/RankController.h"
#include "ranks/RankLevelPanel.h"
#include "ranks/RankPracticePanel.h"
#include "support/EngineFixture.h"

namespace swish {
namespace {

// Builds the practice board and the level strip on a canvas at two screen sizes and compares the
// screen rectangles of what they draw. One test does all the work: it fills the controller's
// lists, builds and redraws both panels, lets frames run, and only then measures. The static
// helpers turn objects into rectangles and compare them with a small tolerance.
class RankLayoutTest : public EngineFixture {
protected:
    // Half a pixel of slack on each edge absorbs rounding: in a box from 0 to 100, a right edge at
    // 100.5 passes and one at 101 fails.
    static bool Inside(const Rect& r, const Rect& box) {
        return r.x >= box.x - 0.5f && r.y >= box.y - 0.5f && r.x + r.width <= box.x + box.width + 0.5f &&
               r.y + r.height <= box.y + box.height + 0.5f;
    }
    // Every shown graphic under o inside box.
    static void ExpectInside(GameObject* o, const Rect& box, const std::string& what) {
        for (Graphic* g : o->GetComponentsInChildren<Graphic>(false)) {
            const Rect r = g->rectTransform()->screenRect();
            EXPECT_TRUE(Inside(r, box)) << what << "/" << g->gameObject()->name << " at " << r.x << "," << r.y << " "
                                        << r.width << "x" << r.height;
        }
    }
    static Rect RectOf(GameObject* o) { return o->GetComponent<RectTransform>()->screenRect(); }
};

TEST_F(RankLayoutTest, BoardsAndStripFitTheirCards) {
    auto* rc = GameObject::Create("RankController")->AddComponent<RankController>();
    for (int i = 0; i < 12; ++i) {
        // Ten wide letters and a six-digit score strain the row's width, and ranks 1 to 12 cover
        // both one and two digits.
        RankDataPracticeItem row{i + 1, 100 + i, "WWWWWWWWWW", 1, 999999, DateTime::Parse("2026-02-01 10:00:00")};
        rc->getRankPractice(9901, 7).push_back(row);
        rc->getRankLevel(1).push_back(row);
    }
    for (auto [w, h] : {std::pair{1080, 1920}, std::pair{720, 1600}}) {
        Device::SetScreenSize(w, h);
        auto* rt = RectTransform::Create("Canvas", nullptr);
        rt->gameObject()->AddComponent<Canvas>();
        GameObject* canvas = rt->gameObject();
        RankPracticePanelView::Made b = RankPracticePanelView::Build(canvas, {});
        RankLevelPanelView::Made s = RankLevelPanelView::Build(canvas, {0, -95});
        b.view->SetActive(true);
        RunFrames(3);
        // No answer brought these rows, so both panels are told to redraw from the lists.
        b.panel->Rebuild();
        s.panel->Rebuild();
        RunFrames(2);
        rt->SyncTree();

        const std::string size = std::to_string(w) + "x" + std::to_string(h);
        GameObject* card = b.view->FindInDescendants("card");
        for (const auto& c : card->children())
            if (c->name != "scrollView") ExpectInside(c.get(), RectOf(card), size + " board");
        // Without the exact count, an empty list would let the loop below pass without checking
        // anything.
        ASSERT_EQ(b.content->childCount(), 12);
        for (const auto& row : b.content->children()) ExpectInside(row.get(), RectOf(row.get()), size + " row");
        ASSERT_EQ(s.content->childCount(), 12);
        for (const auto& item : s.content->children()) ExpectInside(item.get(), RectOf(item.get()), size + " strip");
        EXPECT_TRUE(Inside(RectOf(s.view), {0, 0, static_cast<float>(w), static_cast<float>(h)}));
        // The rows stay in the controller, so the next size draws the same twelve on a new canvas.
        Destroy(canvas);
        RunFrame();
    }
}

}  // namespace
}  // namespace swish
