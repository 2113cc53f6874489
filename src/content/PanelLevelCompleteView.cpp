/*
 * Builds the stage clear panel: stars, score, bonus lines, gems and three buttons, all inside one
 * box on a hidden layer. Build creates each text and image with a neutral starting value and
 * stores it in a field of PanelLevelComplete, which can then fill them in without searching the
 * tree. The purse hangs on the layer instead of the box, and its gem is the target for flying
 * gems. The caller's actions go straight onto the buttons, so nothing here closes the panel or
 * changes the level.
 */
#include "content/PanelLevelCompleteView.h"

#include <string>

#include "content/SharedPanels.h"
#include "content/UIKit.h"
#include "content/UIPalette.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "level/PanelLevelComplete.h"

namespace swish {

namespace {

using namespace palette;

// The look of the score modes' layers (canvas units at 1080 x 1920, origin
// at the centre).
constexpr float kPurseY = -860;

// Made exposes the buttons as objects, so this drops the Button component's type at once.
GameObject* ButtonObject(GameObject* parent, const UIKit::ButtonDef& def) { return UIKit::MakeButton(parent, def)->gameObject(); }

// One line of the score breakdown: caption left, figure right.
Text* Row(GameObject* parent, const std::string& name, const std::string& caption, float y) {
    // The suffix keeps the caption's object name apart from the figure's. The caption covers x
    // from -370 to 70 and the figure from 90 to 350, so the two cannot overlap and both stay
    // within the 780 wide breakdown.
    UIKit::Label(parent, {.name = name + "Caption",
                          .size = {440, 64},
                          .pos = {-150, y},
                          .fontSize = 44,
                          .text = caption,
                          .color = kSoft,
                          .align = TextAnchor::MiddleLeft});
    // Only the figure is returned, since the caption never changes after this.
    return UIKit::Label(parent, {.name = name,
                                 .size = {260, 64},
                                 .pos = {220, y},
                                 .fontSize = 48,
                                 .text = "0",
                                 .color = Color::white(),
                                 .align = TextAnchor::MiddleRight});
}

}  // namespace

PanelLevelCompleteView::Made PanelLevelCompleteView::Build(GameObject* canvas, const Actions& a) {
    Made out;
    GameObject* layer = UIKit::HiddenLayer("PanelLevelComplete", canvas, true);
    out.root = layer;
    // The panel's object is inactive: its Awake waits for the first show.
    auto* p = layer->AddComponent<PanelLevelComplete>();
    out.panel = p;
    GameObject* b = UIKit::PopBox(layer, {920, 1500});
    // The purse under the panel (the banner holds the top), where the
    // earned gems land.
    SharedPanels::Purse purse = SharedPanels::MakePurse(layer);
    // Below the box: its half height is 750, and the canvas ends at -960.
    purse.root->transform.localPosition = {0, kPurseY, 0};
    // Found by name inside the purse, so the name must stay in step with what MakePurse creates.
    p->gemTarget = purse.root->FindInDescendants("gem");
    // The whole layer serves for the flight, because the purse lies outside the box.
    p->flyLayer = layer;
    UIKit::PanelTitle(b, "title", "STAGE CLEAR", 640, kGold, 88);
    out.stageText = UIKit::Label(
        b, {.name = "stageText", .size = {600, 70}, .pos = {0, 555}, .fontSize = 46, .text = "", .color = kSoft});
    p->stageText = out.stageText;

    // Three slots, the middle one raised and larger; the earned star lies
    // over the empty one.
    struct Slot {
        float x, y, size;
    };
    // Each entry is x, y and size in box units. The side stars' inner edges are at 140 and the
    // middle one's edge at 125, which leaves a gap of 15.
    const Slot slots[3] = {{-240, 370, 200}, {0, 410, 250}, {240, 370, 200}};
    // Object names count from 1 and the panel's array from 0: the left star is "star1" and
    // stars[0]. The order of the slots is therefore the order of the stars from left to right.
    for (int i = 0; i < 3; ++i) {
        const Slot& s = slots[i];
        std::string n = std::to_string(i + 1);
        UIKit::Icon("starEmpty" + n, b, "Sprites/ui/star_empty", s.size, {s.x, s.y});
        Image* star = UIKit::Icon("star" + n, b, "Sprites/ui/star", s.size, {s.x, s.y});
        // Only the earned star is switched off, so an unearned slot still shows its empty outline.
        star->gameObject()->SetActive(false);
        p->stars[static_cast<size_t>(i)] = star->gameObject();
    }

    UIKit::Label(b, {.name = "scoreCaption",
                     .size = {500, 60},
                     .pos = {0, 225},
                     .fontSize = 44,
                     .text = "SCORE",
                     .color = kSoft,
                     .bold = true});
    Text* score =
        UIKit::Label(b, {.name = "scoreText", .size = {700, 150}, .pos = {0, 140}, .fontSize = 130, .text = "0"});
    score->bold = true;
    p->scoreText = score;

    // The score above is the whole total; the bonuses beside it are shown
    // only, so the box says they are not added instead of summing them.
    p->scoreTotalText = score;
    // Made before the note and the rows so that they draw over it. They are its siblings and not
    // its children, so their y values count from the box's centre; moving this panel means moving
    // them too. It covers y from -250 to 70.
    UIKit::Panel("breakdown", b, {780, 320}, kInset, {0, -90});
    UIKit::Label(b, {.name = "breakdownNote",
                     .size = {720, 56},
                     .pos = {0, 30},
                     .fontSize = 36,
                     .text = "Bonuses, not added to the score",
                     .color = kSoft});
    // Rows are 75 apart and 64 high, which leaves 11 between them. The last one ends at -217,
    // inside the panel's lower edge at -250.
    p->scoreComboText = Row(b, "scoreComboText", "Combo bonus", -35);
    p->scoreClearText = Row(b, "scoreClearText", "Clean goals", -110);
    p->scoreTimeText = Row(b, "scoreTimeText", "Time bonus", -185);

    // The gems earned, in a pill under the breakdown.
    Image* gems = UIKit::Panel("gems", b, {340, 110}, kInset, {0, -385});
    gems->raycastTarget = false;
    // Unlike the breakdown rows, the icon and the figure are children of the pill, so their
    // positions count from its centre and follow it when it moves.
    UIKit::Icon("gemIcon", gems->gameObject(), "Sprites/ui/gem_icon", 84, {-80, 0});
    Text* gemText = UIKit::Label(gems->gameObject(), {.name = "gemText",
                                                      .size = {170, 100},
                                                      .pos = {55, 0},
                                                      .fontSize = 64,
                                                      .text = "0",
                                                      .color = kGold,
                                                      .align = TextAnchor::MiddleLeft,
                                                      .bold = true});
    p->gemText = gemText;

    // The three buttons form a block 640 wide. The lower two, 310 wide at -165 and 165, leave 20
    // between them and end at 320 like the one above. Their lower edge is -680 - 55 = -735, close
    // to the box's edge at -750, so there is no room for a further row.
    out.nextButton = ButtonObject(b, {.name = "nextButton",
                                .pos = {0, -535},
                                .size = {640, 140},
                                .caption = "NEXT",
                                .color = kGreen,
                                .onClick = a.next,
                                .icon = "Sprites/ui/icon_play",
                                .fontSize = 56});
    out.homeButton = ButtonObject(b, {.name = "homeButton",
                                .pos = {-165, -680},
                                .size = {310, 110},
                                .caption = "HOME",
                                .color = kBlue,
                                .onClick = a.home,
                                .icon = "Sprites/ui/icon_home",
                                .fontSize = 42});
    out.restartButton = ButtonObject(b, {.name = "restartButton",
                                   .pos = {165, -680},
                                   .size = {310, 110},
                                   .caption = "RETRY",
                                   .color = kGrey,
                                   .onClick = a.restart,
                                   .icon = "Sprites/ui/icon_back",
                                   .fontSize = 42});
    return out;
}

}  // namespace swish
