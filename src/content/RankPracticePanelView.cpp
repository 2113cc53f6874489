/*
 * Lays out the top scores board on the shared card of RankViews: title, mode tabs and period pills
 * in the head, the list in the middle, the switch button in the foot. RankPracticePanel goes on
 * the outer view and gets the list, the templates' names and the node for the mode tabs. The
 * period pills are made here, while the mode tabs and rows are only named as templates for the
 * panel.
 */
#include "content/RankPracticePanelView.h"

#include <string>
#include <utility>

#include "content/RankViews.h"
#include "content/UIKit.h"
#include "content/UIPalette.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/ScrollRect.h"
#include "platform/engine/ui/Text.h"
#include "ranks/RankPeriod.h"
#include "ranks/RankPracticePanel.h"

namespace swish {

using namespace palette;

RankPracticePanelView::Made RankPracticePanelView::Build(GameObject* parent, std::function<void()> other) {
    // RegisterTemplates registers the four rank templates together, so finding the row template is
    // enough to know the mode tab is there too.
    if (!Templates::Exists(RankViews::kRowTemplate)) RankViews::RegisterTemplates();
    Made out;
    GameObject* card = RankViews::Card(parent, "panelRankSingle", out.view);
    GameObject* head = RankViews::Head(card);
    UIKit::Label(head, "title", {0, RankViews::kTitleY}, {900, 100}, 66, "Top Scores", Color::white(), true);

    GameObject* modes = UIKit::Node("levelsNode", head, {440, 186}, {-250, 480})->gameObject();
    GameObject* periods = UIKit::Node("periods", head, {450, 90}, {250, 430})->gameObject();
    out.periods = periods;
    // Each day count serves twice: as the tab's daysRange and in its node's name, as in "period7".
    const std::pair<int, const char*> kPeriods[] = {{1, "1 Day"}, {7, "7 Days"}, {30, "30 Days"}};
    for (int i = 0; i < 3; ++i) {
        const auto [days, caption] = kPeriods[i];
        // The pills sit at x = -150, 0 and 150; at 134 wide they leave gaps of 16.
        Image* pill = UIKit::Panel("period" + std::to_string(days), periods, {134, 80}, kBlue,
                                   {-150.0f + 150.0f * static_cast<float>(i), 0});
        auto* tab = pill->gameObject()->AddComponent<RankPeriod>();
        tab->daysRange = days;
        tab->text = UIKit::Label(pill->gameObject(), "text", {}, {128, 70}, 28, caption, Color::white(), true);
        Ref<RankPeriod> self = tab;
        pill->gameObject()->AddComponent<Button>()->onClick.AddListener(UIKit::Call(self, &RankPeriod::Touch));
    }

    // Spans y -550 to 290 in the card, below the tabs and above the switch button, whose top is at
    // -565. At 120 a row, 840 shows 7 rows.
    out.content = RankViews::List(card, {0, -130}, {RankViews::kListW, 840}, RankViews::kCardHeight);
    out.loading = RankViews::Loading(card, {0, -40});
    // The view is still inactive from Card, so the fields below are filled before the panel wakes.
    auto* panel = out.view->AddComponent<RankPracticePanel>();
    // List returns the content, not the view around it, so the ScrollRect is looked up by the node
    // name "scrollView" that List gives it.
    panel->scrollView = card->FindInDescendants("scrollView")->GetComponent<ScrollRect>();
    panel->content = out.content;
    panel->itemPre = RankViews::kRowTemplate;
    panel->levelsNode = modes;
    panel->tabPre = RankViews::kModeTabTemplate;
    panel->loadingNode = out.loading;
    panel->itemHeight = RankViews::kRowStep;
    out.panel = panel;
    UIKit::MakeButton(RankViews::Foot(card), {.name = "toRankStage", .pos = {0, RankViews::kOtherY}, .size = {460, 90}, .caption = "Level Board",
                             .color = kBlue, .onClick = std::move(other), .icon = "Sprites/ui/icon_levels",
                             .fontSize = 40});
    out.view->SetActive(false);
    return out;
}

}  // namespace swish
