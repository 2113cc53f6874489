/*
 * Builds the hidden panel for a failed stage: a layer that carries the LevelFailPanel component,
 * and on it a box with the title, a stage line, a cheer and two buttons. The buttons run the
 * actions passed in; nothing here opens or closes the panel. The caller gets the pointers in Made
 * to do that.
 */
#include "content/LevelFailPanelView.h"

#include <string>

#include "content/UIKit.h"
#include "content/UIPalette.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "level/LevelFailPanel.h"

namespace swish {

namespace {

using namespace palette;

// The look of the score modes' layers (canvas units at 1080 x 1920, origin
// at the centre).
const Color kFailRed{1, 0.45f, 0.4f, 1};

// Gives the button's object rather than its Button component, because Made holds objects.
GameObject* ButtonObject(GameObject* parent, const UIKit::ButtonDef& def) { return UIKit::MakeButton(parent, def)->gameObject(); }

}  // namespace

LevelFailPanelView::Made LevelFailPanelView::Build(GameObject* canvas, const Actions& a) {
    Made out;
    GameObject* layer = UIKit::HiddenLayer("LevelFailPanel", canvas, true);
    out.root = layer;
    out.panel = layer->AddComponent<LevelFailPanel>();
    GameObject* b = UIKit::PopBox(layer, {860, 900});
    UIKit::PanelTitle(b, "title", "STAGE FAILED", 330, kFailRed, 84);
    out.stageText = UIKit::Label(
        b, {.name = "stageText", .size = {600, 70}, .pos = {0, 240}, .fontSize = 46, .text = "", .color = kSoft});
    // The component needs this link to reach the label, which is made with no text.
    out.panel->stageText = out.stageText;
    UIKit::Label(b, {.name = "cheer",
                     .size = {760, 130},
                     .pos = {0, 110},
                     .fontSize = 48,
                     .text = "So close! Have another go.",
                     .color = Color::white()});
    // Retry covers y -150 to -10 and home -325 to -195, which leaves 45 units between them and 125
    // from home down to the box's lower edge at -450.
    out.restartButton = ButtonObject(b, {.name = "restartButton",
                                   .pos = {0, -80},
                                   .size = {600, 140},
                                   .caption = "RETRY",
                                   .color = kGreen,
                                   .onClick = a.restart,
                                   .icon = "Sprites/ui/icon_play",
                                   .fontSize = 54});
    out.homeButton = ButtonObject(b, {.name = "homeButton",
                                .pos = {0, -260},
                                .size = {600, 130},
                                .caption = "HOME",
                                .color = kBlue,
                                .onClick = a.home,
                                .icon = "Sprites/ui/icon_home",
                                .fontSize = 50});
    return out;
}

}  // namespace swish
