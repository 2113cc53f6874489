/*
 * Lays out the part that the start and target panels have in common and makes the row templates it
 * is filled from. Build creates headings and empty containers only; the two target lists get the
 * name of a template, not a finished row. RegisterTemplates ties those names to MakeBooster and
 * MakeTargetItem, so it has to run before a row is made by name. The makers leave badges and check
 * marks hidden and store them in the row's component, which can then switch them.
 */
#include "content/LevelStartTargetsView.h"

#include <string>

#include "content/UIKit.h"
#include "content/UIPalette.h"
#include "level/LevelBooster.h"
#include "level/LevelStartBonusTargets.h"
#include "level/LevelStartTargetItem.h"
#include "level/LevelStartTargets.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"

namespace swish {

namespace {

using namespace palette;

// The look of the score modes' layers.
const Color kRow{0.08f, 0.1f, 0.18f, 1};
const Color kBoosterBack{0.24f, 0.3f, 0.5f, 1};

// Booster buttons are 104 units in their row, drawn 1.4 times larger; the
// row's first button (x = 17) sits on the panel's centre line.
constexpr float kBoosterSize = 104;
constexpr float kBoosterRowScale = 1.4f;


Text* Heading(GameObject* parent, const std::string& name, const std::string& text, float y) {
    return UIKit::Label(parent, {.name = name,
                                 .size = {800, 60},
                                 .pos = {0, y},
                                 .fontSize = 42,
                                 .text = text,
                                 .color = kSoft,
                                 .bold = true});
}

// A small round badge at the top-right corner of a booster button.
Image* Badge(const std::string& name, GameObject* parent, Color c) {
    // The button reaches 52 units from its centre and the badge, centred at 42, reaches 42 + 25 =
    // 67, so it sticks out 15 past the corner. It ignores touches, so a tap on it still reaches
    // the button below.
    Image* b = UIKit::Panel(name, parent, {50, 50}, c, {42, 42}, "Sprites/ui/circle");
    b->raycastTarget = false;
    return b;
}

// The three badges share one corner and would cover each other, so all start hidden and
// LevelBooster holds a pointer to each.
GameObject* MakeBooster(GameObject* parent) {
    Image* bg = UIKit::Panel(LevelStartTargetsView::kBoosterTemplate, parent, {kBoosterSize, kBoosterSize}, kBoosterBack);
    GameObject* root = bg->gameObject();
    auto* b = root->AddComponent<LevelBooster>();
    auto* press = root->AddComponent<Button>();
    Ref<LevelBooster> self = b;
    press->onClick.AddListener([self] {
        if (LevelBooster* s = self.get()) s->Touch();
    });
    // This field holds the item's picture; the Button component that takes the press sits on the
    // root.
    b->button = UIKit::Icon("button", root, "Sprites/ui/item_2", 82, {});

    Image* num = Badge("nodeNum", root, kRed);
    b->nodeNum = num->gameObject();
    b->textNum = UIKit::Label(num->gameObject(),
                              {.name = "textNum", .size = {50, 50}, .fontSize = 30, .text = "0", .bold = true});
    Image* add = Badge("iconAdd", root, kBlue);
    UIKit::Icon("plus", add->gameObject(), "Sprites/ui/icon_plus", 32, {});
    b->iconAdd = add->gameObject();
    Image* check = Badge("iconCheck", root, kGreen);
    UIKit::Icon("check", check->gameObject(), "Sprites/ui/icon_check", 34, {});
    b->iconCheck = check->gameObject();
    num->gameObject()->SetActive(false);
    add->gameObject()->SetActive(false);
    check->gameObject()->SetActive(false);
    return root;
}

// A target line: the text in the middle, the check mark at the right end
// and, on bonus lines, the star it is worth at the left end.
GameObject* MakeTargetItem(const char* name, GameObject* parent, bool bonus) {
    // Both kinds are 780 wide, and the text gives up 200 of that for the marks. On a bonus line
    // the 580 wide text is moved 10 to the right and spans -280 to 300; the star, centred at -390
    // + 48 = -342, ends at -314, and the check mark starts at 314, so neither touches the text.
    const Vector2 size = bonus ? Vector2{780, 70} : Vector2{780, 104};
    Image* bg = UIKit::Panel(name, parent, size, kRow);
    bg->raycastTarget = false;
    GameObject* root = bg->gameObject();
    auto* item = root->AddComponent<LevelStartTargetItem>();
    item->textTitle = UIKit::Label(root, {.name = "textTitle", .size = {600, 40}, .pos = {0, 30}, .fontSize = 30});
    item->textTitle->gameObject()->SetActive(false);
    const float textX = bonus ? 10.0f : 0.0f;
    item->textContent = UIKit::Label(root, {.name = "textContent",
                                            .size = {size.x - 200, size.y},
                                            .pos = {textX, 0},
                                            .fontSize = bonus ? 40 : 50,
                                            .text = "",
                                            .align = bonus ? TextAnchor::MiddleLeft : TextAnchor::MiddleCenter,
                                            .bold = !bonus});
    item->textContent->wrap = false;
    if (bonus) UIKit::Icon("star", root, "Sprites/ui/star", 56, {-size.x / 2 + 48, 0});
    // The collects take the same middle of the row as the text. The inner node is the parent for
    // the entries, and switching the outer one shows or hides them together.
    GameObject* collects = UIKit::Node("nodeCollects", root, {600, 60})->gameObject();
    item->parentCollects = UIKit::Node("parentCollects", collects, {600, 60})->gameObject();
    item->nodeCollects = collects;
    collects->SetActive(false);
    Image* check = UIKit::Panel("iconCheck", root, {56, 56}, kGreen, {size.x / 2 - 48, 0}, "Sprites/ui/circle");
    check->raycastTarget = false;
    UIKit::Icon("check", check->gameObject(), "Sprites/ui/icon_check", 38, {});
    item->iconCheck = check->gameObject();
    check->gameObject()->SetActive(false);
    return root;
}

}  // namespace

void LevelStartTargetsView::RegisterTemplates() {
    Templates::Register(kBoosterTemplate, MakeBooster);
    // The template's name is also the name of the row's root object; the flag alone makes the
    // difference between a plain and a bonus line.
    Templates::Register(kTargetTemplate, [](GameObject* parent) { return MakeTargetItem(kTargetTemplate, parent, false); });
    Templates::Register(kBonusTemplate, [](GameObject* parent) { return MakeTargetItem(kBonusTemplate, parent, true); });
}

// Every offset counts down from y, the centre of the first heading. With y = 300 the target row is
// centred at 210, the bonus heading at 100, the bonus row at 25, the booster heading at -160 and
// the booster row at -275.
LevelStartTargetsView::Made LevelStartTargetsView::Build(GameObject* box, float y) {
    // Made has no default values, so the braces are what sets its pointers to null.
    Made out{};
    Heading(box, "targetHeading", "TARGET", y);
    auto* t = UIKit::Node("nodeTargets", box, {780, 104}, {0, y - 90});
    out.targets = t->gameObject()->AddComponent<LevelStartTargets>();
    out.targets->targetItem = kTargetTemplate;
    Heading(box, "bonusHeading", "BONUS STARS", y - 200);
    auto* b = UIKit::Node("nodeBonus", box, {780, 70}, {0, y - 275});
    out.bonus = b->gameObject()->AddComponent<LevelStartBonusTargets>();
    out.bonus->targetItem = kBonusTemplate;
    Heading(box, "boosterHeading", "BOOSTERS", y - 460);
    // The scale also stretches the offsets inside the row: a button at x = 17 lands 17 * 1.4 =
    // 23.8 to the right, and the row's own x of -23.8 brings it back to 0. Change the scale
    // through the constant, so both stay in step.
    auto* row = UIKit::Node("nodeBoosters", box, {kBoosterSize, kBoosterSize}, {-17 * kBoosterRowScale, y - 575});
    row->gameObject()->transform.localScale = Vector3::one() * kBoosterRowScale;
    out.boosters = row->gameObject();
    return out;
}

Text* LevelStartTargetsView::StageTitle(GameObject* box, float y) {
    return UIKit::Label(box, {.name = "title",
                              .size = {820, 110},
                              .pos = {0, y},
                              .fontSize = 84,
                              .text = "Stage 1-1",
                              .color = palette::kGold,
                              .bold = true});
}

}  // namespace swish
