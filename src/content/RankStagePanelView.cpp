/*
 * Lays out the level leaderboard on the same RankViews card, list and row template as the top
 * scores board, but with a line of explanation where that one has tabs. RankStagePanel is added to
 * the outer view while it is hidden and receives the content, the row template's name and the
 * loading note.
 */
#include "content/RankStagePanelView.h"

#include <utility>

#include "content/RankViews.h"
#include "content/UIKit.h"
#include "content/UIPalette.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Text.h"
#include "ranks/RankStagePanel.h"

namespace swish {

using namespace palette;

RankStagePanelView::Made RankStagePanelView::Build(GameObject* parent, std::function<void()> other) {
    if (!Templates::Exists(RankViews::kRowTemplate)) RankViews::RegisterTemplates();
    Made out;
    GameObject* card = RankViews::Card(parent, "panelRankStage", out.view);
    GameObject* head = RankViews::Head(card);
    UIKit::Label(head, "title", {0, RankViews::kTitleY}, {900, 100}, 66, "Level Leaderboard", Color::white(), true);
    UIKit::Label(head, "line", {0, 505}, {900, 56}, 34, "Furthest in the chapters, then most stars", kSoft);
    // The bottom edge is at -550, as on the top scores board; without tabs the top reaches 410
    // instead of 290, so 960 / 120 = 8 rows show.
    out.content = RankViews::List(card, {0, -70}, {RankViews::kListW, 960}, RankViews::kCardHeight);
    out.loading = RankViews::Loading(card, {0, -40});
    auto* panel = out.view->AddComponent<RankStagePanel>();
    panel->content = out.content;
    panel->itemPre = RankViews::kRowTemplate;
    panel->loadingNode = out.loading;
    panel->itemHeight = RankViews::kRowStep;
    out.panel = panel;
    // The callback is moved into the button, so other must not be used after this.
    UIKit::MakeButton(RankViews::Foot(card), {.name = "toRankSingle", .pos = {0, RankViews::kOtherY}, .size = {460, 90},
                             .caption = "Top Scores", .color = kBlue, .onClick = std::move(other),
                             .icon = "Sprites/ui/icon_rank", .fontSize = 40});
    out.view->SetActive(false);
    return out;
}

}  // namespace swish
