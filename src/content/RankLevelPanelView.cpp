/*
 * Builds a sideways list of player cards: a node holding a scroll view, its empty content and a
 * loading note. RankLevelPanel sits on that node and is handed these pieces plus the name of the
 * card template, so no card is made here. Unlike the two full boards, the strip has no backing
 * card and is left active.
 */
#include "content/RankLevelPanelView.h"

#include "content/RankViews.h"
#include "content/UIKit.h"
#include "content/UIPalette.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/ScrollRect.h"
#include "ranks/RankLevelPanel.h"

namespace swish {

namespace {

using namespace palette;

const Color kClear{1, 1, 1, 0.001f};  // takes drags, draws nothing

// The strip: one card per player, 160 apart.
constexpr float kStripW = 1000, kStripH = 170;

}  // namespace

RankLevelPanelView::Made RankLevelPanelView::Build(GameObject* parent, Vector2 pos) {
    if (!Templates::Exists(RankViews::kStripItemTemplate)) RankViews::RegisterTemplates();
    Made out;
    out.view = UIKit::Node("rankLevelStrip", parent, {kStripW, kStripH}, pos)->gameObject();
    // The view's pivot at its left edge: a content offset of 0 shows the first row there.
    Image* view = UIKit::Panel("scrollView", out.view, {kStripW, kStripH}, kClear, {}, UIKit::kWhite);
    view->rectTransform()->pivot = {0, 0.5f};
    // From its left edge at -1000 / 2 = -500 the view reaches to 500, so it still covers the whole
    // strip node.
    view->rectTransform()->SetAnchoredPosition({-kStripW / 2, 0});
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    scroll->vertical = false;
    auto* content = RectTransform::Create("content", view->gameObject());
    // The width starts at 0; with anchor and pivot at the left middle, any width set later extends
    // to the right.
    content->Set({0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {0, kStripH}, {0, 0});
    scroll->content = content;
    out.content = content->gameObject();
    out.loading = RankViews::Loading(out.view, {});
    auto* panel = out.view->AddComponent<RankLevelPanel>();
    panel->scrollView = scroll;
    panel->content = out.content;
    panel->itemPre = RankViews::kStripItemTemplate;
    panel->loadingNode = out.loading;
    // The step from card to card: a card is 152 wide, which leaves a gap of 8.
    panel->itemWidth = 160;
    out.panel = panel;
    return out;
}

}  // namespace swish
