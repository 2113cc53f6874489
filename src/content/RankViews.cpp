/*
 * Supplies the building blocks of the leaderboards. RegisterTemplates ties four names to the local
 * Make functions, each of which builds one row, strip card or tab, adds its script component and
 * hands that component the images and labels it fills in. Card, Head, Foot, List and Loading make
 * the frame of a board, into which a view class places its own title, tabs and panel. Templates
 * must be registered before a panel creates rows by name, which is why the views check for them
 * first.
 */
#include "content/RankViews.h"

#include <string>
#include <utility>

#include "content/UIKit.h"
#include "content/UIPalette.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/ScrollRect.h"
#include "platform/engine/ui/Text.h"
#include "ranks/FacebookRankItem.h"
#include "ranks/FacebookRankLayer.h"
#include "ranks/RankLevelPanel.h"
#include "ranks/RankLevelTab.h"
#include "ranks/RankPeriod.h"
#include "ranks/RankPracticeItem.h"
#include "ranks/RankPracticePanel.h"
#include "ranks/RankStagePanel.h"

namespace swish {

namespace {

using namespace palette;

const Color kOwnRow{0.96f, 0.72f, 0.16f, 0.32f};  // the player's own row
const Color kClear{1, 1, 1, 0.001f};              // takes drags, draws nothing
const Color kTabText{0.13f, 0.16f, 0.28f, 1};

// The boards' card, as the achievements view (canvas units, centre origin).
constexpr float kCardY = -85, kCardW = 1000, kCardH = RankViews::kCardHeight;
// Rows are 108 high and kRowStep is 120, so 12 is left between them.
constexpr float kRowW = 920, kRowH = 108;
// The strip's cards.
constexpr float kStripItemW = 152, kStripItemH = 164;

// The avatar in its gold ring.
Image* Avatar(GameObject* parent, float size, Vector2 pos) {
    // The ring is a full gold disc and the picture lies on top of it as its child. Neither takes
    // touches.
    Image* ring = UIKit::Panel("avatarRing", parent, {size, size}, kGold, pos, "Sprites/ui/circle");
    ring->raycastTarget = false;
    // 10 smaller than the disc, which leaves a gold rim 5 wide: a 90 avatar holds an 80 picture.
    Image* a = UIKit::Panel("avatarIcon", ring->gameObject(), {size - 10, size - 10}, Color::white(), {},
                            "Sprites/avatars/1");
    a->raycastTarget = false;
    return a;
}

// Builds a row of the big boards. The texts start empty and are left to RankPracticeItem, so each
// label and icon must be assigned to its field here.
GameObject* MakeRow(GameObject* parent) {
    auto* rt = RectTransform::Create(RankViews::kRowTemplate, parent);
    // Anchor and pivot are both at the top centre, so a row's y is its distance below the
    // content's top edge.
    rt->Set({0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {kRowW, kRowH}, {0, 0});
    GameObject* row = rt->gameObject();
    Image* base = row->AddComponent<Image>();
    base->sprite = UIKit::kRounded;
    base->type = Image::Type::Sliced;
    base->color = kInset;
    // None of the row's panels takes touches, which leaves drags to the list's view behind them.
    base->raycastTarget = false;
    auto* item = row->AddComponent<RankPracticeItem>();
    // A tint over the base colour for the player's own row. It is created before the icons and
    // labels so that they are drawn over it.
    Image* bg = UIKit::Panel("bg", row, {kRowW, kRowH}, kOwnRow);
    bg->raycastTarget = false;
    item->bg = bg->gameObject();
    // The medal and the rank number below share the spot at x = -400, so showing both would put
    // the number over the medal.
    item->crownIcon = UIKit::Icon("crownIcon", row, "Sprites/medal_1", 84, {-400, 0});
    item->rankText = UIKit::Label(row, "rankText", {-400, 0}, {100, 70}, 40, "", Color::white(), true);
    item->avatarIcon = Avatar(row, 90, {-295, 0});
    item->nameText = UIKit::Label(row, "nameText", {-10, 20}, {450, 56}, 38, "", Color::white(), true,
                                  TextAnchor::MiddleLeft);
    item->timeText = UIKit::Label(row, "timeText", {-10, -27}, {450, 44}, 28, "", kSoft, false, TextAnchor::MiddleLeft);
    Image* star = UIKit::Icon("starIcon", row, "Sprites/ui/star", 56, {265, 2});
    // Hidden until asked for; the item gets the whole object, not the image, so it can switch it
    // on.
    star->gameObject()->SetActive(false);
    item->starIcon = star->gameObject();
    item->scoreText = UIKit::Label(row, "scoreText", {360, 0}, {170, 70}, 46, "", kGold, true, TextAnchor::MiddleRight);
    return row;
}

// Builds a small upright card for the strip with the same RankPracticeItem as the big rows.
// timeText and starIcon are not assigned here, so the item's code must not count on them.
GameObject* MakeStripItem(GameObject* parent) {
    auto* rt = RectTransform::Create(RankViews::kStripItemTemplate, parent);
    // Anchored at the left middle, so x is the distance from the content's left edge, as the rows
    // use y.
    rt->Set({0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {kStripItemW, kStripItemH}, {0, 0});
    GameObject* card = rt->gameObject();
    Image* base = card->AddComponent<Image>();
    base->sprite = UIKit::kRounded;
    base->type = Image::Type::Sliced;
    base->color = kPanel;
    base->raycastTarget = false;
    auto* item = card->AddComponent<RankPracticeItem>();
    Image* bg = UIKit::Panel("bg", card, {kStripItemW, kStripItemH}, kOwnRow);
    bg->raycastTarget = false;
    item->bg = bg->gameObject();
    // A little right of the middle, since the medal or rank number takes the top left corner.
    item->avatarIcon = Avatar(card, 68, {12, 32});
    item->crownIcon = UIKit::Icon("crownIcon", card, "Sprites/medal_1", 58, {-44, 48});
    item->rankText = UIKit::Label(card, "rankText", {-44, 48}, {58, 40}, 28, "", Color::white(), true);
    item->nameText = UIKit::Label(card, "nameText", {0, -28}, {144, 34}, 22, "", Color::white(), true);
    item->scoreText = UIKit::Label(card, "scoreText", {0, -62}, {146, 36}, 28, "", kGold, true);
    return card;
}

// Builds one mode tab. At 86 high, two of them and a gap of 14 fill the 186 of the board's
// levelsNode.
GameObject* MakeModeTab(GameObject* parent) {
    auto* rt = RectTransform::Create(RankViews::kModeTabTemplate, parent);
    rt->sizeDelta = {440, 86};
    GameObject* t = rt->gameObject();
    // The image is both the tab's background and the area that is pressed, so its raycastTarget is
    // not switched off as on the score rows. The tab also keeps it in button.
    Image* button = t->AddComponent<Image>();
    button->sprite = UIKit::kRounded;
    button->type = Image::Type::Sliced;
    auto* tab = t->AddComponent<RankLevelTab>();
    tab->button = button;
    tab->icon = UIKit::Icon("icon", t, "Sprites/ui/9901", 70, {-170, 0});
    tab->title = UIKit::Label(t, "title", {40, 0}, {330, 70}, 38, "", kTabText, true);
    Ref<RankLevelTab> self = tab;
    t->AddComponent<Button>()->onClick.AddListener(UIKit::Call(self, &RankLevelTab::Choose));
    return t;
}

// Builds a friend's row for FacebookRankItem. It is 920 - 100 = 820 wide, so the medal and avatar
// stand 50 further right than in MakeRow to keep the same distance from the left edge.
GameObject* MakeFriendRow(GameObject* parent) {
    auto* rt = RectTransform::Create(RankViews::kFriendRowTemplate, parent);
    rt->Set({0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {kRowW - 100, kRowH}, {0, 0});
    GameObject* row = rt->gameObject();
    Image* base = row->AddComponent<Image>();
    base->sprite = UIKit::kRounded;
    base->type = Image::Type::Sliced;
    base->color = kInset;
    auto* item = row->AddComponent<FacebookRankItem>();
    // Given as a list in medal order, so the item can choose the picture; rankImage starts with
    // the first.
    item->rankSprites = {"Sprites/medal_1", "Sprites/medal_2", "Sprites/medal_3"};
    item->rankImage = UIKit::Icon("rankImage", row, "Sprites/medal_1", 84, {-350, 0});
    item->rankingText = UIKit::Label(row, "rankingText", {-350, 0}, {100, 70}, 40, "", Color::white(), true);
    item->headImage = Avatar(row, 90, {-245, 0});
    item->nameText = UIKit::Label(row, "nameText", {20, 0}, {400, 60}, 38, "", Color::white(), true,
                                  TextAnchor::MiddleLeft);
    item->scoreText = UIKit::Label(row, "scoreText", {300, 0}, {170, 70}, 46, "", kGold, true, TextAnchor::MiddleRight);
    return row;
}

}  // namespace

// Only stores the functions under their names; nothing is built until a template is used. A new
// template has to be added here as well as in the header.
void RankViews::RegisterTemplates() {
    Templates::Register(kRowTemplate, MakeRow);
    Templates::Register(kStripItemTemplate, MakeStripItem);
    Templates::Register(kModeTabTemplate, MakeModeTab);
    Templates::Register(kFriendRowTemplate, MakeFriendRow);
}

// The name "scrollView" matters: RankPracticePanelView looks the view up by it.
GameObject* RankViews::List(GameObject* card, Vector2 pos, Vector2 size, float cardH) {
    Image* view = UIKit::Panel("scrollView", card, size, kClear, pos, UIKit::kWhite);
    // cardH is the card height the list was laid out for, the reference for growing along with it.
    // With 0 the list keeps its given size.
    if (cardH > 0) UIKit::FollowHeight(view->rectTransform(), cardH);
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    scroll->horizontal = false;
    auto* content = RectTransform::Create("content", view->gameObject());
    // As wide as the view but 0 high. The pivot is at the top, so height given later extends
    // downwards and the first row stays in place.
    content->Set({0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {size.x, 0}, {0, 0});
    scroll->content = content;
    return content->gameObject();
}

// Starts hidden, so the panel that receives it has to switch it on and off.
GameObject* RankViews::Loading(GameObject* parent, Vector2 pos) {
    GameObject* node = UIKit::Node("loadingNode", parent, {400, 100}, pos)->gameObject();
    UIKit::Icon("icon", node, "Sprites/ui/icon_clock", 64, {-120, 0});
    UIKit::Label(node, "text", {40, 0}, {260, 70}, 40, "Loading...", kGold, true, TextAnchor::MiddleLeft);
    node->SetActive(false);
    return node;
}

// Makes two nested nodes: the full-screen view, handed back through the view parameter, and the
// card inside it, which is returned. The panel script belongs on the view, the visible parts on
// the card.
GameObject* RankViews::Card(GameObject* parent, const std::string& name, GameObject*& view) {
    auto* rt = RectTransform::Create(name, parent);
    rt->Stretch();
    view = rt->gameObject();
    // Built hidden: its panel wakes (and asks the server) when the view opens.
    view->SetActive(false);
    Image* card = UIKit::Panel("card", view, {kCardW, kCardH}, kPanel, {0, kCardY});
    // 1920 is the canvas height for which the card's 1330 was laid out.
    UIKit::FollowHeight(card->rectTransform(), 1920);
    return card->gameObject();
}

// Both layers have the authored size of the card, so positions in them count from its centre. The
// last argument picks the edge, 1 for top and 0 for bottom: a title at 590 stays 75 below the top
// edge at 665.
GameObject* RankViews::Head(GameObject* card) { return UIKit::EdgeLayer("head", card, {kCardW, kCardH}, 1); }
GameObject* RankViews::Foot(GameObject* card) { return UIKit::EdgeLayer("foot", card, {kCardW, kCardH}, 0); }

}  // namespace swish
